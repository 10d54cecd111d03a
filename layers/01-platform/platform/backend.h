// The presentation backend (window or headless): one record of functions chosen at start-up.
#pragma once

#include <cstdint>
#include <string>

namespace backend {

// The platform's waiting calls are the only places where host events are pumped and the screen
// is presented, so a headless run drives the real program loops deterministically.
struct Backend {
    const char* name;
    // Wait until a key is in the keyboard buffer.
    void (*waitForKey)();
    // Let the host breathe once (keyPressed); may move one key into the buffer.
    void (*poll)();
    // Let ms milliseconds pass.
    void (*delay)(uint32_t ms);
    uint32_t (*millis)();
    // Local date and time of the program's start as seconds since 1970 (read as UTC: the
    // backend has already added the host's zone offset).
    int64_t (*startTime)();
    void (*sound)(uint32_t hz);  // 0: silence
    // Called when the program ends (any path): flush logs, close the window.
    void (*shutdown)();
};

const Backend& current();
void select(const Backend* backend);

}  // namespace backend
