// The player's manual (an HTML page) beside the program, and the desktop's viewer for it.
#pragma once

#include <string>

namespace manual {

// The manual installed beside the program: PREFIX/share/doc/kurswirbel/spielanleitung.html for
// PREFIX/bin/... and PREFIX/libexec/kurswirbel/..., else the build tree's
// manual/spielanleitung.html for build/bin/...; "" when neither exists.
std::string path();

// Starts the desktop's opener (xdg-open, found on the PATH) on the manual and returns at once;
// its output goes nowhere. False when there is no manual or the opener cannot be started.
// Openers that ended are collected on the next call.
bool open(const std::string& page);

// Starts the opener as open() does and waits for it: its exit code, or -1 when it could not be
// started (for a command-line program that ends afterwards).
int openAndWait(const std::string& page);

}  // namespace manual
