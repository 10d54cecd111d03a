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
int seenAtHead = 0;  // 1 when keyPressed has already reported the key at the head
void (*seenHandler)(Key) = nullptr;

void reportHead() {
    if (seenAtHead == 0 && seenHandler != nullptr) {
        seenHandler(buffer.keys[buffer.head]);
    }
}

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
    reportHead();
    seenAtHead = 0;
    return pop();
}

bool keyPressed() {
    if (buffer.count == 0) {
        backend::current().poll();
    }
    if (buffer.count > 0) {
        reportHead();
        seenAtHead = 1;
    }
    return buffer.count > 0;
}

void flush() {
    buffer.head = 0;
    buffer.count = 0;
    seenAtHead = 0;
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

void setSeenHandler(void (*handler)(Key)) {
    seenHandler = handler;
}

}  // namespace keyboard
