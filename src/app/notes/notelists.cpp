/*
 * Holds the rows behind the two room lists, one fixed array per list, and hands each out as a
 * span. The list code fills each combo box from its table's labels and maps the box's current
 * index back to a row. The header row clears the address, and a room row shows its note and
 * appends its room number to the home address.
 */
#include "app/mainwindow.h"
#include "app/notes/notelists.h"
#include "app/notes/playernotetable.h"
#include "app/notes/quicklinktable.h"
#include "app/notes/roomnotetables.h"

#include "ui_mainwindow.h"

namespace lumora {

namespace {

// The list shows the table's labels and, as laid out, no item selected.
template <typename Row>
void fillList(QComboBox* list, std::span<const Row> table)
{
    // Labels go in row order, so item i of the list is row i of the table, which is what rowAt
    // relies on when a handler reads the current index.
    list->addItems(labelsOf(table));
    list->setCurrentIndex(-1);
}

} // namespace

void takeListPlace(QWidget* list, const QRect& place)
{
    // Each call reads the other coordinate back from the widget, so after all four the list's
    // geometry equals place; the list it stands in for is not moved.
    list->move(list->x(), place.y());
    list->resize(place.width(), list->height());
    list->resize(list->width(), place.height());
    list->move(place.x(), list->y());
}

// Must run before any handler reads a current index, since every handler indexes the same tables
// by position.
void MainWindow::fillListsFromTables()
{
    fillList(m_ui->RoomListPrimary, PrimaryRoomNoteTable());
    fillList(m_ui->RoomListSecondary, SecondaryRoomNoteTable());
    fillList(m_ui->PlayerList, PlayerNoteTable());
    fillList(m_ui->QuickLinkList, QuickLinkTable());
}

// Gathers the configured hosts, in the order SiteHosts takes them, against which
// SiteAddress::resolve builds the list handlers' addresses.
SiteHosts MainWindow::siteHosts() const
{
    return SiteHosts{m_settings.webHost,  m_settings.secondWebHost, m_settings.kuaishouHost,
                     m_settings.huyaHost, m_settings.qiqiHost,      m_settings.haixiuHost};
}

} // namespace lumora
