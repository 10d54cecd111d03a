// IFF ILBM pictures: the encoder that writes the game's picture files and a small header reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ilbm {

// The picture files are read by the game in one block whose size is a 16-bit value.
constexpr size_t MaxFileSize = 65535;

// Encodes width x height pixels (row after row) as FORM ILBM with BMHD, CMAP and a ByteRun1 BODY.
// planes 4: pixels are palette indices 0-15 (CMAP: the default 16-colour palette); planes 1:
// any non-zero pixel is a set bit (CMAP: black, white). Each plane row is packed on its own, so
// no run crosses a row or plane. No size check: kwpic render checks the result itself.
std::vector<uint8_t> encode(const uint8_t* pixels, int width, int height, int planes);

// The same, refusing a file the game could not load: returns an error text (empty on success);
// `file` is filled only on success.
std::string encodeChecked(const uint8_t* pixels, int width, int height, int planes,
                          std::vector<uint8_t>& file);

// Reads the plane count from the BMHD chunk of an ILBM file: an error text, or empty and
// `planes` set. Used by kwpic png to pick the layout.
std::string readPlanes(const std::vector<uint8_t>& file, int& planes);

// ByteRun1 packing of one row (exposed for the tests): runs of 2-128 equal bytes as
// 257 - n, value; literals of 1-128 bytes as n - 1, bytes. Control byte 128 is never written.
void packRow(const uint8_t* row, int length, std::vector<uint8_t>& out);

}  // namespace ilbm
