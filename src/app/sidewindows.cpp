#include "mainwindow.h"

#include "platform/windowloader.h"

#include "windows/giftorderwindow.h"

namespace lumora {

// ---- Gift-order window -------------------------------------------------------

void MainWindow::OnGiftLabelPressed()
{
    LoadWindow(m_giftOrderWindow, [] { return new GiftOrderWindow; });
}

} // namespace lumora
