// Presenting a frame: the visual page or the text cells rendered to the window's RGB texture.
#include <benchmark/benchmark.h>

#include "platform/graph.h"
#include "platform/screen.h"
#include "platform/textcon.h"

namespace {

void BM_PresentGraphicsFrame(benchmark::State& state) {
    graph::initGraph(graph::EgaVgaCard, 0);
    for (int y = 0; y < 200; ++y) {
        graph::setColor(y % 16);
        graph::line(0, y, 639, y);
    }
    screen::Frame frame;
    for (auto _ : state) {
        screen::render(frame, true, false);
        benchmark::DoNotOptimize(frame.rgb.data());
    }
    graph::closeGraph();
}
BENCHMARK(BM_PresentGraphicsFrame);

void BM_PresentTextFrame(benchmark::State& state) {
    textcon::reset();
    for (int row = 1; row <= 25; ++row) {
        textcon::writeCells(1, row, std::string(80, static_cast<char>('A' + row)),
                            static_cast<uint8_t>(0x1F + row));
    }
    screen::Frame frame;
    for (auto _ : state) {
        screen::render(frame, true, true);
        benchmark::DoNotOptimize(frame.rgb.data());
    }
}
BENCHMARK(BM_PresentTextFrame);

}  // namespace
