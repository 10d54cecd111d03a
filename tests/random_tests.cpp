// The random generator: one sequence per seed, uniform ranges, and the fixed seed of --seed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/random.h"

namespace {

std::vector<uint32_t> draws(uint32_t seed, uint32_t range, int n) {
    pcrandom::setSeed(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(pcrandom::random(range));
    }
    return out;
}

}  // namespace

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    EXPECT_EQ(draws(42, 1000, 50), draws(42, 1000, 50));
    EXPECT_NE(draws(42, 1000, 50), draws(43, 1000, 50));
    EXPECT_NE(draws(0, 1000, 50), draws(1, 1000, 50));
    std::vector<uint32_t> zero = draws(0, 1000, 50);
    EXPECT_NE(zero, std::vector<uint32_t>(50, zero[0]));  // seed 0 is no stuck state
}

TEST(Random, RangesAreCoveredEvenly) {
    // Every value of small ranges appears, none outside, and the counts stay near the mean
    // (a chi-square far beyond what a uniform source gives would mean a biased generator).
    for (uint32_t range : {2u, 3u, 10u, 50u, 131u}) {
        pcrandom::setSeed(range);
        std::vector<int> counts(range);
        const int n = 200 * static_cast<int>(range);
        for (int i = 0; i < n; ++i) {
            uint32_t r = pcrandom::random(range);
            ASSERT_LT(r, range);
            ++counts[r];
        }
        double expected = static_cast<double>(n) / range;
        double chi2 = 0;
        for (int c : counts) {
            chi2 += (c - expected) * (c - expected) / expected;
        }
        EXPECT_LT(chi2, 2.0 * range + 30) << range;
    }
    EXPECT_EQ(pcrandom::random(0), 0u);
    EXPECT_EQ(pcrandom::random(1), 0u);
}

TEST(Random, RealsLieInTheHalfOpenUnitInterval) {
    pcrandom::setSeed(7);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        double x = pcrandom::randomReal();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        sum += x;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(Random, FixedSeedSurvivesRandomize) {
    std::vector<uint32_t> expected = draws(1989, 100, 20);
    pcrandom::fixSeed(1989);
    pcrandom::randomize();  // start-up seeds from the clock; the fixed seed wins
    std::vector<uint32_t> got;
    for (int i = 0; i < 20; ++i) {
        got.push_back(pcrandom::random(100));
    }
    EXPECT_EQ(got, expected);
}
