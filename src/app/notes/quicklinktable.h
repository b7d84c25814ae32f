#pragma once

#include "listtable.h"

namespace lumora {

enum class QuickLinkKind : quint8 {
    SetHomeAddress,         // the address box gets the home address
    OpenOrFillAddress,      // ticked: open the open address; unticked: fill the address box
    OpenPageOnly,           // ticked: open the open address; unticked: nothing
    NoAction,
    OpenSecondSiteFollows,  // note; ticked: the second platform's follows page of the user
};

// One item of QuickLinkList.
struct QuickLink
{
    QStringView label;
    QuickLinkKind kind;
    SiteAddress openAddress;
    SiteAddress fillAddress;
    QStringView note;        // OpenSecondSiteFollows; lines separated by CR LF
    QStringView userNumber;  // OpenSecondSiteFollows
};

// One row for each item of QuickLinkList, in list order.
std::span<const QuickLink> QuickLinkTable();

} // namespace lumora
