/*
 * Opens the program's side windows from label presses on the main window. Each window is kept in
 * its own member and made by a factory passed to LoadWindow. The odds window is guarded by
 * OddsLockCheck: it opens only while the lock is ticked, then the lock is disabled until the
 * window reports closePressed.
 */
#include "mainwindow.h"

#include "ui_mainwindow.h"

#include "toolkit/windowloader.h"
#include "windows/gameassistwindow.h"
#include "windows/giftorderwindow.h"
#include "windows/oddswindow.h"

namespace lumora {

// ---- Game-assist window -----------------------------------------------------

void MainWindow::OnGameAssistLabelPressed()
{
    LoadWindow(m_gameAssistWindow, this, [this] { return new GameAssistWindow(m_settings, m_services); });
}

// ---- The odds window and its lock -------------------------------------------

void MainWindow::OnOddsLockToggled()
{
    // Toggling the lock only moves focus; opening is decided at the label press.
    FocusSink();
}

void MainWindow::OnBlindBoxLabelPressed()
{
    QCheckBox* lock = m_ui->OddsLockCheck;
    // An unticked lock opens nothing and only moves focus.
    if (!lock->isChecked()) {
        FocusSink();
        return;
    }
    LoadWindow(m_oddsWindow, this, [this]() -> QWidget* {
        auto* window = new OddsWindow;
        // Connected only on the fresh window the factory builds, so the close signal reaches the
        // main window once per window made.
        connect(window, &OddsWindow::closePressed, this, &MainWindow::OnOddsClosePressed);
        return window;
    }, Activation::ByCaller); // the main window takes the activation right back
    FocusSink();
    // Disabled so the lock cannot be unticked while the window is open; OnOddsClosePressed unticks
    // it and enables it again.
    lock->setEnabled(false);
}

void MainWindow::OnOddsClosePressed()
{
    m_ui->OddsLockCheck->setChecked(false);
    m_ui->OddsLockCheck->setEnabled(true);
}

// ---- Gift-order window ------------------------------------------------------

void MainWindow::OnGiftLabelPressed()
{
    LoadWindow(m_giftOrderWindow, this, [] { return new GiftOrderWindow; });
}

} // namespace lumora
