// The BIOS keyboard buffer; waiting goes through the backend, which pumps the host's events.
#include "platform/keyboard.h"

#include "platform/backend.h"

namespace keyboard {

namespace {

constexpr int kCapacity = 15;  // the BIOS buffer holds 15 keys

struct Buffer {
    Key keys[kCapacity];
    int head = 0;
    int count = 0;
};

Buffer buffer;

Key pop() {
    Key key = buffer.keys[buffer.head];
    buffer.head = (buffer.head + 1) % kCapacity;
    --buffer.count;
    return key;
}

}  // namespace

Key readKey() {
    while (buffer.count == 0) {
        backend::current().waitForKey();
    }
    return pop();
}

bool keyPressed() {
    if (buffer.count == 0) {
        backend::current().poll();
    }
    return buffer.count > 0;
}

void flush() {
    buffer.head = 0;
    buffer.count = 0;
}

void push(Key key) {
    if (buffer.count == kCapacity) {
        return;
    }
    buffer.keys[(buffer.head + buffer.count) % kCapacity] = key;
    ++buffer.count;
}

bool bufferEmpty() {
    return buffer.count == 0;
}

void reset() {
    flush();
}

}  // namespace keyboard
