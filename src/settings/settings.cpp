/*
 * Fills a Settings from macros defined at build time. Each text macro must expand to a string
 * literal, because QStringLiteral accepts nothing else.
 */
#include "settings.h"

#include <lumora/compiledsettings.h>

namespace lumora {

Settings Settings::compiledIn()
{
    Settings s;
    s.webHost = QStringLiteral(LUMORA_WEB_HOST);
    s.secondWebHost = QStringLiteral(LUMORA_SECOND_WEB_HOST);
    s.kuaishouHost = QStringLiteral(LUMORA_KUAISHOU_HOST);
    s.huyaHost = QStringLiteral(LUMORA_HUYA_HOST);
    s.qiqiHost = QStringLiteral(LUMORA_QIQI_HOST);
    s.haixiuHost = QStringLiteral(LUMORA_HAIXIU_HOST);
    s.updateHost = QStringLiteral(LUMORA_UPDATE_HOST);
    s.installerUrl = QStringLiteral(LUMORA_INSTALLER_URL);
    s.sharePageUrl = QStringLiteral(LUMORA_SHARE_PAGE_URL);
    s.adminCode = QStringLiteral(LUMORA_ADMIN_CODE);
    s.supportName = QStringLiteral(LUMORA_SUPPORT_NAME);
    s.urlOpener = QStringLiteral(LUMORA_URL_OPENER);
    s.clipboardHandOverTimeoutMs = LUMORA_CLIPBOARD_HANDOVER_TIMEOUT_MS;
    return s;
}

} // namespace lumora
