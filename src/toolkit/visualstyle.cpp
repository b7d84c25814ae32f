#include "visualstyle.h"

#include "controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QStyleOption>
#include <qdrawutil.h>

#include <optional>
#include <utility>

namespace lumora {

namespace {

// Fusion keeps the faces it draws (header sections, drop-down lists, scroll
// bars, disabled buttons) in the application's pixmap cache, under names that
// hold the palette's cacheKey(). Every control below a control with colours of
// its own gets a palette of its own, so a side window built afresh never found
// the faces of the one closed before it: each opening added new faces until
// the cache was full, and Qt 6.4 keeps the name of every face it drops. So
// Fusion is handed one shared palette for each set of colours: a window built
// again from the same layout finds its faces in the cache.
class SharedPalettes
{
public:
    // The shared palette with the same colours; none for a palette whose
    // brushes are more than colours.
    std::optional<QPalette> find(const QPalette& palette)
    {
        // The colours, which of them were set rather than inherited (the style
        // may ask) and the current group make the name of a set.
        QByteArray colours;
        colours.reserve(int(sizeof(QPalette::ResolveMask)) + 1
                        + int(QPalette::NColorGroups) * int(QPalette::NColorRoles) * int(sizeof(QRgba64)));
        const QPalette::ResolveMask mask = palette.resolveMask();
        colours.append(reinterpret_cast<const char*>(&mask), sizeof mask);
        // The current group picks the colours the style draws with: a
        // disabled control's palette must stay disabled.
        colours.append(char(palette.currentColorGroup()));
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const QBrush& brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
                if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
                    return std::nullopt;
                const QRgba64 colour = brush.style() == Qt::NoBrush ? QRgba64() : brush.color().rgba64();
                colours.append(reinterpret_cast<const char*>(&colour), sizeof colour);
            }
        }
        if (const auto found = m_palettes.constFind(colours); found != m_palettes.cend())
            return found.value();
        if (m_palettes.size() >= kMaxPalettes)
            return std::nullopt;
        m_palettes.insert(colours, palette);
        return palette;
    }

private:
    // The layouts use a few dozen sets of colours; a bound all the same.
    static constexpr qsizetype kMaxPalettes = 256;
    QHash<QByteArray, QPalette> m_palettes;
};

// Lends the option the shared palette with its colours while Fusion draws it.
// The options come from the widgets' paint code, which made them for this call.
class SharedPaletteLoan
{
public:
    SharedPaletteLoan(SharedPalettes& palettes, const QStyleOption* option)
    {
        if (!option)
            return;
        std::optional<QPalette> shared = palettes.find(option->palette);
        if (!shared || shared->cacheKey() == option->palette.cacheKey())
            return;
        m_option = const_cast<QStyleOption*>(option);
        m_own = std::exchange(m_option->palette, std::move(*shared));
    }
    ~SharedPaletteLoan()
    {
        if (m_option)
            m_option->palette = std::move(m_own);
    }
    SharedPaletteLoan(const SharedPaletteLoan&) = delete;
    SharedPaletteLoan& operator=(const SharedPaletteLoan&) = delete;

private:
    QStyleOption* m_option = nullptr;
    QPalette m_own;
};

