// The text-screen test backend: key waits run the test's steps, time and tones are recorded.
#include "tests/support/keyrig.h"

#include <algorithm>
#include <stdexcept>

#include "platform/textcon.h"

namespace keyrig {

// Shared by the backend functions below and by the tests, which read the recorded tones and delays
// straight from it.
Rig rig;

namespace {

void rigWaitForKey() {
    if (rig.steps.empty()) {
        // Fails the running test (GoogleTest reports the exception), not the whole program.
        throw std::runtime_error("the code waits for a key the test did not give");
    }
    // Taken off the queue before it runs, so the step may queue further steps with then() and is
    // not run again if it throws.
    std::function<void()> step = std::move(rig.steps.front());
    rig.steps.pop_front();
    step();
    if (keyboard::bufferEmpty()) {
        throw std::runtime_error("a test step gave no key");
    }
}

void rigPoll() {}

void rigDelay(uint32_t ms) {
    // Nothing really sleeps: the bottom row is copied as it stands when the pause begins, then the
    // virtual clock jumps ahead.
    rig.delays.emplace_back(ms, cells(1, 80, 25));
    rig.now += ms;
}

uint32_t rigMillis() {
    return rig.now;
}

int64_t rigStartTime() {
    return rig.start;
}

// A tone is recorded when the next call ends it. 800 Hz at 100 ms, a delay of 50 and then 0 Hz
// records (800, 50).
void rigSound(uint32_t hz) {
    if (rig.hz != 0) {
        rig.tones.emplace_back(rig.hz, rig.now - rig.since);
    }
    rig.hz = hz;
    rig.since = rig.now;
}

void rigShutdown() {}

}  // namespace

const backend::Backend kRigBackend = {"test",    rigWaitForKey, rigPoll,  rigDelay,
                                      rigMillis, rigStartTime,  rigSound, rigShutdown};

void start() {
    // Drops queued steps too, so then() has to come after start().
    rig = Rig{};
    backend::select(&kRigBackend);
    keyboard::reset();
}

void push(std::initializer_list<keyboard::Key> keys) {
    for (keyboard::Key k : keys) {
        keyboard::push(k);
    }
}

void then(std::function<void()> step) {
    rig.steps.push_back(std::move(step));
}

// Counts ended tones; a bell still sounding is not in the list yet.
int bells() {
    return static_cast<int>(std::count_if(rig.tones.begin(), rig.tones.end(),
                                          [](const auto& t) { return t.first == 800; }));
}

std::string cells(int x1, int x2, int row) {
    std::string out;
    for (int x = x1; x <= x2; ++x) {
        out += static_cast<char>(textcon::getCell(x, row).ch);
    }
    return out;
}

}  // namespace keyrig
