// The program's random generator: xorshift64* seeded from the clock, or fixed with --seed.
#include "platform/random.h"

#include "platform/clock.h"

namespace pcrandom {
namespace {

uint64_t state = 0x9E3779B97F4A7C15ull;
bool seedFixed = false;
const TestSource* testSource = nullptr;

// Spreads a 32-bit seed over the whole state, so that neighbouring seeds give unrelated
// sequences and seed 0 is as good as any (xorshift must not start at 0).
uint64_t mixSeed(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x != 0 ? x : 0x9E3779B97F4A7C15ull;
}

uint64_t next64() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

uint32_t next32() {
    return static_cast<uint32_t>(next64() >> 32);
}

}  // namespace

void randomize() {
    if (seedFixed) {
        return;
    }
    pcclock::DateTime t = pcclock::now();
    uint64_t seed = static_cast<uint64_t>(t.year) * 372 + static_cast<uint64_t>(t.month) * 31 +
                    static_cast<uint64_t>(t.day);
    seed = seed * 8640000 +
           ((static_cast<uint64_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 100 +
           static_cast<uint64_t>(t.hundredths);
    seed ^= static_cast<uint64_t>(pcclock::millis()) << 40;
    state = mixSeed(seed);
}

void setSeed(uint32_t seed) {
    state = mixSeed(seed);
}

void fixSeed(uint32_t seed) {
    setSeed(seed);
    seedFixed = true;
}

void setTestSource(const TestSource* source) {
    testSource = source;
}

uint32_t random(uint32_t range) {
    if (testSource != nullptr) {
        return testSource->randomInt(range);
    }
    if (range == 0) {
        return 0;
    }
    // Rejects the few low values that would make some results more likely than others.
    uint32_t threshold = (0u - range) % range;
    uint32_t r = next32();
    while (r < threshold) {
        r = next32();
    }
    return r % range;
}

double randomReal() {
    if (testSource != nullptr) {
        return testSource->randomReal();
    }
    return static_cast<double>(next64() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace pcrandom
