#include "controls.h"

#include "dateinputbox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <limits>
#include <utility>

namespace lumora {

QColor colourFromBgr(quint32 bgr)
{
    if (bgr == kDefaultColour)
        return {};
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 bgrFromColour(const QColor& colour)
{
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

namespace {

// The colours the layouts were drawn for: each role's colour in enabled and
// in disabled controls. A table of our own, since Qt's style turns its
// standard palette dark on a desktop with a dark theme.
struct RoleColours
{
    QPalette::ColorRole role;
    QRgb enabled;
    QRgb disabled;
};

constexpr RoleColours kLayoutColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},      {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},           {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},            {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},            {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},      {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},          {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},       {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},            {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},   {QPalette::NoRole, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},     {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};

} // namespace

const QPalette& layoutPalette()
{
    static const QPalette palette = [] {
        QPalette colours;
        for (const RoleColours& role : kLayoutColours) {
            const QColor enabled = QColor::fromRgba(role.enabled);
            colours.setColor(QPalette::Active, role.role, enabled);
            colours.setColor(QPalette::Inactive, role.role, enabled);
            colours.setColor(QPalette::Disabled, role.role, QColor::fromRgba(role.disabled));
        }
        colours.setResolveMask(~QPalette::ResolveMask(0)); // every role is the layout's own
        return colours;
    }();
    return palette;
}

namespace {

bool isEditBox(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

bool isEditable(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control)
        || qobject_cast<const QComboBox*>(control);
}

QPalette::ColorRole textRole(const QWidget* control)
{
    if (isEditable(control))
        return QPalette::Text;
    if (control->inherits("QPushButton"))
        return QPalette::ButtonText;
    return QPalette::WindowText;
}

// The colour a control gets for "the system's default" of a role.
QColor defaultColour(QPalette::ColorRole role)
{
    return layoutPalette().color(QPalette::Active, role);
}

// A text the program writes into an edit box shows from its first character,
// as a fresh content does; the user's own typing keeps the cursor where it is.
class ContentFromStart final : public QObject
{
public:
    explicit ContentFromStart(QLineEdit* box)
        : QObject(box)
    {
        box->setCursorPosition(0);
        connect(box, &QLineEdit::textEdited, this, [this] { m_typed = true; });
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            if (!std::exchange(m_typed, false))
                box->setCursorPosition(0);
        });
    }

private:
    bool m_typed = false; // textEdited comes just before its textChanged
};

quint32 colourProperty(const QVariant& value)
{
    bool ok = false;
    const quint32 v = value.typeId() == QMetaType::QString ? value.toString().toUInt(&ok, 0) : value.toUInt(&ok);
    return ok ? v : kDefaultColour;
}

} // namespace

void setTextColour(QWidget* control, quint32 bgr)
{
    // A disabled control keeps the greyed text of the disabled colours.
    QPalette palette = control->palette();
    const QPalette::ColorRole role = textRole(control);
    const QColor colour = bgr == kDefaultColour ? defaultColour(role) : colourFromBgr(bgr);
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    control->setPalette(palette);
}

quint32 textColour(const QWidget* control)
{
    return bgrFromColour(control->palette().color(textRole(control)));
}

void setBackColour(QWidget* control, quint32 bgr)
{
    const QPalette::ColorRole role = isEditable(control) ? QPalette::Base : QPalette::Window;
    QPalette palette = control->palette();
    palette.setColor(role, bgr == kDefaultColour ? defaultColour(role) : colourFromBgr(bgr));
    control->setPalette(palette);
    control->setAutoFillBackground(bgr != kDefaultColour && !isEditable(control));
}

namespace {

// Points and pixels at 96 dpi, rounded as Windows rounds a font's height.
constexpr int kLayoutDpi = 96;
constexpr int kPointsPerInch = 72;

int pixelsForPoints(int points)
{
    return (points * kLayoutDpi + kPointsPerInch / 2) / kPointsPerInch;
}

int pointsForPixels(int pixels)
{
    return (pixels * kPointsPerInch + kLayoutDpi / 2) / kLayoutDpi;
}

} // namespace

void setFontPointSize(QWidget* control, int points)
{
    QFont font = control->font();
    font.setPixelSize(pixelsForPoints(points));
    control->setFont(font);
}

int fontPointSize(const QWidget* control)
{
    const QFont& font = control->font();
    return font.pixelSize() > 0 ? pointsForPixels(font.pixelSize()) : font.pointSize();
}

void applyLayoutProperties(QWidget* root)
{
    // The window and every control below it take the layout's colours, not
    // the desktop's; what a row of the layout sets comes on top.
    root->setPalette(layoutPalette());
    QList<QWidget*> controls = root->findChildren<QWidget*>();
    controls.prepend(root);
    for (QWidget* control : controls) {
        if (const QVariant height = control->property("pixelHeight"); height.isValid()) {
            QFont font = control->font();
            font.setPixelSize(height.toInt());
            control->setFont(font);
        }
        if (const QVariant colour = control->property("textColour"); colour.isValid())
            setTextColour(control, colourProperty(colour));
        if (const QVariant colour = control->property("backColour"); colour.isValid())
            setBackColour(control, colourProperty(colour));
        // An edit box has no length limit, and black text on white unless the
        // layout says otherwise, whatever the desktop's palette.
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            box->setMaxLength(std::numeric_limits<int>::max());
            new ContentFromStart(box);
        }
        if (isEditBox(control)) {
            if (!control->property("backColour").isValid())
                setBackColour(control, 0xFFFFFF);
            if (!control->property("textColour").isValid())
                setTextColour(control, 0x000000);
        }
        // The date input mode rewrites the box's text when it loses the focus.
        if (auto* box = qobject_cast<QLineEdit*>(control); box && box->property("inputMode").toString() == u"date")
            setDateInputMode(box);
    }
    // A group box's caption colour is its own: its children keep the default.
    for (QWidget* control : controls) {
        QWidget* parent = control->parentWidget();
        if (control != root && parent != root && parent && parent->property("textColour").isValid()
            && !control->property("textColour").isValid() && !isEditBox(control))
            setTextColour(control, kDefaultColour);
    }
}

void setUnitFocus(QWidget* control)
{
    QWidget* window = control->window();
    // Asked for even when the window still counts as active: another window
    // may just have asked for activation, not yet granted by the system.
    if (window->isVisible())
        window->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}

void makeFocusSink(QLineEdit* box)
{
    box->setFocusPolicy(Qt::NoFocus); // no tab stop, no click; setFocus still works
    box->setFixedSize(0, 0);          // shown, so it can hold the focus, but nothing to draw
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->show();
}

void attachBalloonTip(QWidget* control, const QString& text)
{
    control->setToolTip(text);
}

} // namespace lumora
