/*
 * Switches a room address box among read-only, editable and room-number modes by writing the
 * properties of the box and its two check boxes when those check boxes are clicked; wire() binds
 * these clicks together with the window's own key and double-click handlers. ApplyReadOnlyMode and
 * ApplyRoomNumberMode tick or untick the other check box with setChecked, which emits no clicked
 * signal, so neither handler sets off the other. AddressToOpen reads the room-number box to decide
 * whether HomeUrl goes in front of the text.
 */
#include "addressboxmodes.h"

#include "toolkit/controlevents.h"
#include "toolkit/controls.h"

#include <QCheckBox>
#include <QLineEdit>

namespace lumora {

const QString AddressBoxModes::kRoomNumberHint = QStringLiteral("请输入房间ID号");
const QString AddressBoxModes::kRoomNumberTip = QStringLiteral("房间号进入直播间，先关闭只读模式再输入房间号");
const QString AddressBoxModes::kCopiedNotice = QStringLiteral("已复制到剪贴板");

AddressBoxModes::AddressBoxModes(QLineEdit* box, QCheckBox* readOnlyCheck, QCheckBox* roomNumberCheck,
                                 QLineEdit* focusSink, AddressBoxLook look)
    : m_box(box)
    , m_readOnlyCheck(readOnlyCheck)
    , m_roomNumberCheck(roomNumberCheck)
    , m_focusSink(focusSink)
    , m_look(std::move(look))
{
}

void AddressBoxModes::wire(AddressBoxHandlers handlers)
{
    // Each check box is the context object, so its connection ends when it is destroyed; the
    // captured this must stay valid until then.
    QObject::connect(m_readOnlyCheck, &QCheckBox::clicked, m_readOnlyCheck, [this] { ApplyReadOnlyMode(); });
    QObject::connect(m_roomNumberCheck, &QCheckBox::clicked, m_roomNumberCheck, [this] { ApplyRoomNumberMode(); });
    // The modifiers are dropped here, so the window's handler sees only the key.
    bindKeyDown(m_box, [keyDown = std::move(handlers.keyDown)](int key, Qt::KeyboardModifiers) {
        return keyDown(key);
    });
    bindLeftButtonDown(m_box, [this] { OnAddressPressed(); });
    bindDoubleClick(m_box, std::move(handlers.doubleClick));
}

bool AddressBoxModes::OpenOnEnter(int key, const std::function<void()>& open)
{
    // Any key other than Enter returns true and so goes on to the box.
    if (!isEnterKey(key))
        return true;
    open();
    // Returning false after opening keeps the Enter from reaching the box.
    return false;
}

void AddressBoxModes::EnableReadOnlyMode()
{
    // setChecked emits no clicked signal, so the mode is applied by an explicit call.
    m_readOnlyCheck->setChecked(true);
    ApplyReadOnlyMode();
}

void AddressBoxModes::writeReadOnlyLook()
{
    setFontPointSize(m_box, kReadOnlyPoints);
    setTextColour(m_box, kRed);
    if (m_look.onReturnToReadOnly)
        m_look.onReturnToReadOnly();
}

void AddressBoxModes::ApplyReadOnlyMode()
{
    const bool readOnly = m_readOnlyCheck->isChecked();
    if (readOnly) {
        m_box->setReadOnly(true);
        // Entering read-only mode discards whatever was typed and writes HomeUrl back.
        m_box->setText(m_look.homeUrl);
        writeReadOnlyLook();
        // Keeps the two check boxes from both being ticked.
        m_roomNumberCheck->setChecked(false);
    } else {
        m_box->setReadOnly(false);
        setTextColour(m_box, kBlack);
    }
    // The room-number box's enabled state follows read-only mode: enabled there, disabled in
    // editable mode.
    parkFocusAndEnableRoomNumberCheck(readOnly);
}

// The last two writes of both read-only transitions, in the window's order.
void AddressBoxModes::parkFocusAndEnableRoomNumberCheck(bool enabled)
{
    if (m_look.focusMove == FocusMoveOrder::AfterRoomNumberCheck) {
        m_roomNumberCheck->setEnabled(enabled);
        setUnitFocus(m_focusSink);
    } else {
        setUnitFocus(m_focusSink);
        m_roomNumberCheck->setEnabled(enabled);
    }
}

void AddressBoxModes::ApplyRoomNumberMode()
{
    if (m_roomNumberCheck->isChecked()) {
        m_box->setText(kRoomNumberHint);
        m_box->setReadOnly(false);
        setFontPointSize(m_box, kRoomNumberPoints);
        setTextColour(m_box, m_look.roomNumberColour);
        m_readOnlyCheck->setChecked(false);
        setUnitFocus(m_focusSink);
    } else {
        m_box->setText(m_look.homeUrl);
        m_box->setReadOnly(true);
        writeReadOnlyLook();
        // Ticked directly, without ApplyReadOnlyMode, because the read-only text and look were
        // already written just above.
        m_readOnlyCheck->setChecked(true);
        setUnitFocus(m_focusSink);
    }
}

QString AddressBoxModes::AddressToOpen() const
{
    // With HomeUrl H and the text "880123", a ticked room-number box gives H followed by "880123";
    // otherwise the text is used alone.
    return m_roomNumberCheck->isChecked() ? m_look.homeUrl + m_box->text() : m_box->text();
}

void AddressBoxModes::OnAddressPressed()
{
    // The whole text is compared, so a hint with anything added to it is left in place.
    if (m_box->text() == kRoomNumberHint)
        m_box->clear();
}

void AddressBoxModes::ResetAddressToHome()
{
    // An equal text is left alone rather than written again.
    if (m_box->text() != m_look.homeUrl)
        m_box->setText(m_look.homeUrl);
}

} // namespace lumora
