// Benchmark: decoding a full-screen four-plane picture into a graphics page.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "media/media.h"
#include "platform/graph.h"
#include "tools/ilbm/ilbm.h"

namespace {

// A picture like the game's: large areas of one colour, framed boxes and a band of fine detail.
std::vector<uint8_t> typicalPicture() {
    // The fixed seed gives the same noise band, and so the same encoded file, on every run.
    std::mt19937 rng(1);
    std::vector<uint8_t> page(640 * 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Blocks of 80 by 40 pixels: x = 170, y = 90 gives 2 + 2 = colour 4. The largest sum
            // is 7 + 4 = 11.
            uint8_t v = static_cast<uint8_t>((x / 80 + y / 40) % 16);
            if (x % 80 == 0 || y % 40 == 0) {
                v = 15;
            }
            // The noise comes last, so in these 16 rows it also replaces the frame lines,
            // including the one at y = 160.
            if (y >= 160 && y < 176) {
                v = static_cast<uint8_t>(rng() % 16);
            }
            page[y * 640 + x] = v;
        }
    }
    return ilbm::encode(page.data(), 640, 200, 4);
}

void BM_DecodeFourPlanePicture(benchmark::State& state) {
    graph::initGraph(graph::EgaVgaCard, 0);
    std::vector<uint8_t> file = typicalPicture();
    for (auto _ : state) {
        media::decodePicture(file, false);
        benchmark::DoNotOptimize(graph::pagePixels(0)[0]);
    }
    // Throughput counts the encoded bytes read, not the 128000 pixels they unpack to.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_DecodeFourPlanePicture);

// Here the whole page is noise, so neighbouring pixels seldom match, in contrast to the flat areas
// of the typical picture.
void BM_DecodeNoisyFourPlanePicture(benchmark::State& state) {
    graph::initGraph(graph::EgaVgaCard, 0);
    std::mt19937 rng(2);
    std::vector<uint8_t> page(640 * 200);
    for (uint8_t& v : page) {
        v = static_cast<uint8_t>(rng() % 16);
    }
    std::vector<uint8_t> file = ilbm::encode(page.data(), 640, 200, 4);
    for (auto _ : state) {
        media::decodePicture(file, false);
        benchmark::DoNotOptimize(graph::pagePixels(0)[0]);
    }
}
BENCHMARK(BM_DecodeNoisyFourPlanePicture);

}  // namespace
