// A whole game in the real program: RUN --headless plays four players through 100 rounds from a
// key script; the time is the child process's CPU time, peak memory a counter.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 100;
const char* const kNames[] = {"Anna", "Bernd", "Clara", "Dora"};

struct Run {
    int exitCode = -1;
    double cpuSeconds = 0.0;
    long peakKb = 0;
};

// Starts RUN with `args`, its output thrown away, and collects its own resource figures.
Run runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = std::string(KW_BIN_DIR) + "/RUN";
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    Run run;
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage ru {};
    if (pid > 0 && ::wait4(pid, &status, 0, &ru) == pid) {
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.cpuSeconds = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
        run.peakKb = ru.ru_maxrss;
    }
    return run;
}

// A hard-disk installation with a new four-player game of 100 rounds, every player in play
// with 20,000 DM, and a key script that finishes every news item with F9.
struct Game {
    fs::path root;
    fs::path drive;
    fs::path keys;
    std::vector<std::pair<fs::path, std::string>> saved;  // the game files as they start

    Game() {
        char tmpl[] = "/tmp/kwgamebench-XXXXXX";
        root = ::mkdtemp(tmpl);
        drive = root / "C";
        fs::create_directories(drive);
        for (const char* disk : {"disk1", "disk2"}) {
            fs::copy(fs::path(KW_DIST_DIR) / disk, drive,
                     fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        }
        dosfs::mapDrive('C', {drive.string()});
        gameState = GameState{};
        gameState.programDrive = "C:";
        gameState.playerCount = 4;
        gameState.roundCount = kRounds;
        for (int i = 1; i <= 4; ++i) {
            gameState.players[i].name = kNames[i - 1];
        }
        gamedata::createControlFile();
        gamedata::createPlayerFile();
        gamedata::loadStartShares();
        gamedata::saveShares();
        for (int i = 1; i <= 4; ++i) {
            gameState.players[i].cash = 20000.0;
            gameState.players[i].startCapital = 20000.0;
            gameState.players[i].outOfPlay = 0;
        }
        gamedata::savePlayers();
        dosfs::unmapDrive('C');
        for (const char* name : {"SPIELER.DAT", "STEUERNG.DAT", "AKTIEN-1.DAT"}) {
            std::ifstream in(drive / name, std::ios::binary);
            saved.push_back({drive / name, std::string(std::istreambuf_iterator<char>(in), {})});
        }
        // Up to two news items a turn; the Returns answer any boards and are ignored otherwise.
        keys = root / "keys.txt";
        std::ofstream k(keys);
        k << "\"1\" \"J\"\n";
        for (int i = 0; i < 2 * 4 * (kRounds + 1); ++i) {
            k << "F9 Enter Enter Enter Enter\n";
        }
        k << "Esc\n";
    }
    ~Game() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void restore() const {
        for (const auto& [path, bytes] : saved) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
    }
    // True when the last game ended normally (a market crash ends it early).
    bool endedNormally() const {
        std::ifstream in(drive / "STEUERNG.DAT", std::ios::binary);
        char counters[4] = {};
        in.read(counters, 4);
        return static_cast<uint8_t>(counters[2]) == 101;
    }
    Run play(int seed, const char* card) const {
        restore();
        return runProgram({"--headless", "--keys", keys.string(), "--seed", std::to_string(seed),
                           "--drive", "C=" + drive.string(), "--cwd", "C:\\", "HD", "C", card});
    }
};

// Argument 0: the EGA/VGA layout, 1: CGA.
void BM_HeadlessWholeGame(benchmark::State& state) {
    const char* card = state.range(0) == 0 ? "VGA" : "CGA";
    state.SetLabel(card);
    Game game;
    // The first seed whose game is not cut short by the market crash.
    int seed = 1;
    while (seed < 50 && !(game.play(seed, card).exitCode == 0 && game.endedNormally())) {
        ++seed;
    }
    long peak = 0;
    for (auto _ : state) {
        Run run = game.play(seed, card);
        if (run.exitCode != 0 || !game.endedNormally()) {
            state.SkipWithError("the game did not end normally");
            break;
        }
        state.SetIterationTime(run.cpuSeconds);
        peak = std::max(peak, run.peakKb);
    }
    state.counters["seed"] = seed;
    state.counters["peak_kB"] = static_cast<double>(peak);
}
BENCHMARK(BM_HeadlessWholeGame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
