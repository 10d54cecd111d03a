// Presenting a frame: the visual page or the text cells rendered to the window's RGB texture.
#include <benchmark/benchmark.h>

#include "platform/graph.h"
#include "platform/screen.h"
#include "platform/textcon.h"
#ifdef KW_HAVE_WINDOW
#include <cstdlib>
#include <string>

#include "platform/backend/sdl/sdl_backend.h"
#endif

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

#ifdef KW_HAVE_WINDOW
namespace {

// The window's present of a text screen at 2 x 640x480 on SDL's offscreen display with the
// software renderer: a blink of the cursor (the screen unchanged, the other phase shown), and a
// changed screen (rendered and scaled again).
bool windowOpen() {
    static bool open = false;
    static bool tried = false;
    if (!tried) {
        tried = true;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        open = sdlbackend::startForBenchmark(2, error);
    }
    textcon::reset();
    for (int row = 1; row <= 25; ++row) {
        textcon::writeCells(1, row, std::string(80, static_cast<char>('A' + row)), 0x1F);
    }
    textcon::gotoXY(10, 5);
    return open;
}

void BM_WindowTextBlink(benchmark::State& state) {
    if (!windowOpen()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    bool blink = false;
    for (auto _ : state) {
        blink = !blink;
        sdlbackend::presentForBenchmark(blink);
    }
}
BENCHMARK(BM_WindowTextBlink)->Unit(benchmark::kMillisecond);

void BM_WindowTextChanged(benchmark::State& state) {
    if (!windowOpen()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    for (auto _ : state) {
        screen::touch();
        sdlbackend::presentForBenchmark(true);
    }
}
BENCHMARK(BM_WindowTextChanged)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
