#pragma once

#include <QColor>
#include <QString>

class QWidget;
class QLineEdit;
class QPalette;

namespace lumora {

// Colours are stored as 0x00BBGGRR; 0xFF000000 stands for the system default.
inline constexpr quint32 kDefaultColour = 0xFF000000u;
// The colours the layouts were drawn for: black on the light button face,
// black on white in edit boxes and lists, grey when disabled, whatever the
// desktop's palette.
const QPalette& layoutPalette();

QColor colourFromBgr(quint32 bgr);
quint32 bgrFromColour(const QColor& colour);

// Text colour of a label, check box, radio box, group box, edit box or list.
void setTextColour(QWidget* control, quint32 bgr);
quint32 textColour(const QWidget* control);
void setBackColour(QWidget* control, quint32 bgr);

// The font property's size element, in points of a 96 dpi screen, where
// the layouts were drawn (9 points are 12 pixels): only the size changes,
// the face, weight and character set stay. The font is set in pixels, so it
// keeps its size on a screen of another resolution.
void setFontPointSize(QWidget* control, int points);
int fontPointSize(const QWidget* control);

// Applies what the layouts store as dynamic properties below `root`:
// textColour / backColour (0x00BBGGRR as a string or number) and
// pixelHeight (character height in pixels), and inputMode "date" on an edit
// box (setDateInputMode).
void applyLayoutProperties(QWidget* root);

// Gives the keyboard focus to a control, activating its window first.
void setUnitFocus(QWidget* control);

// Turns an edit box that the layout hides into the window's focus sink: it
// takes the keyboard focus for real while drawing nothing and taking no
// click or tab.
void makeFocusSink(QLineEdit* box);

// A tip with the text that shows while the pointer rests on the control.
void attachBalloonTip(QWidget* control, const QString& text);

} // namespace lumora
