/*
 * Handles QuickLinkList choices and the tick that swaps it with PlayerList in one place on the
 * window. A choice's kind and JumpToPageCheck together decide whether a page opens, the address
 * box is filled, or both are left alone. The swap shows one list, hides the other, resets its
 * selection and changes the shared caption label.
 */
#include "app/mainwindow.h"
#include "app/notes/notelists.h"
#include "app/notes/quicklinktable.h"

#include "ui_mainwindow.h"

namespace lumora {

namespace {

const QString kPlayerListCaption = QStringLiteral("玩家Lumora号：");
const QString kQuickLinkCaption = QStringLiteral("其它平台：");

} // namespace

void MainWindow::OnQuickLinkSelected()
{
    Ui::MainWindow& ui = *m_ui;
    const QuickLink* link = rowAt(QuickLinkTable(), ui.QuickLinkList->currentIndex());
    if (!link)
        return;
    switch (link->kind) {
    case QuickLinkKind::SetHomeAddress:
        ui.AddressBox->setText(HomeUrl());
        break;
    // Ticked and unticked use different addresses, which may differ in scheme or path; the third
    // row, for example, opens https with "/" but fills http with an empty path.
    case QuickLinkKind::OpenOrFillAddress:
        if (ui.JumpToPageCheck->isChecked())
            m_services.urlOpener.OpenUrl(link->openAddress.resolve(siteHosts()));
        else
            ui.AddressBox->setText(link->fillAddress.resolve(siteHosts()));
        break;
    case QuickLinkKind::OpenPageOnly:
        if (ui.JumpToPageCheck->isChecked())
            m_services.urlOpener.OpenUrl(link->openAddress.resolve(siteHosts()));
        break;
    case QuickLinkKind::NoAction:
        break;
    case QuickLinkKind::OpenSecondSiteFollows:
        // The note is set even when unticked; only opening the follows page needs the tick.
        ui.NoteBox->setPlainText(link->note.toString());
        if (ui.JumpToPageCheck->isChecked())
            m_services.urlOpener.OpenUrl(ui.SecondSiteFollowsPrefixBox->text() + link->userNumber.toString());
        break;
    }
}

// The two lists share one place: QuickLinkList takes PlayerList's current geometry, so PlayerList
// must stay where it was laid out.
void MainWindow::OnOtherPlatformsToggled()
{
    Ui::MainWindow& ui = *m_ui;
    if (ui.OtherPlatformsCheck->isChecked()) {
        ui.QuickLinkList->setVisible(true);
        ui.PlayerList->setVisible(false);
        takeListPlace(ui.QuickLinkList, ui.PlayerList->geometry());
        // Index 0 is the header row of the table.
        ui.QuickLinkList->setCurrentIndex(0);
        ui.PlayerListLabel->setText(kQuickLinkCaption);
        FocusSink();
    } else {
        ui.QuickLinkList->setVisible(false);
        ui.PlayerList->setVisible(true);
        ui.PlayerList->setCurrentIndex(0);
        // Going back to the player list, the address box returns to the home address explicitly.
        ui.AddressBox->setText(HomeUrl());
        FocusSink();
        ui.PlayerListLabel->setText(kPlayerListCaption);
    }
}

} // namespace lumora
