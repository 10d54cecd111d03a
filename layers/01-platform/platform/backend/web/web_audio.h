// The sound card's pieces as sample buffers for Web Audio: the page plays a whole piece as one
// buffer, so that no code of ours runs while it sounds.
#pragma once

#include <vector>

#include "platform/cms.h"

namespace webaudio {

// The piece from its start until its last note has faded, at `rate` samples a second, mono,
// each voice a square wave or the noise of a 15-bit shift register under its envelope.
void renderPiece(const cms::Piece& piece, int rate, std::vector<float>& samples);

}  // namespace webaudio
