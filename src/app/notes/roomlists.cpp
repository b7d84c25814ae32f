/*
 * Applies the choices of the two room lists through one shared handler and switches which of the
 * two lists is shown. A row's kind decides whether the address is only reset, whether the hidden
 * wide layout may open, or whether the note is shown and the room number is appended to the home
 * address.
 */
#include "app/mainwindow.h"
#include "app/notes/notelists.h"
#include "app/notes/roomnotetables.h"

#include "ui_mainwindow.h"

namespace lumora {

void MainWindow::ApplyPrimaryRoomSelection()
{
    applyRoomSelection(PrimaryRoomNoteTable(), m_ui->RoomListPrimary->currentIndex());
}

void MainWindow::ApplySecondaryRoomSelection()
{
    applyRoomSelection(SecondaryRoomNoteTable(), m_ui->RoomListSecondary->currentIndex());
}

// selection is the combo box's current index; the table must be the one that filled that box, or
// the wrong row is applied.
void MainWindow::applyRoomSelection(std::span<const RoomNoteRow> table, int selection)
{
    const RoomNoteRow* row = rowAt(table, selection);
    if (!row)
        return;
    switch (row->kind) {
    case RoomRowKind::ResetAddressOnly:
        m_addressModes->ResetAddressToHome();
        break;
    case RoomRowKind::AppendRoomNumber:
        // Reset first so the append yields the home address plus the number; selecting row 2 of
        // the primary table gives the home address followed by "34842122".
        m_addressModes->ResetAddressToHome();
        m_ui->NoteBox->setPlainText(row->note.toString());
        m_ui->AddressBox->setText(m_ui->AddressBox->text() + row->roomNumber.toString());
        break;
    case RoomRowKind::EnterHiddenMode:
        // The widest layout; the tick alone, the box keeps its look.
        if (m_ui->AddressBox->text() == m_settings.adminCode) {
            setWidth(kFullWidth);
            m_ui->ReadOnlyCheck->setChecked(true);
        }
        m_addressModes->ResetAddressToHome();
        break;
    }
}

// Ticked shows the primary list in its laid-out place; unticked puts the secondary list over the
// primary's geometry and shows it there.
void MainWindow::OnOnlineUsersToggled()
{
    Ui::MainWindow& ui = *m_ui;
    if (ui.OnlineUsersCheck->isChecked()) {
        ui.RoomListSecondary->setVisible(false);
        ui.RoomListPrimary->setVisible(true);
        ui.RoomListPrimary->setCurrentIndex(0);
        FocusSink();
        ui.AddressBox->setText(HomeUrl());
    } else {
        ui.RoomListSecondary->setVisible(true);
        ui.RoomListPrimary->setVisible(false);
        takeListPlace(ui.RoomListSecondary, ui.RoomListPrimary->geometry());
        ui.RoomListSecondary->setCurrentIndex(0);
        ui.AddressBox->setText(HomeUrl());
        FocusSink();
    }
}

} // namespace lumora
