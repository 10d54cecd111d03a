// Code page 437 and UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace cp437 {

uint32_t toUnicode(uint8_t ch);  // graphic form of every code, 0-31 included (☺ ♥ ... ↑ ↓ → ←)
std::string toUtf8(const std::string& cp437);
// Converts UTF-8 to CP437; false (and `bad` set to the code point) for a character CP437 lacks.
bool fromUtf8(const std::string& utf8, std::string& out, uint32_t* bad = nullptr);
int fromUnicode(uint32_t codepoint);  // -1 if none

}  // namespace cp437