class GradientStyle final : public QProxyStyle
{
public:
    GradientStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        setObjectName(QStringLiteral("LumoraGradient"));
    }

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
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
        // Notices and prompts put their buttons in the same order on every
        // desktop: Yes before No.
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect) {
            if (showsFocus(option))
                drawFocusRect(painter, option->rect);
            return;
        }
        if (element == PE_PanelButtonCommand && option->state.testFlag(State_Enabled)) {
            drawGradientFace(option, painter);
            return;
        }
        {
            const SharedPaletteLoan loan(m_palettes, option);
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
        if ((element == PE_FrameLineEdit || element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton)
            && option->state.testFlag(State_MouseOver) && option->state.testFlag(State_Enabled))
            drawHotFrame(option, painter);
    }

    // Check and radio boxes: 13 pixels, as laid out, and never more than the
    // control is high, so that a low control still shows its whole box.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight || metric == PM_ExclusiveIndicatorWidth
            || metric == PM_ExclusiveIndicatorHeight)
            return widget ? qMin(kIndicatorSize, widget->height()) : kIndicatorSize;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // Group boxes: the caption sits in the frame's top edge and breaks the
    // line, which runs through the middle of the caption.
    // Drop-down lists: a dropped list is placed against the control's own
    // rectangle a pixel taller at the top and at the bottom, so that the list
    // lies next to the control instead of over its frame line.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        if (control == CC_ComboBox && sub == SC_ComboBoxListBoxPopup)
            return QProxyStyle::subControlRect(control, option, sub, widget).adjusted(0, -1, 0, 1);
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !group || (group->subControls & SC_GroupBoxCheckBox))
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const QRect r = group->rect;
        const int lineHeight = group->fontMetrics.height();
        switch (sub) {
        case SC_GroupBoxLabel:
            return group->text.isEmpty() ? QRect()
                                         : QRect(r.left() + kCaptionIndent, r.top(),
                                                 group->fontMetrics.horizontalAdvance(group->text), lineHeight);
        case SC_GroupBoxFrame:
            return r.adjusted(0, lineHeight / 2, 0, 0);
        case SC_GroupBoxContents:
            return r.adjusted(kFrameWidth, lineHeight, -kFrameWidth, -kFrameWidth);
        default:
            return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }

    // Push buttons, check boxes and radio boxes show the keyboard focus with
    // the focus rectangle alone: the face and the box look as they do
    // unfocused.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!button || (element != CE_PushButton && element != CE_CheckBox && element != CE_RadioButton)) {
            const SharedPaletteLoan loan(m_palettes, option);
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionButton unfocused = *button;
        unfocused.state &= ~State_HasFocus;
        {
            const SharedPaletteLoan loan(m_palettes, &unfocused);
            QProxyStyle::drawControl(element, &unfocused, painter, widget);
        }
        if (showsFocus(option))
            drawFocusRect(painter, focusRect(element, *button, widget));
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control == CC_ComboBox && combo && !combo->editable) {
            // A drop-down list marks the text it shows.
            QStyleOptionComboBox unfocused = *combo;
            unfocused.state &= ~State_HasFocus;
            {
                const SharedPaletteLoan loan(m_palettes, &unfocused);
                QProxyStyle::drawComplexControl(control, &unfocused, painter, widget);
            }
            // Its text starts a pixel into the text area: the rectangle
            // reaches a pixel further left to keep clear of it.
            if (showsFocus(option))
                drawFocusRect(painter, subControlRect(control, option, SC_ComboBoxEditField, widget).adjusted(-1, 0, 0, 0));
            return;
        }
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !group || (group->subControls & SC_GroupBoxCheckBox)) {
            const SharedPaletteLoan loan(m_palettes, option);
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
        painter->save();
        QRegion frameArea(group->rect);
        if (!caption.isEmpty())
            frameArea -= caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0);
        painter->setClipRegion(frameArea);
        qDrawShadeRect(painter, subControlRect(control, option, SC_GroupBoxFrame, widget), group->palette, true, 1);
        painter->restore();
        if (!caption.isEmpty())
            drawItemText(painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic, group->palette,
                         group->state.testFlag(State_Enabled), group->text, QPalette::WindowText);
    }

