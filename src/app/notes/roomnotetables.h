#pragma once

#include "listtable.h"

namespace lumora {

// The note shown for a room that has nothing noted yet.
inline constexpr QStringView kRoomBlankNote = u" \r\nLumora号：\r\n ";

enum class RoomRowKind : quint8 {
    ResetAddressOnly,  // the address box goes back to the home address
    EnterHiddenMode,   // the widest layout, when the box holds the administrator code
    AppendRoomNumber,  // note, then the home address followed by the room number
};

// One item of a room list. Note and room number only on room rows; the
// note's lines are separated by CR LF.
struct RoomNoteRow
{
    QStringView label;
    RoomRowKind kind;
    QStringView note;
    QStringView roomNumber;
};

// One row for each item of RoomListPrimary / RoomListSecondary, in list order.
std::span<const RoomNoteRow> PrimaryRoomNoteTable();
std::span<const RoomNoteRow> SecondaryRoomNoteTable();

} // namespace lumora
