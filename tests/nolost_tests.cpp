// Saves, bookings and installations under a failing disk, a killed process and a closed window:
// the files on disk are always a state the programs wrote whole, and the programs load them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gamedata/gamedata.h"
#include "install/install.h"
#include "platform/dosfs.h"
#include "platform/host.h"
#include "platform/textcon.h"
#include "portfolio/portfolio.h"
#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;

// ---- Drive folders and what they hold ----

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Every file and folder below a drive folder: relative path -> bytes ("<dir>" for a folder).
using Snapshot = std::map<std::string, std::string>;
const char* const kFolder = "<dir>";

Snapshot snapshot(const std::string& dir) {
    Snapshot s;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        std::string rel = fs::relative(e.path(), dir).generic_string();
        s[rel] = e.is_directory() ? std::string(kFolder) : slurp(e.path());
    }
    return s;
}

// A copy of a drive folder. The pictures and data files in its root, which the programs only
// read, are shared as hard links (the programs replace the files they write by renaming, and
// many copies are made); the game files and every folder below are copied.
std::string copyOf(const std::string& dir) {
    static const std::set<std::string> written = {"SPIELER.DAT", "STEUERNG.DAT", "AKTIEN-1.DAT"};
    std::string to = scenario::makeDriveDir(false);
    for (const auto& e : fs::directory_iterator(dir)) {
        const fs::path target = fs::path(to) / e.path().filename();
        const std::string name = e.path().filename().string();
        if (e.is_directory()) {
            fs::copy(e.path(), target, fs::copy_options::recursive);
        } else if (written.count(name) || name.ends_with(".$$$")) {
            fs::copy_file(e.path(), target);
        } else {
            fs::create_hard_link(e.path(), target);
        }
    }
    return to;
}

// Names of scratch files (NAME.$$$) a replaced file leaves while it is written.
std::vector<std::string> scratchFiles(const Snapshot& s) {
    std::vector<std::string> out;
    for (const auto& [path, bytes] : s) {
        if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".$$$") == 0) {
            out.push_back(path);
        }
    }
    return out;
}

// Every version a file may have: the file's contents in any of the given states; a file
// missing from one of them may also be missing.
struct Versions {
    std::map<std::string, std::set<std::string>> of;
    std::set<std::string> mayBeMissing;
    void add(const Snapshot& s) {
        for (const auto& [path, bytes] : s) {
            if (!of.count(path) && states > 0) {
                mayBeMissing.insert(path);
            }
            of[path].insert(bytes);
        }
        for (const auto& [path, v] : of) {
            if (!s.count(path)) {
                mayBeMissing.insert(path);
            }
        }
        ++states;
    }
    int states = 0;
};

// Each file of `now` is one of its versions, each file missing may be missing, and no scratch
// file is left. Returns the faults found, one line each.
std::string damage(const Versions& v, const Snapshot& now) {
    std::string out;
    for (const auto& [path, bytes] : now) {
        auto it = v.of.find(path);
        if (it == v.of.end()) {
            out += "new file " + path + " (" + std::to_string(bytes.size()) + " bytes)\n";
        } else if (!it->second.count(bytes)) {
            out += "damaged " + path + " (" + std::to_string(bytes.size()) + " bytes)\n";
        }
    }
    for (const auto& [path, versions] : v.of) {
        if (!now.count(path) && !v.mayBeMissing.count(path)) {
            out += "lost " + path + "\n";
        }
    }
    return out;
}

// ---- The programs' own loaders, in this process ----

struct Rejected {
    int code;
};
[[noreturn]] void throwOnExit(int code) {
    throw Rejected{code};
}

// Runs `body` with drive folder `dir` as drive C:; false when a loader ended the program.
bool loadsOnDrive(const std::string& dir, const std::function<void()>& body) {
    host::setExitHook(throwOnExit);
    dosfs::mapDrive('C', {dir});
    dosfs::setCurrentDrive('C');
    gameState = GameState{};
    gameState.programDrive = "C:";
    bool ok = true;
    try {
        body();
    } catch (const Rejected&) {
        ok = false;
    }
    dosfs::unmapDrive('C');
    host::setExitHook(nullptr);
    return ok;
}

