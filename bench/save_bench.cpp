// What putting a file in place costs: a game's save (three files and the save's mark) and one
// share file of a depot, each written beside the old file, flushed to the disk, renamed into
// place and its folder flushed. The drive is a folder in the build tree, on the build's disk;
// the time is wall time, since a flush waits for the disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"

namespace {

namespace fs = std::filesystem;

const char* const kNames[] = {"Anna", "Bernd", "Clara", "Dora"};

// A fresh drive C: in the build tree holding the starting share list.
fs::path benchDrive() {
    fs::path dir = fs::path(KW_BIN_DIR).parent_path() / "bench-save";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(KW_DIST_DIR) / "disk1" / "AKTIERUN.DAT", dir / "AKTIERUN.DAT");
    dosfs::mapDrive('C', {dir.string()});
    dosfs::setCurrentDrive('C');
    return dir;
}

void BM_SaveGame(benchmark::State& state) {
    const fs::path dir = benchDrive();
    gameState = GameState{};
    gameState.programDrive = "C:";
    gameState.playerCount = 4;
    gameState.roundCount = 100;
    for (int i = 0; i < 4; ++i) {
        gameState.players[i + 1].name = kNames[i];
    }
    gamedata::createControlFile();
    gamedata::createPlayerFile();
    gamedata::loadStartShares();
    gamedata::saveShares();
    for (auto _ : state) {
        gamedata::saveGame();
    }
    dosfs::unmapDrive('C');
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A booking of the portfolio manager rewrites one share file of this size (a few purchases).
void BM_ReplaceFile(benchmark::State& state) {
    const fs::path dir = benchDrive();
    const std::vector<uint8_t> bytes(static_cast<size_t>(state.range(0)), 0x41);
    for (auto _ : state) {
        if (dosfs::replaceFile("C:\\ALPHA-AG.DPT", bytes, false) != dosfs::ioOk) {
            state.SkipWithError("the replacement failed");
            break;
        }
    }
    dosfs::unmapDrive('C');
    fs::remove_all(dir);
}
BENCHMARK(BM_ReplaceFile)->Arg(1024)->Arg(64 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
