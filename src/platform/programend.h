#pragma once

#include "services.h"

#include <functional>

namespace lumora {

// Ends the process at once with the given code: no handler that is waiting
// in a message box continues, and no queued event runs.
class ProcessEnd final : public ProgramEnd
{
public:
    void EndProgram(int exitCode) override;
};

// When the desktop session ends: SIGTERM and SIGHUP end the process with code
// 0 at once; the session manager's request runs mayClose, which is expected to
// close the start window (and so end the program).
void BindSessionEnd(std::function<void()> mayClose);

} // namespace lumora