private:
    static constexpr int kIndicatorSize = 13;
    static constexpr int kCaptionIndent = 8; // where the caption starts
    static constexpr int kCaptionGap = 2;    // the line stops this far from the caption
    static constexpr int kFrameWidth = 2;

    static constexpr int kFocusInset = 3; // a push button's focus rectangle lies this far inside its face

    // The focus shows on the focused control once the keyboard has moved
    // the focus in its window; a click alone marks nothing.
    static bool showsFocus(const QStyleOption* option)
    {
        return option->state.testFlag(State_HasFocus) && option->state.testFlag(State_KeyboardFocusChange);
    }

    // Where a push button, check box or radio box shows its focus: inside
    // the button's face; around the box's caption, one pixel clear of its
    // line; around the box itself when it has no caption.
    QRect focusRect(ControlElement element, const QStyleOptionButton& button, const QWidget* widget) const
    {
        if (element == CE_PushButton)
            return button.rect.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        const bool radio = element == CE_RadioButton;
        if (button.text.isEmpty() && button.icon.isNull())
            return proxy()->subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, &button, widget);
        const QRect contents =
            proxy()->subElementRect(radio ? SE_RadioButtonContents : SE_CheckBoxContents, &button, widget);
        const QRect line = itemTextRect(button.fontMetrics, contents,
                                        int(visualAlignment(button.direction, Qt::AlignLeft | Qt::AlignVCenter)),
                                        button.state.testFlag(State_Enabled), button.text);
        return line.adjusted(-1, -1, 1, 1).intersected(button.rect);
    }

    // The classic focus rectangle: every other pixel of the rectangle's edge
    // inverted, so that it shows on any face and in any colour. Each pixel
    // is inverted once, corners included.
    static void drawFocusRect(QPainter* painter, const QRect& rect)
    {
        if (rect.isEmpty())
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setCompositionMode(QPainter::CompositionMode_Difference);
        const auto dot = [&](int x, int y) {
            if ((x - rect.left() + y - rect.top()) % 2 == 0)
                painter->fillRect(QRect(x, y, 1, 1), Qt::white);
        };
        for (int x = rect.left(); x <= rect.right(); ++x) {
            dot(x, rect.top());
            if (rect.bottom() != rect.top())
                dot(x, rect.bottom());
        }
        for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
            dot(rect.left(), y);
            if (rect.right() != rect.left())
                dot(rect.right(), y);
        }
        painter->restore();
    }

    static void drawGradientFace(const QStyleOption* option, QPainter* painter)
    {
        const QRect r = option->rect.adjusted(0, 0, -1, -1);
        const bool hot = option->state.testFlag(State_MouseOver);
        const bool down = option->state.testFlag(State_Sunken) || option->state.testFlag(State_On);
        QLinearGradient face(r.topLeft(), r.bottomLeft());
        const QColor top = down ? QColor(0xd6, 0xe4, 0xf5) : hot ? QColor(0xf4, 0xf9, 0xff) : QColor(0xfd, 0xfd, 0xfd);
        const QColor bottom = down ? QColor(0xb3, 0xcd, 0xec) : hot ? QColor(0xc9, 0xe0, 0xf7) : QColor(0xdd, 0xdd, 0xdd);
        face.setColorAt(0, top);
        face.setColorAt(1, bottom);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(hot ? QColor(0x3c, 0x7f, 0xb1) : QColor(0x70, 0x70, 0x70));
        painter->setBrush(face);
        painter->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, 0, 0), 3, 3);
        painter->restore();
    }

    static void drawHotFrame(const QStyleOption* option, QPainter* painter)
    {
        painter->save();
        painter->setPen(QColor(0x3c, 0x7f, 0xb1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    mutable SharedPalettes m_palettes;
};

} // namespace

void DeclineDesktopLook()
{
    QGuiApplication::setDesktopSettingsAware(false);
    // Fonts are set in pixels; this keeps the style's frames, scroll bars and
    // icons at their sizes on a screen of another resolution.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}

void UseLayoutLook()
{
    QApplication::setPalette(layoutPalette()); // and no desktop palette for any kind of control
    // Windows' own bounds of the double-click time.
    constexpr int kLongestDoubleClickMs = 5000;
    constexpr int kQtDoubleClickMs = 400;
    QStyleHints* hints = QGuiApplication::styleHints();
    if (hints->mouseDoubleClickInterval() <= 0 || hints->mouseDoubleClickInterval() > kLongestDoubleClickMs)
        hints->setMouseDoubleClickInterval(kQtDoubleClickMs);
}

void ApplyVisualStyle(int scheme)
{
    if (scheme != 1)
        return;
    if (QApplication::style()->objectName() == QLatin1String("LumoraGradient"))
        return;
    QApplication::setStyle(new GradientStyle); // re-polishes every existing widget
    // A new style brings back the platform theme's fonts for each kind of
    // control (buttons, labels, message boxes, tips, ...); setting the
    // application's font again drops them, so that every control without a
    // face of its own shows the default GUI font.
    QApplication::setFont(QApplication::font());
}

} // namespace lumora
