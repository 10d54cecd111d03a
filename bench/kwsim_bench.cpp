// kwsim: one game of four players over 100 rounds per strategy, on the EGA/VGA disk of the build.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/kwsim/kwsim.h"

namespace {

void BM_KwsimGame(benchmark::State& state) {
    const auto strategy = static_cast<kwsim::Strategy>(state.range(0));
    std::string error;
    if (!kwsim::prepareContent(KW_DIST_DIR "/disk2", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    uint32_t seed = 1;
    for (auto _ : state) {
        kwsim::GameOutcome g =
            kwsim::playGame(strategy, 100, 4, 20000.0, GraphicsVariant::EgaVga, seed++);
        benchmark::DoNotOptimize(g.indexRatio);
    }
    state.SetLabel(kwsim::strategyName(strategy));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KwsimGame)->DenseRange(0, kwsim::strategyCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
