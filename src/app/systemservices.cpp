/*
 * Sets up the application's look and language before and after the QApplication exists, and builds
 * the desktop services bundle. PrepareApplication must run before the application object is made,
 * and SetUpApplication after it.
 */
#include "systemservices.h"

#include "desktop/language.h"
#include "toolkit/visualstyle.h"

namespace lumora {

void PrepareApplication()
{
    DeclineDesktopLook();
}

void SetUpApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("lumora-live-assistant"));
    UseChineseTexts(app);
    UseDefaultGuiFont();
    UseLayoutLook();
}

SystemServices::SystemServices(const Settings& settings, HttpClient& http)
    : m_urlOpener(settings.urlOpener)
    , m_programEnd(std::chrono::milliseconds(settings.clipboardHandOverTimeoutMs))
    , m_http(http)
{
}

} // namespace lumora
