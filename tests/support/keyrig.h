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

// Fresh rig, selected as the backend, keyboard emptied.
void start();
void push(std::initializer_list<keyboard::Key> keys);
void then(std::function<void()> step);
// Console bells sounded (800 Hz tones).
int bells();
// Characters of cells x1..x2 of a screen row.
std::string cells(int x1, int x2, int row);

}  // namespace keyrig
