#include "mainwindow.h"

#include "platform/windowloader.h"
#include "windows/gameassistwindow.h"

namespace lumora {

// ---- Game-assist window -----------------------------------------------------

void MainWindow::OnGameAssistLabelPressed()
{
    LoadWindow(m_gameAssistWindow, [this] { return new GameAssistWindow(m_settings, m_services); });
}

} // namespace lumora
