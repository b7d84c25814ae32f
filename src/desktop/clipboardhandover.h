#pragma once

#include <chrono>

namespace lumora {

// On X11 the clipboard's text lives in the process that copied it. When the
// program owns the clipboard and the desktop runs a clipboard manager, this
// lets the manager take a copy of the text (the freedesktop CLIPBOARD_MANAGER
// / SAVE_TARGETS hand-over that a Qt program makes when it exits normally), so
// that it outlives the process. Waits at most `limit` for the manager,
// however many events other clients send meanwhile.
//
// It is meant for the last moment of the process and runs no code of the
// program: it talks to the X server of the program's own display (not
// necessarily DISPLAY's) over a connection of its own, takes the clipboard
// over with the same text and serves the manager's requests itself, without
// Qt's event loop. On other platforms, or when the display's name is not
// known, it does nothing.
void HandOverClipboard(std::chrono::milliseconds limit);

} // namespace lumora