// The game files load as the game start loads them (when a game exists).
bool gameLoads(const std::string& dir) {
    return loadsOnDrive(dir, [] {
        if (gamedata::loadControl() == dosfs::ioOk) {
            gamedata::loadPlayers();
            gamedata::loadShares();
        }
    });
}

// Every user file and share file below the drive loads: BENUTZER.DAT as one whole record,
// each *.DPT through the manager's own reader.
bool depotsLoad(const std::string& dir) {
    bool ok = true;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_directory()) {
            continue;
        }
        std::string rel = fs::relative(e.path(), dir).generic_string();
        std::string dosDir = "C:\\" + rel;
        for (char& c : dosDir) {
            c = c == '/' ? '\\' : c;
        }
        for (const auto& f : fs::directory_iterator(e.path())) {
            std::string name = f.path().filename().string();
            if (name == "BENUTZER.DAT") {
                ok = ok && fs::file_size(f.path()) == portfolio::userRecordSize;
            } else if (f.path().extension() == ".DPT") {
                ok = ok && loadsOnDrive(dir, [&] {
                         portfolio::setDepot(dosDir, "01.01.1990");
                         portfolio::readShareFile(name);
                     });
            }
        }
    }
    return ok;
}

// ---- Games ----

// A hard-disk installation without the program files themselves (RUN works from the build):
// the data and pictures the game and the manager read.
std::string dataDrive() {
    std::string dir = scenario::makeDriveDir(true);
    for (const char* exe : {"RUN.EXE", "INSTALL.EXE"}) {
        fs::remove(fs::path(dir) / exe);
    }
    return dir;
}

struct PlayerSetup {
    std::string name;
    double cash;
};
struct GameSetup {
    std::vector<PlayerSetup> players;
    uint8_t rounds;
};

// A hard-disk installation holding a game as a new game leaves it after the entry test.
std::string gameDrive(const GameSetup& setup) {
    std::string dir = dataDrive();
    EXPECT_TRUE(loadsOnDrive(dir, [&] {
        gameState.playerCount = static_cast<uint8_t>(setup.players.size());
        gameState.roundCount = setup.rounds;
        for (size_t i = 0; i < setup.players.size(); ++i) {
            gameState.players[i + 1].name = setup.players[i].name;
        }
        gamedata::createControlFile();
        gamedata::createPlayerFile();
        gamedata::loadStartShares();
        gamedata::saveShares();
        for (size_t i = 0; i < setup.players.size(); ++i) {
            PlayerRecord& p = gameState.players[i + 1];
            p.cash = setup.players[i].cash;
            p.startCapital = setup.players[i].cash;
            p.outOfPlay = 0;
        }
        gamedata::savePlayers();
        gamedata::saveControl();
    }));
    return dir;
}

const GameSetup kTwoPlayers = {{{"Anna", 20000.0}, {"Bernd", 20000.0}}, 30};

const char* const kResume = "\"1\" \"J\"\n";
// Done with one news item; the Enters take away any board its effects bring up.
const char* const kNext = "F9 Enter Enter Enter Enter\n";
const char* const kQuit = "Esc \"J\"\n";

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

std::vector<std::string> gameArgs(const std::string& dir, int seed,
                                  const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = extra;
    args.insert(args.end(), {"--seed", std::to_string(seed), "--drive", "C=" + dir, "--cwd", "C:\\",
                             "HD", "C", "VGA"});
    return args;
}

// The seed of a game of 100 rounds that ends in the market crash within 420 news items.
int crashSeed() {
    static int found = [] {
        const GameSetup setup = {kTwoPlayers.players, 100};
        std::string base = gameDrive(setup);
        for (int seed = 1; seed <= 60; ++seed) {
            std::string dir = copyOf(base);
            scenario::run("RUN", gameArgs(dir, seed), kResume + repeat(kNext, 420));
            int round = -1;
            loadsOnDrive(dir, [&] {
                gamedata::loadControl();
                round = gameState.currentRound;
            });
            if (round != 101) {
                return seed;
            }
        }
        return 0;
    }();
    return found;
}

// ---- Disk faults ----

const char* const kDiskFullLine = "Nicht gen\xC3\xBCgend Platz auf Diskette bzw. Festplatte";
const char* const kWriteProtectedLine = "Diskette/Festplatte schreibgesch\xC3\xBCtzt";

