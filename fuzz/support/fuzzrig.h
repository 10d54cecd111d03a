// What every fuzz target shares: a backend without host, a scratch drive C:, and the end of
// one input when the program would end (a fatal file error, a key wait past the input's keys).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/gamestate.h"

namespace fuzzrig {

// Once per process: the fuzz backend, the exit hook, drive C: on a fresh host folder as the
// current drive, gameState.programDrive and pictureDrive "C:".
void init();

// The keys the program reads during the next run, as (character, scan code) pairs taken from
// `bytes`; once they are used up every key read gets Esc, and after a few hundred more reads
// the run ends as a script that is used up would.
void setKeys(const uint8_t* bytes, size_t size);

// A fresh gameState with the program and the pictures on C:.
void freshGame();
// Starts the graphics of the card `selector` picks, in turn EGA/VGA, CGA and (with `hercules`)
// Hercules, sets gameState.cardCode and returns the layout.
GraphicsVariant startCard(uint8_t selector, bool hercules);

// Runs `body` until it returns or the program would end.
void run(const std::function<void()>& body);

// Host access to the scratch drive C: (root-relative names).
void writeFile(const std::string& name, const uint8_t* bytes, size_t size);
void writeFile(const std::string& name, const std::vector<uint8_t>& bytes);
void clearDrive();
std::string driveRoot();

// Splits an input at the first occurrence of `separator` (or gives it all to `first`).
void split(const uint8_t* data, size_t size, const std::string& separator,
           std::vector<uint8_t>& first, std::vector<uint8_t>& second);

// The shipped data file `name` from the disks of the build (empty when missing).
std::vector<uint8_t> shippedFile(const std::string& name);

// Where scripts/fuzz.sh wants a target's own seeds written (KW_FUZZ_SEEDS), or "" when it
// does not; writeSeed puts one seed file there.
std::string seedDir();
void writeSeed(const std::string& name, const std::vector<uint8_t>& bytes);
// a + "||" + b + "||" + c ...: the parts of a multi-file input.
std::vector<uint8_t> joinParts(const std::vector<std::vector<uint8_t>>& parts);
// The card byte (see startCard) followed by the joined parts: the input of a screen target.
std::vector<uint8_t> cardInput(uint8_t card, const std::vector<std::vector<uint8_t>>& parts);
// Host bytes of a file on the scratch drive.
std::vector<uint8_t> readFile(const std::string& name);

}  // namespace fuzzrig
