#pragma once

#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;

namespace lumora {

// Where the focus move falls when a box leaves or enters read-only mode,
// relative to enabling or disabling the room-number box.
enum class FocusMoveOrder
{
    BeforeRoomNumberCheck, // the main window: focus first, then the room-number box
    AfterRoomNumberCheck,  // the game-assist window: the room-number box first, then focus
};

// What differs between the address boxes of the main and the game-assist
// window.
struct AddressBoxLook
{
    QString homeUrl;                  // the box returns to this address
    quint32 roomNumberColour = 0;     // text colour in room-number mode (0x00BBGGRR)
    // Runs when the box returns to read-only mode, right after HomeUrl and the
    // read-only look have been written (the main window re-applies its room
    // list there). May be empty.
    std::function<void()> onReturnToReadOnly;
    FocusMoveOrder focusMove = FocusMoveOrder::BeforeRoomNumberCheck;
};

// The handlers that a window binds to its address box's events besides the
// modes' own; what they do differs between the windows.
struct AddressBoxHandlers
{
    std::function<bool(int key)> keyDown; // KeyDown: false drops the key
    std::function<void()> doubleClick;    // DoubleClick
};

// The modes of a room address box, switched by its two check boxes:
//   read-only    ReadOnlyCheck ticked, read-only, HomeUrl, 9 pt, red
//   editable     both unticked, room-number box disabled, black
//   room number  RoomNumberCheck ticked, editable, hint, 14 pt, own colour
// A mode is only a combination of the controls' properties; nothing else is
// stored here.
class AddressBoxModes
{
public:
    static const QString kRoomNumberHint; // "请输入房间ID号"
    static const QString kRoomNumberTip;  // balloon tip of the room-number box
    static const QString kCopiedNotice;   // after the box's text went to the clipboard
    static constexpr int kReadOnlyPoints = 9;
    static constexpr int kRoomNumberPoints = 14;
    static constexpr quint32 kRed = 0x0000FF;
    static constexpr quint32 kBlack = 0x000000;

    AddressBoxModes(QLineEdit* box, QCheckBox* readOnlyCheck, QCheckBox* roomNumberCheck, QLineEdit* focusSink,
                    AddressBoxLook look);

    // Binds the box's events and its two check boxes' clicks:
    //   read-only box    Clicked         -> ApplyReadOnlyMode
    //   room-number box  Clicked         -> ApplyRoomNumberMode
    //   address box      LeftButtonDown  -> OnAddressPressed
    //   address box      KeyDown         -> handlers.keyDown
    //   address box      DoubleClick     -> handlers.doubleClick
    void wire(AddressBoxHandlers handlers);

    // A KeyDown handler's answer for a box that opens on Enter: the Enter key
    // (the main one or the keypad's, whatever the modifiers) runs `open` and
    // stops there; any other key goes on to the box. Returns whether the key
    // goes on.
    static bool OpenOnEnter(int key, const std::function<void()>& open);

    // Ticks the read-only box as a user click would, then applies it.
    void EnableReadOnlyMode();
    // After a click on the read-only box: enter or leave read-only mode.
    void ApplyReadOnlyMode();
    // After a click on the room-number box: enter or leave room-number mode.
    void ApplyRoomNumberMode();

    // What opening the box hands to the browser: the text, or HomeUrl
    // followed by the text while the room-number box is ticked.
    QString AddressToOpen() const;
    // A left-button press in the box clears the room-number hint (and nothing
    // else); the press then goes on to the box.
    void OnAddressPressed();
    // Writes HomeUrl unless the box already holds exactly that.
    void ResetAddressToHome();

    const QString& homeUrl() const { return m_look.homeUrl; }

private:
    void writeReadOnlyLook();
    void parkFocusAndEnableRoomNumberCheck(bool enabled);

    QLineEdit* m_box;
    QCheckBox* m_readOnlyCheck;
    QCheckBox* m_roomNumberCheck;
    QLineEdit* m_focusSink;
    AddressBoxLook m_look;
};

} // namespace lumora