// One operation of a program on a prepared drive.
struct Operation {
    std::string what;
    std::string program;
    std::function<std::string()> prepare;  // a drive folder with the state before
    std::function<std::vector<std::string>(const std::string& dir)> args;
    std::string keys;
    // What the program shows or writes when a fault stopped it, beside the exit handler's
    // lines (looked for in its output and its text log).
    std::vector<std::string> faultLines;
    // Operations of several steps: key scripts that stop after each earlier step, whose
    // files are valid states too.
    std::vector<std::string> midway = {};
};

// Runs the operation with the disks failing after 0, 1, 2, ... changes, full or
// write-protected, until it runs through: every stopped run says so with the fault's line and
// leaves each file as it was before or as the operation leaves it, loading as before.
void expectNoDamageAtAnyFault(const Operation& op) {
    const std::string before = op.prepare();
    const Snapshot beforeState = snapshot(before);
    const std::string clean = copyOf(before);
    scenario::Result ok = scenario::run(op.program, op.args(clean), op.keys);
    ASSERT_EQ(ok.exitCode, 0) << op.what << ok.err;
    const Snapshot afterState = snapshot(clean);
    ASSERT_TRUE(afterState != beforeState) << op.what << ": the operation writes nothing";
    Versions versions;
    versions.add(beforeState);
    versions.add(afterState);
    for (const std::string& keys : op.midway) {
        const std::string dir = copyOf(before);
        scenario::run(op.program, op.args(dir), keys);
        versions.add(snapshot(dir));
    }
    for (int code : {101, 150}) {
        const std::string line = code == 101 ? kDiskFullLine : kWriteProtectedLine;
        int n = 0;
        for (;; ++n) {
            ASSERT_LT(n, 400) << op.what << ": the fault never stops striking";
            std::string dir = copyOf(before);
            std::vector<std::string> args = op.args(dir);
            args.insert(args.begin(),
                        {"--write-fault", std::to_string(n) + "=" + std::to_string(code)});
            scenario::Result r = scenario::run(op.program, args, op.keys);
            const Snapshot now = snapshot(dir);
            bool stopped = r.out.find(line) != std::string::npos;
            for (const std::string& l : op.faultLines) {
                stopped = stopped || r.out.find(l) != std::string::npos ||
                          r.textlog.find(l) != std::string::npos;
            }
            const std::string where =
                op.what + " with fault " + std::to_string(n) + "=" + std::to_string(code) + ": ";
            EXPECT_EQ(damage(versions, now), "") << where << r.out;
            EXPECT_EQ(scratchFiles(now), std::vector<std::string>{}) << where;
            EXPECT_TRUE(gameLoads(dir)) << where;
            EXPECT_TRUE(depotsLoad(dir)) << where;
            if (!stopped) {
                EXPECT_EQ(r.exitCode, 0) << where << r.err;
                EXPECT_TRUE(now == afterState) << where << "ran through, yet not as without fault";
                EXPECT_EQ(r.out.find(code == 101 ? kWriteProtectedLine : kDiskFullLine),
                          std::string::npos)
                    << where << r.out;
                break;
            }
        }
        EXPECT_GT(n, 0) << op.what << ": the first change already ran through";
    }
}

Operation gameOperation(const std::string& what, const GameSetup& setup, int seed,
                        const std::string& keys, const std::vector<std::string>& midway = {}) {
    return {what,
            "RUN",
            [setup] { return gameDrive(setup); },
            [seed](const std::string& dir) { return gameArgs(dir, seed); },
            keys,
            {},
            midway};
}

// A new game over a saved one: "N" deletes the old game, the player data entry writes the
// new game's files, the entry test saves the players, closing the window at the first news
// saves the game.
const std::string kNewGameSteps[] = {
    "\"1\" \"N\"",
    " \"2\" Enter \"Anna\" Enter \"Bernhard\" Enter \"5\" Enter",
    " \"n\" \"N\" Enter",
    " close",
};
std::vector<std::string> newGamePrefixes() {
    std::vector<std::string> out;
    std::string keys;
    for (const std::string& step : kNewGameSteps) {
        keys += step;
        out.push_back(keys);
    }
    return out;
}

