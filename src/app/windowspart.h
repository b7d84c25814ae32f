#pragma once

#include "fetch/ownedbytes.h"

#include <cstddef>

namespace lumora {
class PrefetchedGet;
}

// The program comes in two files. The start (main.cpp, the executable) loads
// libcurl and nothing else, sends the release text's GET on its way, and then
// loads the windows' part, a module with Qt and the windows, and runs it.
// This header is what the two agree on.
//
// What crosses between them, through the entry below and nothing else:
// - the command line, as the start got it;
// - the release text's GET, begun by the start: a PrefetchedGet
//   (fetch/prefetchedget.h), lent for the call. The windows' part takes its
//   body, bytes from malloc (fetch/ownedbytes.h); the start destroys it once
//   the entry has returned. The start made it with kCompiledFetchLimits
//   (settings/fetchlimits.h), the bounds of the windows' part's own client;
// - the exit code, returned. No exception crosses: the start is built
//   without them.
//
// Each file holds its own copy of the fetch's code and of the compiled
// settings, and they share a PrefetchedGet's layout, so both must come from
// one build: lumora_program (cmake/Program.cmake) builds them together, and
// the start loads only the part beside it or in its own installed folder.

// The windows' part: builds the application and the main window, whose
// start-up takes the release text from `releaseText`, and runs them.
extern "C" int lumora_windows_main(int argc, char** argv, lumora::PrefetchedGet& releaseText);

namespace lumora {

// Loads the windows' part and runs it. When it cannot be loaded, says so in
// one line on stderr and ends the process at once with exit code 255, as a
// start without a display does: the release text's GET may still be waiting
// for its server, and nothing waits for it.
int RunWindowsPart(int argc, char** argv, PrefetchedGet& releaseText);

// Where the windows' part may lie.
struct WindowsPartPlaces
{
    const char* fileName;           // the module's file name
    const char* fromProgramFolder;  // its installed folder, relative to the program's folder
    const char* fixedFolder;        // its installed folder, absolute, fixed when the program was built
};

// The path to load the windows' part from, always absolute: beside the
// program (the build tree), else in its installed folder next to the
// program's. `programPath` is the program's own path as the system gives it
// (`size` bytes, no '\0' needed); null, or a path that is not absolute, when
// it cannot be had (no /proc, a path of PATH_MAX or more). Then the part is
// looked for in the fixed folder only. Empty when no absolute path can be
// made: a relative one would be looked up in the current directory or along
// the library path, where anybody may have put a module.
OwnedBytes WindowsPartPath(const char* programPath, size_t size, const WindowsPartPlaces& places);

} // namespace lumora
