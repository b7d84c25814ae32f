/*
 * Ends the process without a normal shutdown. EndProgram hands the clipboard over within its limit
 * and flushes the C streams, then _exit skips destructors and atexit handlers. BindSessionEnd
 * routes termination signals and the session manager's request to an end.
 */
#include "programend.h"

#include "clipboardhandover.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace lumora {

ProcessEnd::ProcessEnd(std::chrono::milliseconds clipboardHandOverLimit)
    : m_clipboardHandOverLimit(clipboardHandOverLimit)
{
}

void ProcessEnd::EndProgram(int exitCode)
{
    // Done first because nothing runs after _exit.
    HandOverClipboard(m_clipboardHandOverLimit);
    std::fflush(nullptr);
    ::_exit(exitCode);
}

namespace {

extern "C" void endOnSignal(int)
{
    ::_exit(0); // async-signal-safe
}

} // namespace

void BindSessionEnd(std::function<void()> mayClose)
{
    struct sigaction action = {};
    action.sa_handler = endOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp,
                     [mayClose = std::move(mayClose)](QSessionManager&) { mayClose(); });
}

} // namespace lumora