TEST(DiskFault, GameSaves) {
    const Operation ops[] = {
        gameOperation("quit with J", kTwoPlayers, 7, kResume + repeat(kNext, 3) + kQuit + "Esc"),
        gameOperation("normal end", {kTwoPlayers.players, 0}, 7,
                      kResume + repeat(kNext, 4) + "Esc"),
        gameOperation("closed window", kTwoPlayers, 7, kResume + repeat(kNext, 2) + "close"),
        // A new game over a saved one: its files, the entry test's save, the first save.
        gameOperation("new game", kTwoPlayers, 7, newGamePrefixes().back(), newGamePrefixes()),
        gameOperation("new game over a game of one", {{{"Anna", 20000.0}}, 30}, 7,
                      newGamePrefixes().back(), newGamePrefixes()),
    };
    for (const Operation& op : ops) {
        expectNoDamageAtAnyFault(op);
    }
}

TEST(DiskFault, GameSaveAtTheCrash) {
    const int seed = crashSeed();
    ASSERT_NE(seed, 0) << "no crash in 60 games";
    expectNoDamageAtAnyFault(gameOperation("crash", {kTwoPlayers.players, 100}, seed,
                                           kResume + repeat(kNext, 420) + "Esc"));
}

// ---- Depots ----

const char* const kManager = "wait:100 \"2\" \"05.03.1990\" Enter\n";
// Depot menu, "Verzeichnis wählen" C:\DEPOT1; the Aktien menu is next to the right.
const char* const kChooseDepot = "Right Enter \"c:\\depot1\" Enter Right\n";
// From any item of the Aktien menu: the Ende menu, leave the manager, leave the program.
const char* const kLeave = "Right Right Enter wait:100 Esc\n";
const char* const kPassword = "\"geheim\" Enter ";

// The Aktien menu's bookings, each from its first item (where the menu stands after each).
const char* const kBuyMore =
    "Enter \"geheim\" Enter Enter \"03.03.1990\" Down \"50\" Down \"60\" F7 "
    "Down Down Down Enter\n";
const char* const kBuyNew =
    "Enter \"geheim\" Enter Down Down Enter \"GAMMA\" Down \"04.03.1990\" "
    "Down \"10\" Down \"40\" F7 Down Down Down Down Enter\n";
const char* const kSell = "Down Enter \"geheim\" Enter Enter \"50\" F7 Down Down Enter\n";
const char* const kPrices = "Down Down Enter \"geheim\" Enter \"70\" F7 \"35\" F7\n";
const char* const kDividend =
    "Down Down Down Enter \"geheim\" Enter Enter \"12.50\" F7 Down Down Enter\n";

// A depot C:\DEPOT1 of Max Muster (password "geheim") with 100 ALPHA AG and 20 BETA.
std::string depotDrive() {
    static const std::string made = [] {
        std::string dir = dataDrive();
        const std::string keys = std::string(kManager) +
                                 "Right Down Down Enter \"c:\\depot1\" Enter\n"
                                 "\"Max Muster\" Down \"Hauptstr. 1\" Down \"1000 Berlin\" Down "
                                 "\"geheim\" F7\n"
                                 "Right Enter \"geheim\" Enter\n"
                                 "Enter \"ALPHA AG\" Down \"01.03.1990\" Down \"100\" Down \"50\" "
                                 "Down \"90\" Down \"45\" F7\n"
                                 "Down Enter \"BETA\" Down \"02.03.1990\" Down \"20\" Down \"30\" "
                                 "Down Down \"35\" F7\n"
                                 "Down Down Down Enter\n" +
                                 kLeave;
        scenario::Result r = scenario::runGame(dir, {"HD", "C", "VGA"}, keys);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::exists(fs::path(dir) / "DEPOT1" / "BETA.DPT"));
        return dir;
    }();
    return copyOf(made);
}

std::vector<std::string> runArgs(const std::string& dir) {
    return {"--drive", "C=" + dir, "--cwd", "C:\\", "HD", "C", "VGA"};
}

Operation managerOperation(const std::string& what, const std::string& keys,
                           std::function<std::string()> prepare = depotDrive) {
    return {what, "RUN", std::move(prepare), runArgs, keys, {}};
}

