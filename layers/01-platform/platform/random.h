// The program's random generator: seeded from the clock at start, or fixed with --seed.
#pragma once

#include <cstdint>

namespace pcrandom {

void randomize();  // seed from the clock (ignored when a fixed seed was given)
void setSeed(uint32_t seed);
void fixSeed(uint32_t seed);      // --seed: every later randomize() keeps this seed
uint32_t random(uint32_t range);  // 0 .. range-1 (0 for range 0)
double randomReal();              // [0, 1)

// Tests: every later draw comes from these functions instead (both or neither); nullptr
// restores the generator. A test can script results and record the ranges asked for.
struct TestSource {
    uint32_t (*randomInt)(uint32_t range);
    double (*randomReal)();
};
void setTestSource(const TestSource* source);

}  // namespace pcrandom
