// A test backend for text screens: each key wait runs the test's next step (checks, then more
// keys), on a virtual clock that records every tone and pause.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"

namespace keyrig {

struct Rig {
    uint32_t now = 0;
    int64_t start = 636631200;  // Monday 5 March 1990, 10:00
    uint32_t hz = 0;
    uint32_t since = 0;
    std::vector<std::pair<uint32_t, uint32_t>> tones;  // (Hz, ms)
    std::deque<std::function<void()>> steps;
    std::vector<std::pair<uint32_t, std::string>> delays;  // (ms, bottom row while waiting)
};
extern Rig rig;
extern const backend::Backend kRigBackend;

// Keys the text-screen tests press.
inline keyboard::Key ch(char c) {
    return keyboard::Key{static_cast<uint8_t>(c), 0x1E};
}
constexpr keyboard::Key kEnter{13, 28};
constexpr keyboard::Key kEsc{27, 1};
constexpr keyboard::Key kBackspace{8, 14};
constexpr keyboard::Key kUp{0, 72};
constexpr keyboard::Key kDown{0, 80};
constexpr keyboard::Key kLeft{0, 75};
constexpr keyboard::Key kRight{0, 77};
constexpr keyboard::Key kPgUp{0, 73};
constexpr keyboard::Key kPgDn{0, 81};
constexpr keyboard::Key kIns{0, 82};
constexpr keyboard::Key kDel{0, 83};
constexpr keyboard::Key kF1{0, 59};
constexpr keyboard::Key kF7{0, 65};

// Fresh rig, selected as the backend, keyboard emptied.
void start();
void push(std::initializer_list<keyboard::Key> keys);
void then(std::function<void()> step);
// Console bells sounded (800 Hz tones).
int bells();
// Characters of cells x1..x2 of a screen row.
std::string cells(int x1, int x2, int row);

}  // namespace keyrig
