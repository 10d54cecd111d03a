// kwmusic: compiles the intro music source (content/music.txt) into the driver's MB.CMS piece.
#pragma once

#include <string>
#include <vector>

#include "platform/cms.h"

namespace kwmusic {

// The piece must last about as long as the first logo is meant to stay.
constexpr unsigned MinPieceMs = 3500;
constexpr unsigned MaxPieceMs = 8500;

// Reads the source; every fault goes into `errors` as "file:line: message". The piece is
// complete only when no error was added.
cms::Piece parseMusic(const std::string& file, const std::string& text,
                      std::vector<std::string>& errors);

}  // namespace kwmusic
