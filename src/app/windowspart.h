#pragma once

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
// one line on stderr and returns 255, as a start without a display does.
int RunWindowsPart(int argc, char** argv, PrefetchedGet& releaseText);

} // namespace lumora
