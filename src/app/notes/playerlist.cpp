/*
 * Applies a PlayerList choice: the header row puts the home address in the address box, and every
 * other row shows its note. When JumpToPageCheck is ticked, the row's kind picks what follows:
 * open a fixed page, open a profile page, or show a notice.
 */
#include "app/mainwindow.h"
#include "app/notes/playernotetable.h"

#include "ui_mainwindow.h"

namespace lumora {

namespace {

const QString kNotFound = QStringLiteral("信息不存在");

} // namespace

void MainWindow::ApplyPlayerSelection()
{
    Ui::MainWindow& ui = *m_ui;
    // Without a row for the current index, nothing changes.
    const PlayerNoteRow* row = rowAt(PlayerNoteTable(), ui.PlayerList->currentIndex());
    if (!row)
        return;
    if (row->kind == PlayerRowKind::SetHomeAddress) {
        ui.AddressBox->setText(HomeUrl());
        return;
    }
    // The note is shown whether or not the tick is set; only the page opening below depends on
    // JumpToPageCheck.
    ui.NoteBox->setPlainText(row->note.toString());
    if (!ui.JumpToPageCheck->isChecked())
        return;
    switch (row->kind) {
    case PlayerRowKind::OpenFixedPage:
        m_services.urlOpener.OpenUrl(row->page.resolve(siteHosts()));
        break;
    case PlayerRowKind::OpenProfilePage:
        // For example, a profile prefix ending in "/" followed by the user number "1269787" opens
        // that prefix plus "1269787".
        m_services.urlOpener.OpenUrl(ui.ProfilePrefixBox->text() + row->userNumber.toString());
        break;
    case PlayerRowKind::ShowNotFound:
        m_services.messageBoxes.ShowNotice(this, kNotFound);
        break;
    case PlayerRowKind::SetHomeAddress:
        break;
    }
}

} // namespace lumora
