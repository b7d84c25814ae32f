#pragma once

namespace lumora {
class PrefetchedGet;
}

// The program comes in two files. The start (main.cpp, the executable) loads
// libcurl and nothing else, sends the release text's GET on its way, and then
// loads the windows' part, a module with Qt and the windows, and runs it.

// The windows' part: builds the application and the main window, whose
// start-up takes the release text from `releaseText`, and runs them.
extern "C" int lumora_windows_main(int argc, char** argv, lumora::PrefetchedGet& releaseText);

namespace lumora {

// Loads the windows' part and runs it. When it cannot be loaded, says so in
// one line on stderr and ends the process at once with exit code 255, as a
// start without a display does: the release text's GET may still be waiting
// for its server, and nothing waits for it.
int RunWindowsPart(int argc, char** argv, PrefetchedGet& releaseText);

} // namespace lumora
