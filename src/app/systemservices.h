#pragma once

#include "desktop/clipboard.h"
#include "desktop/messageboxes.h"
#include "desktop/programend.h"
#include "desktop/services.h"
#include "settings/settings.h"
#include "desktop/urlopener.h"

#include <QApplication>

namespace lumora {

// Before the application object is made: the program keeps its own look on
// every desktop (DeclineDesktopLook).
void PrepareApplication();

// The application as the program runs it: its name, Chinese texts for Qt's
// own, the default GUI face, the layouts' colours.
void SetUpApplication(QApplication& app);

// The services the program's windows use on the desktop, with the given HTTP
// client. Make it after the application.
class SystemServices
{
public:
    SystemServices(const Settings& settings, HttpClient& http);
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    Services services() { return {m_urlOpener, m_clipboard, m_messageBoxes, m_programEnd, m_http}; }

private:
    ProcessUrlOpener m_urlOpener;
    SystemClipboard m_clipboard;
    SystemMessageBoxes m_messageBoxes;
    ProcessEnd m_programEnd;
    HttpClient& m_http;
};

} // namespace lumora