TEST(DiskFault, ManagerBookings) {
    const std::string inDepot = std::string(kManager) + kChooseDepot;
    const Operation ops[] = {
        managerOperation("purchase", inDepot + kBuyMore + kLeave),
        managerOperation("purchase of a new share", inDepot + kBuyNew + kLeave),
        managerOperation("sale", inDepot + kSell + kLeave),
        managerOperation("dividend", inDepot + kDividend + kLeave),
        managerOperation("current prices", inDepot + kPrices + kLeave),
        // A directory that cannot be made is reported in the error window.
        {"new depot",
         "RUN",
         depotDrive,
         runArgs,
         std::string(kManager) +
             "Right Down Down Enter \"c:\\depot2\" Enter \"Eva\" Down Down Down "
             "\"pw\" F7 Right Right Right Enter wait:100 Esc\n",
         {"FEHLER"}},
    };
    for (const Operation& op : ops) {
        expectNoDamageAtAnyFault(op);
    }
}

// ---- Installations ----

// Small distribution disks A1 (program disk) and A2 (EGA/VGA disk) and a hard disk C, side by
// side in one folder; RUN.EXE takes two full copy blocks and a short one.
std::string installDrives(bool installed) {
    std::string root = scenario::makeDriveDir(false);
    std::string run(140000, 'R');
    for (size_t i = 0; i < run.size(); ++i) {
        run[i] = static_cast<char>(i * 7);
    }
    spit(fs::path(root) / "A1" / "RUN.EXE", run);
    spit(fs::path(root) / "A1" / "INSTALL.EXE", "installer");
    spit(fs::path(root) / "A1" / "MELDUNG.TXT", "news");
    spit(fs::path(root) / "A1" / "MENU.CGA", "cga menu");
    spit(fs::path(root) / "A2" / "MENU.EGA", "ega menu");
    spit(fs::path(root) / "A2" / "A.PIC", "picture");
    spit(fs::path(root) / "A2" / "MELDUNG.TXT", "news");
    fs::create_directories(fs::path(root) / "C");
    if (installed) {
        // An earlier installation with a saved game, and the batch file of a floppy start.
        for (const char* name : {"RUN.EXE", "MELDUNG.TXT", "MENU.EGA", "A.PIC", "KW.BAT"}) {
            spit(fs::path(root) / "C" / "WIRBEL" / name, std::string("old ") + name);
        }
        spit(fs::path(root) / "C" / "WIRBEL" / "SPIELER.DAT", std::string(1452, 's'));
        spit(fs::path(root) / "A1" / "KW.BAT", "old batch");
    }
    return root;
}

std::vector<std::string> installArgs(const std::string& root) {
    return {"--drive", "A=" + root + "/A1," + root + "/A2", "--drive", "C=" + root + "/C", "--cwd",
            "A:\\"};
}

const char* const kIncomplete = "Installation NICHT vollst\xC3\xA4ndig";
const char* const kPathRefused = "Pfad existiert schon, oder falscher Pfadname";

TEST(DiskFault, Installation) {
    const Operation ops[] = {
        // VGA onto the hard disk: the program disk's two files, then the EGA/VGA disk.
        {"hard-disk installation",
         "INSTALL",
         [] { return installDrives(false); },
         installArgs,
         "wait:2500 \"4\" \"j\" Enter \"j\" disk:A Enter",
         {kIncomplete, kPathRefused}},
        // Without a hard disk only KW.BAT is written, over the one on the program disk.
        {"batch file on the program disk",
         "INSTALL",
         [] { return installDrives(true); },
         installArgs,
         "wait:2500 \"1\" \"n\" \"j\"",
         {}},
    };
    for (const Operation& op : ops) {
        expectNoDamageAtAnyFault(op);
    }
}

