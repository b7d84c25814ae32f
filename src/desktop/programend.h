#pragma once

#include "services.h"

#include <chrono>
#include <functional>

namespace lumora {

// Ends the process at once with the given code: no handler that is waiting
// in a message box continues, and no queued event runs. Before that, a
// clipboard manager may take a copy of what the program put on the clipboard
// (HandOverClipboard, waiting at most `clipboardHandOverLimit`), so that the
// copied text outlives the program as it does when a Qt program exits normally.
class ProcessEnd final : public ProgramEnd
{
public:
    explicit ProcessEnd(std::chrono::milliseconds clipboardHandOverLimit);
    void EndProgram(int exitCode) override;

private:
    std::chrono::milliseconds m_clipboardHandOverLimit;
};

// When the desktop session ends: SIGTERM and SIGHUP end the process with code
// 0 at once; the session manager's request runs mayClose, which is expected to
// close the start window (and so end the program).
void BindSessionEnd(std::function<void()> mayClose);

// The failed start: watches the construction of the QApplication, from the
// guard's construction until Passed(). When no display can be opened there
// (Qt then gives up with a fatal message and would abort), the process ends
// with one line on stderr, "载入启动窗口失败：无法打开显示（…）", and exit code
// 255. What the toolkit logs meanwhile is held back and passed on by Passed().
class StartGuard
{
public:
    StartGuard();
    ~StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;

    void Passed();
};

} // namespace lumora
