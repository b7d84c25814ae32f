/*
 * Installs, for scheme 1, a proxy over Fusion that changes how some widgets look. Enabled push
 * buttons get a rounded face with a vertical two-colour gradient. Line edits, check boxes and
 * radio buttons get a coloured frame under the mouse. Combo boxes drop their list below the
 * control. Every other element, hint and rectangle is passed on to Fusion unchanged.
 */
#include "visualstyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace lumora {

namespace {

class GradientStyle final : public QProxyStyle
{
public:
    GradientStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        // ApplyVisualStyle checks for this name so that it never installs a second copy.
        setObjectName(QStringLiteral("LumoraGradient"));
    }

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        // Without WA_Hover these widgets are not repainted on enter and leave and never get
        // State_MouseOver, which the painting below tests.
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget)
            || qobject_cast<QLineEdit*>(widget) || qobject_cast<QGroupBox*>(widget))
            widget->setAttribute(Qt::WA_Hover);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // A drop-down list drops its list below the control; it does not lay
        // a menu over it.
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // The rectangle a dropped list is placed against: the control's own,
    // a pixel taller at the top and at the bottom, so that the list lies
    // next to the control instead of over its frame line.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override
    {
        // Fusion's rectangle is taken first and only the combo box's popup rectangle is changed.
        const QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
        if (control == CC_ComboBox && subControl == SC_ComboBoxListBoxPopup)
            return rect.adjusted(0, -1, 0, 1);
        return rect;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Disabled buttons fall through to Fusion's own panel, so only enabled ones get the
        // gradient.
        if (element == PE_PanelButtonCommand && option->state.testFlag(State_Enabled)) {
            drawGradientFace(option, painter);
            return;
        }
        // The hover frame is drawn after Fusion's frame so that it lies on top of it.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if ((element == PE_FrameLineEdit || element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton)
            && option->state.testFlag(State_MouseOver) && option->state.testFlag(State_Enabled))
            drawHotFrame(option, painter);
    }

private:
    static void drawGradientFace(const QStyleOption* option, QPainter* painter)
    {
        // One pixel off the right and bottom so that the outline stays inside option->rect.
        const QRect r = option->rect.adjusted(0, 0, -1, -1);
        const bool hot = option->state.testFlag(State_MouseOver);
        // A checked toggle button (State_On) is painted like a pressed one.
        const bool down = option->state.testFlag(State_Sunken) || option->state.testFlag(State_On);
        QLinearGradient face(r.topLeft(), r.bottomLeft());
        // Pressed takes precedence over hovered, and hovered over the normal colours.
        const QColor top = down ? QColor(0xd6, 0xe4, 0xf5) : hot ? QColor(0xf4, 0xf9, 0xff) : QColor(0xfd, 0xfd, 0xfd);
        const QColor bottom = down ? QColor(0xb3, 0xcd, 0xec) : hot ? QColor(0xc9, 0xe0, 0xf7) : QColor(0xdd, 0xdd, 0xdd);
        face.setColorAt(0, top);
        face.setColorAt(1, bottom);
        // Saved and restored so that the pen, brush and antialiasing do not carry over to later
        // painting.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(hot ? QColor(0x3c, 0x7f, 0xb1) : QColor(0x70, 0x70, 0x70));
        painter->setBrush(face);
        // The top and left edges move half a pixel so those one-pixel lines fall on pixel centres;
        // the corners have a radius of 3.
        painter->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, 0, 0), 3, 3);
        painter->restore();
    }

    static void drawHotFrame(const QStyleOption* option, QPainter* painter)
    {
        painter->save();
        painter->setPen(QColor(0x3c, 0x7f, 0xb1));
        painter->setBrush(Qt::NoBrush);
        // The same one-pixel inset as the button face, so the frame stays inside the rectangle.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

void ApplyVisualStyle(int scheme)
{
    // Any other scheme leaves the current style in place; it does not switch back from the
    // gradient style.
    if (scheme != 1)
        return;
    // A repeated call with 1 finds the style already installed and creates nothing; QApplication
    // takes ownership of the new style.
    if (QApplication::style()->objectName() != QLatin1String("LumoraGradient"))
        QApplication::setStyle(new GradientStyle); // re-polishes every existing widget
}

} // namespace lumora