// The launcher's refresh of an installed game copies every file over the old one: at every
// fault each file is the old one or the new one, and the saved game stays.
TEST(DiskFault, RefreshOfAnInstallation) {
    const std::string base = installDrives(true);
    auto refresh = [](const std::string& root, int64_t fault, int code) {
        dosfs::mapDrive('A', {root + "/A1"});
        dosfs::mapDrive('B', {root + "/A2"});
        dosfs::mapDrive('C', {root + "/C"});
        textcon::reset();
        dosfs::setWriteFault(fault, code);
        int rc = install::installQuietly('A', 'B', 4, "C:\\WIRBEL");
        dosfs::resetFaults();
        dosfs::unmapAll();
        return rc;
    };
    const std::string clean = copyOf(base);
    ASSERT_EQ(refresh(clean, -1, 0), dosfs::ioOk);
    Versions versions;
    versions.add(snapshot(base));
    versions.add(snapshot(clean));
    ASSERT_NE(slurp(fs::path(clean) / "C" / "WIRBEL" / "RUN.EXE"), "old RUN.EXE");
    for (int code : {101, 150}) {
        for (int n = 0;; ++n) {
            ASSERT_LT(n, 400);
            const std::string dir = copyOf(base);
            const size_t failedBefore = install::notCopied().size();
            const int rc = refresh(dir, n, code);
            const Snapshot now = snapshot(dir);
            const std::string where = "fault " + std::to_string(n) + "=" + std::to_string(code);
            EXPECT_EQ(damage(versions, now), "") << where;
            EXPECT_EQ(scratchFiles(now), std::vector<std::string>{}) << where;
            EXPECT_EQ(slurp(fs::path(dir) / "C" / "WIRBEL" / "SPIELER.DAT"),
                      std::string(1452, 's'));
            if (rc == dosfs::ioOk && install::notCopied().size() == failedBefore) {
                EXPECT_TRUE(now == snapshot(clean)) << where;
                break;
            }
        }
    }
}

// ---- Printing ----

