#pragma once

namespace fr {

// Keeps the system's display libraries from writing to stderr on their own while SDL probes for
// a display (libwayland says "error: XDG_RUNTIME_DIR is invalid or not set" when there is none):
// the window's own failure is the one line the player needs. Call before SdlWindow::Open; safe
// to call more than once and where the libraries are missing.
void QuietDisplayLibraries();

}  // namespace fr
