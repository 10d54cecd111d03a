// The headless backend: virtual clock, keys from a script, screenshots, sound log.
#pragma once

#include <string>

#include "platform/backend.h"

namespace headless {

extern const backend::Backend backend;

// Loads the key script; false with a message naming the line for a bad token.
bool loadScript(const std::string& path, std::string& error);
void setShotDir(const std::string& dir);
void setSoundLog(const std::string& path);
// Appends a line to the sound log (the sound card's notes), when one is open.
void soundLogLine(const std::string& line);
// Writes NAME.png (and NAME.txt in text mode) of the current screen into the shot folder.
void writeShot(const std::string& name);

}  // namespace headless
