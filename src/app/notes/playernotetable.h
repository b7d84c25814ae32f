#pragma once

#include "listtable.h"

namespace lumora {

// A note that shows as an empty box.
inline constexpr QStringView kBlankNote = u" \r\n ";

enum class PlayerRowKind : quint8 {
    SetHomeAddress,   // the header: the address box gets the home address
    OpenFixedPage,    // a guild page or a follows page, stored whole
    ShowNotFound,     // the separator: "信息不存在"
    OpenProfilePage,  // the profile prefix followed by the user number
};

// One item of PlayerList. The note's lines are separated by CR LF.
struct PlayerNoteRow
{
    QStringView label;
    PlayerRowKind kind;
    QStringView note;
    SiteAddress page;        // OpenFixedPage
    QStringView userNumber;  // OpenProfilePage
};

// One row for each item of PlayerList, in list order.
std::span<const PlayerNoteRow> PlayerNoteTable();

} // namespace lumora