// Starts build/bin/<program> headless with `args` in a child process whose files cannot grow
// beyond `fileLimit` bytes (0: no limit): a write beyond it fails as on a full disk. Output goes
// to the files `out` and `err`. Returns the child's process id.
pid_t spawn(const std::string& program, const std::vector<std::string>& args,
            const std::string& out, const std::string& err, rlim_t fileLimit = 0) {
    std::vector<std::string> argv = {std::string(KW_BIN_DIR) + "/" + program, "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = ::fork();
    if (pid == 0) {
        if (fileLimit > 0) {
            struct rlimit limit {
                fileLimit, fileLimit
            };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);  // the failing write answers EFBIG instead
        }
        int in = ::open("/dev/null", O_RDONLY);
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        std::vector<char*> cargv;
        for (std::string& a : argv) {
            cargv.push_back(a.data());
        }
        cargv.push_back(nullptr);
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The share list printed into a spool file on a disk that fills up after its first 100
// bytes: the program neither crashes nor stops; the depot stays as it was; the spool holds
// the start of the list.
TEST(DiskFault, PrintingOntoAFullDisk) {
    const std::string dir = depotDrive();
    const Snapshot before = snapshot(dir);
    const std::string work = scenario::makeDriveDir(false);
    const rlim_t limit = 8 << 20;
    const std::string spool = work + "/LPT1.PRN";
    spit(spool, std::string(limit - 100, 'x'));
    std::ofstream(work + "/keys.txt")
        << kManager << kChooseDepot << "Right Enter " << kPassword << "wait:1000 shot:printed\n"
        << "Right Enter wait:100 Esc\n";
    std::vector<std::string> args = {"--keys", work + "/keys.txt", "--shots",
                                     work,     "--printer",        spool};
    for (const std::string& a : runArgs(dir)) {
        args.push_back(a);
    }
    const int code = waitFor(spawn("RUN", args, work + "/out", work + "/err", limit));
    EXPECT_EQ(code, 0) << slurp(work + "/err");
    EXPECT_TRUE(snapshot(dir) == before);
    const std::string printed = slurp(spool).substr(limit - 100);
    EXPECT_EQ(printed.size(), 100u);
    EXPECT_EQ(printed.substr(0, 10), "----------") << printed;
    const std::string screen = slurp(work + "/printed.txt");
    EXPECT_EQ(screen.find("FEHLER"), std::string::npos) << screen;
}

// ---- Killed processes ----

// A session of `program` that saves or books many times. Its valid states are those its key
// scripts `prefixes` leave when they run to their end; killed at any moment, it must leave
// each file as one of them.
struct Session {
    std::string what;
    std::function<std::string()> prepare;
    std::vector<std::string> prefixes;  // the last one is the whole session
    // A short run after a kill, which must work on whatever the kill left and replace any
    // scratch file of the files it writes.
    std::string nextRun;
};

void expectKillsLoseNothing(const Session& session, int kills, uint32_t seed) {
    const std::string before = session.prepare();
    Versions versions;
    versions.add(snapshot(before));
    for (const std::string& keys : session.prefixes) {
        const std::string dir = copyOf(before);
        scenario::Result r = scenario::run("RUN", runArgs(dir), keys);
        ASSERT_EQ(r.exitCode, 0) << session.what << r.err;
        versions.add(snapshot(dir));
    }
    const std::string work = scenario::makeDriveDir(false);
    const std::string keysFile = work + "/keys.txt";
    std::ofstream(keysFile) << session.prefixes.back();
    auto start = [&](const std::string& dir) {
        std::vector<std::string> args = {"--keys", keysFile};
        for (const std::string& a : runArgs(dir)) {
            args.push_back(a);
        }
        return spawn("RUN", args, "/dev/null", "/dev/null");
    };
    // The length of a whole session sets the range of the delays.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(waitFor(start(copyOf(before))), 0);
    const double whole =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> exponent(std::log(5e-6), std::log(whole * 1.1));
    int leftScratch = 0;
    int interrupted = 0;
    for (int k = 0; k < kills; ++k) {
        const std::string dir = copyOf(before);
        const double delay = std::exp(exponent(random));
        const pid_t pid = start(dir);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        ::kill(pid, SIGKILL);
        interrupted += waitFor(pid) == 128 + SIGKILL;
        Snapshot now = snapshot(dir);
        const std::vector<std::string> scratch = scratchFiles(now);
        for (const std::string& f : scratch) {
            now.erase(f);  // a kill may leave one; what it does to the next run is checked below
        }
        const std::string where = session.what + ", kill " + std::to_string(k) + " after " +
                                  std::to_string(delay * 1000) + " ms: ";
        EXPECT_EQ(damage(versions, now), "") << where;
        EXPECT_TRUE(gameLoads(dir)) << where;
        EXPECT_TRUE(depotsLoad(dir)) << where;
        if (!scratch.empty() && leftScratch++ < 10) {
            scenario::Result next = scenario::run("RUN", runArgs(dir), session.nextRun);
            EXPECT_EQ(next.exitCode, 0) << where << next.err;
            for (const std::string& f : scratchFiles(snapshot(dir))) {
                EXPECT_EQ(std::count(scratch.begin(), scratch.end(), f), 1)
                    << where << "the next run left a scratch file of its own: " << f;
            }
        }
    }
    std::cout << session.what << ": a whole session takes " << whole * 1000 << " ms, "
              << interrupted << " of " << kills << " runs killed before their end, " << leftScratch
              << " left a scratch file\n";
    EXPECT_GT(interrupted, kills / 2);
}

std::vector<std::string> prefixesOf(const std::string& head, const std::vector<std::string>& steps,
                                    const std::string& tail) {
    std::vector<std::string> out;
    std::string keys = head;
    for (const std::string& step : steps) {
        keys += step;
        out.push_back(keys + tail);
    }
    return out;
}

TEST(Kill, GameSessionWithSaves) {
    // Resume, two news items, quit with "J"; again and again.
    std::vector<std::string> cycles(14, kResume + repeat(kNext, 2) + kQuit);
    expectKillsLoseNothing(
        {"game", [] { return gameDrive(kTwoPlayers); }, prefixesOf("", cycles, "Esc"),
         kResume + std::string(kNext) + kQuit + "Esc"},
        200, 1);
}

TEST(Kill, ManagerSessionWithBookings) {
    std::vector<std::string> bookings;
    for (int i = 0; i < 8; ++i) {
        bookings.insert(bookings.end(), {kPrices, kBuyMore, kDividend});
    }
    bookings.push_back(kSell);
    const std::string inDepot = std::string(kManager) + kChooseDepot;
    expectKillsLoseNothing(
        {"manager", depotDrive, prefixesOf(inDepot, bookings, kLeave), inDepot + kPrices + kLeave},
        200, 2);
}

}  // namespace
