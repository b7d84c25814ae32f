/*
 * Ends the process in three ways. EndProgram hands over the clipboard, flushes stdio and calls
 * _exit. SIGTERM and SIGHUP call _exit with code 0. A StartGuard installs a Qt message handler
 * that holds messages until Passed, or ends with code 255 on a fatal one. The guard's state is one
 * function-local static behind a mutex, because the handler is a plain function, and Passed
 * restores the previous handler before replaying what was held.
 */
#include "programend.h"

#include "clipboardhandover.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace lumora {

ProcessEnd::ProcessEnd(std::chrono::milliseconds clipboardHandOverLimit)
    : m_clipboardHandOverLimit(clipboardHandOverLimit)
{
}

void ProcessEnd::EndProgram(int exitCode)
{
    HandOverClipboard(m_clipboardHandOverLimit);
    // _exit skips stdio's own flushing at exit, so buffered output is written here first.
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

// ---- The failed start ---------------------------------------------------------

namespace {

constexpr int kFailedStartExitCode = 255;

struct HeldMessage
{
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// Qt's message handler is a plain function, so what it needs lives here.
struct StartWatch
{
    std::mutex mutex;
    bool watching = false;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};

StartWatch& startWatch()
{
    static StartWatch watch;
    return watch;
}

// Names the display that could not be opened: the X display unless another
// platform was chosen.
std::string noDisplayLine()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    std::string what;
    // With QT_QPA_PLATFORM unset and DISPLAY=:0 the line names "DISPLAY=:0"; a platform value
    // without "xcb", such as wayland, is named instead.
    if (platform && *platform && !std::strstr(platform, "xcb"))
        what = std::string("Qt 平台 ") + platform;
    else if (display && *display)
        what = std::string("DISPLAY=") + display;
    else
        what = "没有设置 DISPLAY";
    return "载入启动窗口失败：无法打开显示（" + what + "）\n";
}

void watchStart(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    StartWatch& watch = startWatch();
    std::unique_lock lock(watch.mutex);
    if (!watch.watching) {
        // Unlocked before forwarding, so a handler that logs again does not block on this mutex.
        lock.unlock();
        watch.previous(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        // The toolkit cannot go on: end here instead of its abort, without
        // what it said on the way.
        const std::string line = noDisplayLine();
        std::fputs(line.c_str(), stderr);
        std::fflush(nullptr);
        ::_exit(kFailedStartExitCode);
    }
    // The context holds only pointers, so its strings are copied for replay after this call
    // returns.
    watch.held.push_back({type, context.file, context.function, context.category, context.line, text});
}

} // namespace

StartGuard::StartGuard()
{
    StartWatch& watch = startWatch();
    const std::lock_guard lock(watch.mutex);
    watch.watching = true;
    watch.previous = qInstallMessageHandler(watchStart);
}

StartGuard::~StartGuard()
{
    // Passed returns at once once it has run, so the destructor restores the handler only if the
    // start never passed.
    Passed();
}

void StartGuard::Passed()
{
    StartWatch& watch = startWatch();
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(watch.mutex);
        if (!watch.watching)
            return;
        watch.watching = false;
        // The list is taken out under the lock and replayed after it, so the previous handler runs
        // without the mutex held.
        held.swap(watch.held);
        qInstallMessageHandler(watch.previous);
    }
    for (const HeldMessage& m : held) {
        // A null QByteArray marks a pointer that was null when logged, so null and empty strings
        // stay distinct on replay.
        const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                         m.function.isNull() ? nullptr : m.function.constData(),
                                         m.category.isNull() ? nullptr : m.category.constData());
        watch.previous(m.type, context, m.text);
    }
}

} // namespace lumora
