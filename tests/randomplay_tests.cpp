// Random play: long seeded random key scripts drive the real programs headless through the game,
// the trading screen, the manager and the information pages, and the installer. A run fails on a
// crash, a sanitizer report, a fatal error caused by keys, or time running away.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;

// Keys the screens act on, with a weight each: digits and J/N for the questions, the turn and
// trading keys, cursor and editing keys, and a few letters.
struct WeightedKey {
    const char* token;
    int weight;
};
const WeightedKey kKeys[] = {
    {"Enter", 12}, {"Esc", 6},   {"F1", 3},        {"F2", 3},          {"F9", 4},      {"F10", 5},
    {"F3", 1},     {"F7", 3},    {"Up", 5},        {"Down", 5},        {"Left", 5},    {"Right", 5},
    {"PgUp", 2},   {"PgDn", 2},  {"Backspace", 2}, {"Del", 1},         {"Ins", 1},     {"Tab", 1},
    {"\"1\"", 4},  {"\"2\"", 4}, {"\"3\"", 2},     {"\"4\"", 2},       {"\"5\"", 2},   {"\"0\"", 2},
    {"\"9\"", 1},  {"\"j\"", 4}, {"\"n\"", 4},     {"\"J\"", 1},       {"\"a\"", 1},   {"\"e\"", 1},
    {"\"x\"", 1},  {"\".\"", 1}, {"\"-\"", 1},     {"\"c:\\\\d\"", 1}, {"Ctrl+F1", 1}, {"\"A\"", 1},
    {"\"B\"", 1},  {"\"I\"", 1}, {"Shift+F1", 1},
};

// A seeded script of `count` random keys, each after a random wait, with the depot's password
// typed now and then so that the manager's protected entries open.
std::string randomKeys(uint32_t seed, int count) {
    std::mt19937 rng(seed);
    int total = 0;
    for (const WeightedKey& k : kKeys) {
        total += k.weight;
    }
    std::string script;
    for (int i = 0; i < count; ++i) {
        uint32_t r = rng() % 100;
        if (r < 15) {
            script += "wait:" + std::to_string(200 + rng() % 12000) + " ";
        } else if (r < 17) {
            script += "\"pw\" Enter ";
        }
        int pick = static_cast<int>(rng() % static_cast<uint32_t>(total));
        for (const WeightedKey& k : kKeys) {
            pick -= k.weight;
            if (pick < 0) {
                script += std::string(k.token) + " ";
                break;
            }
        }
        if (i % 12 == 11) {
            script += "\n";
        }
    }
    return script;
}

// Beginnings that bring random play to each part of the program quickly.
const std::string kNewGame =
    "wait:3000 \"1\" wait:500 \"2\" Enter \"Anna\" Enter \"Bernd\" Enter \"3\" Enter \"n\" "
    "\"j\" wait:200 \"1\" wait:21000 \"2\" wait:21000 Enter Enter wait:3000 ";
const std::string kTradingStart = kNewGame + "F10 wait:2000 ";
const std::string kManager =
    "wait:3000 \"2\" Enter Right Down Down Enter \"c:\\d\" Enter \"Max\" Down Down Down \"pw\" "
    "F7 ";

struct PlayRun {
    const char* name;
    const char* card;
    std::string start;
    uint32_t seed;
};

void expectClean(const scenario::Result& r, const std::string& what) {
    // 0: the program ended; 3: the script was used up while the program waited for a key.
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 3) << what << " exit " << r.exitCode << "\n"
                                                    << r.err.substr(0, 4000);
    for (const char* report :
         {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"}) {
        EXPECT_EQ(r.err.find(report), std::string::npos) << what << "\n" << r.err.substr(0, 6000);
    }
    // The exit handler's lines: no key may bring the program to a fatal file error on a
    // healthy disk.
    for (const char* fatal :
         {"Nicht genügend Platz", "schreibgeschützt", "Unbekannte Fehlernummer"}) {
        EXPECT_EQ(r.out.find(fatal), std::string::npos) << what << "\n" << r.out;
    }
}

// More seeds for a long session: KW_RANDOM_PLAY_SEEDS=N runs N seeds per beginning.
int seedsPerStart() {
    const char* n = std::getenv("KW_RANDOM_PLAY_SEEDS");
    return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : 1;
}

class RandomPlay : public ::testing::TestWithParam<PlayRun> {};

// A random Esc soon ends the program at its main menu, so each run is several starts of the
// program on the same drive (saved games and depots stay), each with keys of its own.
void playSegments(const std::string& what, const std::string& drive, const char* card,
                  const std::string& start, uint32_t seed) {
    for (int segment = 0; segment < 8; ++segment) {
        std::string script = start + "\n" + randomKeys(seed * 31u + segment, 300);
        scenario::Result r = scenario::runGame(drive, {"HD", "C", card}, script);
        expectClean(
            r, what + " seed " + std::to_string(seed) + " start " + std::to_string(segment + 1));
        if (std::getenv("KW_RANDOM_PLAY_VERBOSE") != nullptr) {
            // Where the run went: its exit code and how many texts it put on the screen.
            std::printf("%s start %d: exit %d, %zu screen texts\n", what.c_str(), segment + 1,
                        r.exitCode, scenario::grepLines(r.textlog, "").size());
        }
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

TEST_P(RandomPlay, EndsCleanly) {
    const PlayRun& run = GetParam();
    for (int s = 0; s < seedsPerStart(); ++s) {
        uint32_t seed = run.seed + static_cast<uint32_t>(s) * 7919u;
        playSegments(std::string(run.name) + " " + run.card, scenario::makeDriveDir(true), run.card,
                     run.start, seed);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RandomPlay,
                         ::testing::Values(PlayRun{"menu", "VGA", "", 11},
                                           PlayRun{"menu", "CGA", "", 12},
                                           PlayRun{"game", "VGA", kNewGame, 21},
                                           PlayRun{"game", "CGA", kNewGame, 22},
                                           PlayRun{"game", "HGC", kNewGame, 23},
                                           PlayRun{"trading", "VGA", kTradingStart, 31},
                                           PlayRun{"trading", "CGA", kTradingStart, 32},
                                           PlayRun{"manager", "VGA", kManager, 41},
                                           PlayRun{"manager", "CGA", kManager, 42}),
                         [](const ::testing::TestParamInfo<PlayRun>& info) {
                             return std::string(info.param.name) + "_" + info.param.card;
                         });

// The installer from the build's disks onto an empty hard disk.
TEST(RandomPlayInstall, EndsCleanly) {
    for (uint32_t seed : {51u, 52u, 53u}) {
        std::string disk1 = std::string(KW_DIST_DIR) + "/disk1";
        std::string disk2 = std::string(KW_DIST_DIR) + "/disk2";
        std::string c = scenario::makeDriveDir(false);
        std::string script = "wait:2500 " + randomKeys(seed, 400);
        scenario::Result r = scenario::run(
            "INSTALL",
            {"--drive", "A=" + disk1 + "," + disk2, "--drive", "C=" + c, "--cwd", "A:\\"}, script);
        expectClean(r, "install seed " + std::to_string(seed));
    }
}

}  // namespace
