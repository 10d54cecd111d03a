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
#include <tuple>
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
        // The empty mark of a save putting its files in place holds no data; it stays only on
        // a disk that refused its removal, and the next load or save takes it away.
        if (rel == "SICHERN.$$$") {
            continue;
        }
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
    static const std::string base = [] {
        std::string dir = scenario::makeDriveDir(true);
        for (const char* exe : {"RUN.EXE", "INSTALL.EXE"}) {
            fs::remove(fs::path(dir) / exe);
        }
        return dir;
    }();
    return copyOf(base);
}

struct GameSetup {
    std::vector<scenario::GamePlayer> players;
    uint8_t rounds;
    std::function<void()> edit = nullptr;  // changes the shares and players before they are saved
};

// A hard-disk installation holding a game as a new game leaves it after the entry test.
std::string gameDrive(const GameSetup& setup) {
    std::string dir = dataDrive();
    scenario::writeGame(dir, {setup.players, setup.rounds}, setup.edit);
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
    // The three game files change together: all as before or all as after.
    bool wholeGame = false;
};

// The game files of a state, as one text.
std::string gameFilesOf(const Snapshot& s) {
    std::string out;
    for (const char* name : {"SPIELER.DAT", "STEUERNG.DAT", "AKTIEN-1.DAT"}) {
        auto it = s.find(name);
        out += it == s.end() ? std::string("-") : it->second;
        out += '|';
    }
    return out;
}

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
            if (op.wholeGame) {
                EXPECT_TRUE(gameFilesOf(now) == gameFilesOf(beforeState) ||
                            gameFilesOf(now) == gameFilesOf(afterState))
                    << where << "the game files are of different saves";
            }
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
            midway,
            midway.empty()};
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
    // The three game files of each state: a kill between their renames mixes two saves.
    std::set<std::string> wholeGames = {gameFilesOf(snapshot(before))};
    int mixed = 0;
    for (const std::string& keys : session.prefixes) {
        const std::string dir = copyOf(before);
        scenario::Result r = scenario::run("RUN", runArgs(dir), keys);
        ASSERT_EQ(r.exitCode, 0) << session.what << r.err;
        versions.add(snapshot(dir));
        wholeGames.insert(gameFilesOf(snapshot(dir)));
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
        // Loading comes first: it finishes a save that the kill cut off between its renames.
        const bool loads = gameLoads(dir);
        Snapshot now = snapshot(dir);
        const std::vector<std::string> scratch = scratchFiles(now);
        for (const std::string& f : scratch) {
            now.erase(f);  // a kill may leave one; what it does to the next run is checked below
        }
        const std::string where = session.what + ", kill " + std::to_string(k) + " after " +
                                  std::to_string(delay * 1000) + " ms: ";
        EXPECT_EQ(damage(versions, now), "") << where;
        mixed += !wholeGames.count(gameFilesOf(now));
        EXPECT_TRUE(loads) << where;
        EXPECT_TRUE(depotsLoad(dir)) << where;
        if (!scratch.empty() && leftScratch++ < 10) {
            scenario::Result next = scenario::run("RUN", runArgs(dir), session.nextRun);
            EXPECT_TRUE(next.exitCode == 0 || next.exitCode == 3) << where << next.err;
            EXPECT_TRUE(gameLoads(dir) && depotsLoad(dir)) << where << "after the next run";
            for (const std::string& f : scratchFiles(snapshot(dir))) {
                EXPECT_EQ(std::count(scratch.begin(), scratch.end(), f), 1)
                    << where << "the next run left a scratch file of its own: " << f;
            }
        }
    }
    std::cout << session.what << ": a whole session takes " << whole * 1000 << " ms, "
              << interrupted << " of " << kills << " runs killed before their end, " << leftScratch
              << " left a scratch file, " << mixed << " left game files of two saves\n";
    EXPECT_GT(interrupted, kills / 2);
    EXPECT_EQ(mixed, 0) << "game files of two saves after loading";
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
         kResume + std::string(kQuit) + "wait:100 Esc"},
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

// ---- Signals ----

// Whether the process has its own handlers of SIGTERM, SIGHUP and SIGINT in place.
bool catchesCloseSignals(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    const unsigned long long wanted =
        (1ull << (SIGTERM - 1)) | (1ull << (SIGHUP - 1)) | (1ull << (SIGINT - 1));
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("SigCgt:")) {
            return (std::stoull(line.substr(7), nullptr, 16) & wanted) == wanted;
        }
    }
    return false;
}

// A test started in the background of a script inherits SIGINT ignored (and SIGHUP under
// nohup), which RUN rightly keeps: the signal tests give their programs the default.
void defaultCloseSignals() {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        ::signal(sig, SIG_DFL);
    }
}

// A game session that saves with "J" again and again gets, at a random moment, a burst of
// SIGTERM, SIGHUP and SIGINT from another process, the later ones while the first one's save is
// being written: the program ends in order (exit code 0) and leaves the game as "J" leaves it at
// some news item of the session, or as closing at the board of an item leaves it, or as it was;
// all three files of one save.
TEST(Signals, BurstsAtAnyMomentEndAGameWithAWholeSave) {
    defaultCloseSignals();
    const std::string before = gameDrive(kTwoPlayers);
    Versions versions;
    versions.add(snapshot(before));
    std::set<std::string> wholeGames = {gameFilesOf(snapshot(before))};
    std::string played;
    for (int cycle = 0; cycle < 6; ++cycle) {
        for (int item = 0; item < 3; ++item) {
            // "J" at the item, and a close at a board after it (the turn's last item leaves a
            // state of its own there: the item done, the next player not yet begun).
            const std::string to = played + kResume + repeat(kNext, item);
            for (const std::string& keys : {to + kQuit + "Esc", to + "F9 wait:500 close"}) {
                const std::string dir = copyOf(before);
                scenario::Result r = scenario::run("RUN", runArgs(dir), keys);
                ASSERT_EQ(r.exitCode, 0) << r.err;
                versions.add(snapshot(dir));
                wholeGames.insert(gameFilesOf(snapshot(dir)));
            }
        }
        played += kResume + repeat(kNext, 2) + kQuit;
    }
    const std::string work = scenario::makeDriveDir(false);
    const std::string keysFile = work + "/keys.txt";
    std::ofstream(keysFile) << played + "Esc";
    auto start = [&](const std::string& dir) {
        std::vector<std::string> args = {"--keys", keysFile};
        for (const std::string& a : runArgs(dir)) {
            args.push_back(a);
        }
        const pid_t pid = spawn("RUN", args, "/dev/null", work + "/err");
        for (int i = 0; i < 10000 && !catchesCloseSignals(pid); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return pid;
    };
    const std::string ended = copyOf(before);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(waitFor(start(ended)), 0);
    const double whole =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const Snapshot endState = snapshot(ended);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> delays(0, whole);
    const int signals[] = {SIGTERM, SIGHUP, SIGINT};
    // Bursts until 60 of them came before the session's end (a busy machine makes a session
    // take longer than the one measured), at most 400.
    const int wanted = 60;
    int interrupted = 0;
    int runs = 0;
    for (int k = 0; interrupted < wanted && k < 400; ++k, ++runs) {
        const std::string dir = copyOf(before);
        const double delay = delays(random);
        const pid_t pid = start(dir);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        for (int j = 0; j < 12; ++j) {
            ::kill(pid, signals[(k + j) % 3]);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        const int code = waitFor(pid);
        const Snapshot now = snapshot(dir);
        const std::string where =
            "burst " + std::to_string(k) + " after " + std::to_string(delay * 1000) + " ms: ";
        EXPECT_EQ(code, 0) << where << slurp(work + "/err");
        EXPECT_EQ(damage(versions, now), "") << where;
        EXPECT_EQ(scratchFiles(now), std::vector<std::string>{}) << where;
        EXPECT_TRUE(wholeGames.count(gameFilesOf(now))) << where << "game files of two saves";
        EXPECT_TRUE(gameLoads(dir)) << where;
        interrupted += now != endState;
    }
    std::cout << "a whole session takes " << whole * 1000 << " ms; " << interrupted << " of "
              << runs << " bursts ended it early\n";
    EXPECT_GE(interrupted, wanted);
}

using scenario::processEnded;
using scenario::waitAtMost;

// A printer command that takes no input and never ends holds the manager at the end of its
// printout. Each signal that counts as a close ends RUN in order, and the command with it; a RUN
// killed outright takes the command along too. The depot stays as it was.
TEST(Signals, APrinterCommandDoesNotOutliveTheProgram) {
    defaultCloseSignals();
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGKILL}) {
        const std::string what = std::string("signal ") + strsignal(sig) + ": ";
        const std::string dir = depotDrive();
        const Snapshot before = snapshot(dir);
        const std::string work = scenario::makeDriveDir(false);
        const std::string pidFile = work + "/command.pid";
        std::ofstream(work + "/keys.txt") << kManager << kChooseDepot << "Right Enter " << kPassword
                                          << "wait:1000 Right Enter wait:100 Esc\n";
        std::vector<std::string> args = {"--keys", work + "/keys.txt", "--printer",
                                         "|echo $$ > '" + pidFile + "'; exec sleep 300"};
        for (const std::string& a : runArgs(dir)) {
            args.push_back(a);
        }
        const pid_t pid = spawn("RUN", args, work + "/out", work + "/err");
        pid_t printing = 0;
        for (int i = 0; i < 2000 && printing == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::ifstream(pidFile) >> printing;
        }
        ASSERT_NE(printing, 0) << what << "the printout never started its command";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(pid, sig);
        EXPECT_EQ(waitAtMost(pid, 20), sig == SIGKILL ? 128 + SIGKILL : 0)
            << what << slurp(work + "/err");
        bool ended = false;
        for (int i = 0; i < 1000 && !ended; ++i) {
            ended = processEnded(printing);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(ended) << what << "the printer command outlived RUN";
        if (!ended) {
            ::kill(printing, SIGKILL);
        }
        EXPECT_TRUE(snapshot(dir) == before) << what;
    }
}

// ---- Power loss ----

// The file-system calls of a program run as strace logs them (-y: each descriptor with its path).
struct Traced {
    bool traced = false;  // strace could run the program
    int exitCode = -1;
    std::vector<std::string> calls;
};

Traced runTraced(const std::string& program, const std::vector<std::string>& args,
                 const std::string& keys) {
    Traced t;
    const std::string work = scenario::makeDriveDir(false);
    const std::string log = work + "/trace.log";
    spit(work + "/keys.txt", keys);
    std::vector<std::string> argv = {
        "strace",
        "-f",
        "-qq",
        "-y",
        "-o",
        log,
        "-e",
        "trace=write,fsync,fdatasync,rename,renameat,renameat2,mkdir,mkdirat",
        std::string(KW_BIN_DIR) + "/" + program,
        "--headless",
        "--keys",
        work + "/keys.txt"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The leak checker of a sanitizer build cannot work under a tracer; the rest of it can.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        (asan != nullptr && asan[0] != 0 ? std::string(asan) + ":" : "") + "detect_leaks=0";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> cargv;
        for (std::string& a : argv) {
            cargv.push_back(a.data());
        }
        cargv.push_back(nullptr);
        ::execvp("strace", cargv.data());
        ::_exit(127);
    }
    t.exitCode = waitFor(pid);
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        t.calls.push_back(line);
    }
    t.traced = t.exitCode != 127 && !t.calls.empty();
    return t;
}

// The quoted strings of a logged call (the paths of a rename or mkdir).
std::vector<std::string> quoted(const std::string& call) {
    std::vector<std::string> out;
    for (size_t at = call.find('"'); at != std::string::npos; at = call.find('"', at)) {
        size_t end = call.find('"', at + 1);
        if (end == std::string::npos) {
            break;
        }
        out.push_back(call.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return out;
}

// The path of the descriptor a logged call works on ("fsync(5</a/b>) = 0" gives "/a/b").
std::string descriptorPath(const std::string& call) {
    size_t open = call.find('<');
    size_t close = call.find('>', open);
    return open == std::string::npos || close == std::string::npos
               ? ""
               : call.substr(open + 1, close - open - 1);
}

// Whether a logged line ("PID  name(...") is a call of `name`.
bool isCall(const std::string& line, const std::string& name) {
    size_t at = line.find_first_not_of(' ', line.find(' '));
    return at != std::string::npos && line.compare(at, name.size() + 1, name + "(") == 0;
}

std::string folderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

// What power loss needs of a run, call by call: every scratch file that is renamed into place
// was flushed (fsync) after its last write and before the rename, and its folder is flushed
// after the rename and before any later rename; a new folder's parent is flushed after the
// mkdir. Returns the faults found, one line each, and counts the renames.
std::string unflushed(const std::vector<std::string>& calls, int& renames) {
    std::string out;
    renames = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string& c = calls[i];
        const bool rename = isCall(c, "rename") || isCall(c, "renameat") || isCall(c, "renameat2");
        const bool mkdir = isCall(c, "mkdir") || isCall(c, "mkdirat");
        if ((!rename && !mkdir) || c.find(" = 0") == std::string::npos) {
            continue;
        }
        const std::vector<std::string> paths = quoted(c);
        if (paths.empty()) {
            continue;
        }
        if (rename && paths.size() == 2) {
            ++renames;
            bool flushed = false;
            for (size_t j = 0; j < i; ++j) {
                const std::string& e = calls[j];
                if (descriptorPath(e) != paths[0]) {
                    continue;
                }
                if (isCall(e, "write")) {
                    flushed = false;  // a write after a flush needs another
                } else if (isCall(e, "fsync") || isCall(e, "fdatasync")) {
                    flushed = true;
                }
            }
            if (!flushed) {
                out += "not flushed before its rename: " + paths[0] + "\n";
            }
        }
        const std::string folder = folderOf(rename ? paths.back() : paths[0]);
        bool folderFlushed = false;
        for (size_t j = i + 1; j < calls.size() && !folderFlushed; ++j) {
            const std::string& e = calls[j];
            if (isCall(e, "rename") || isCall(e, "renameat") || isCall(e, "renameat2")) {
                break;
            }
            folderFlushed = isCall(e, "fsync") && descriptorPath(e) == folder;
        }
        if (!folderFlushed) {
            out += std::string("folder not flushed after the ") + (rename ? "rename" : "mkdir") +
                   " of " + (rename ? paths.back() : paths[0]) + "\n";
        }
    }
    return out;
}

// A save, bookings, a new depot and an installation: each file they put in place by a rename is
// on the disk before the rename and its folder after it, so that a power cut leaves the old or
// the new state, never an empty file.
TEST(PowerLoss, EveryFilePutInPlaceIsFlushedAndItsFolderAfterIt) {
    struct Case {
        std::string what;
        std::string program;
        std::function<std::string()> prepare;
        std::function<std::vector<std::string>(const std::string&)> args;
        std::string keys;
    };
    const std::string inDepot = std::string(kManager) + kChooseDepot;
    const Case cases[] = {
        {"game saved with J", "RUN", [] { return gameDrive(kTwoPlayers); }, runArgs,
         kResume + repeat(kNext, 2) + kQuit + "Esc"},
        {"game saved at a closed window", "RUN", [] { return gameDrive(kTwoPlayers); }, runArgs,
         kResume + std::string("close")},
        {"purchase booked", "RUN", depotDrive, runArgs, inDepot + kBuyMore + kLeave},
        {"sale booked", "RUN", depotDrive, runArgs, inDepot + kSell + kLeave},
        {"new depot", "RUN", depotDrive, runArgs,
         std::string(kManager) +
             "Right Down Down Enter \"c:\\depot2\" Enter \"Eva\" Down Down Down \"pw\" F7 "
             "Right Right Right Enter wait:100 Esc\n"},
        {"installation", "INSTALL", [] { return installDrives(false); }, installArgs,
         "wait:2500 \"4\" \"j\" Enter \"j\" disk:A Enter"},
    };
    for (const Case& c : cases) {
        const std::string dir = c.prepare();
        Traced t = runTraced(c.program, c.args(dir), c.keys);
        if (!t.traced) {
            GTEST_SKIP() << "strace cannot trace a program here";
        }
        EXPECT_TRUE(t.exitCode == 0 || t.exitCode == 3) << c.what << " ended with " << t.exitCode;
        int renames = 0;
        EXPECT_EQ(unflushed(t.calls, renames), "") << c.what;
        EXPECT_GT(renames, 0) << c.what << ": nothing was put in place";
    }
}

// ---- Closed windows ----

// What a game on the drive holds, loaded by the game.
struct Loaded {
    bool ok = false;
    GameControl control;
    std::vector<PlayerRecord> players;
    std::vector<ShareRecord> shares;  // 1..50 at 0..49
};
Loaded loaded(const std::string& dir) {
    Loaded l;
    l.ok = loadsOnDrive(dir, [&] {
        if (gamedata::loadControl() == dosfs::ioOk) {
            gamedata::loadPlayers();
            l.control = gamedata::currentControl();
            for (int i = 1; i <= gameState.playerCount; ++i) {
                l.players.push_back(gameState.players[i]);
            }
            gamedata::loadShares();
            for (int k = 1; k <= shareCount; ++k) {
                l.shares.push_back(gameState.shares[k]);
            }
        }
    });
    return l;
}

// Closing the window in one screen. Without `reference` the files must stay as they were;
// with it they must be byte for byte what the reference keys leave (quitting with "J" at the
// same point, or the end of the game); `check` looks at what was saved (and replaces the
// comparison when there is no reference); `compare` replaces the byte comparison with one of
// the loaded games.
struct CloseCase {
    std::string what;
    GameSetup setup;  // no players: a drive without a game
    std::string keys;
    std::string reference;
    std::function<void(const Loaded&)> check = nullptr;
    int seed = 5;
    int medium = 0;  // 1..6: every message of MELDUNG.DAT comes on this medium
    // Instead of the byte comparison: what was saved against what the reference saved.
    std::function<void(const Loaded& closed, const Loaded& reference)> compare = nullptr;
    std::string effects = "";  // when given, every message of MELDUNG.DAT has these effects
};

// Puts every message of the drive's MELDUNG.DAT on one medium.
void allOnMedium(const std::string& dir, int medium) {
    const fs::path file = fs::path(dir) / "MELDUNG.DAT";
    std::string bytes = slurp(file);
    constexpr size_t kRecord = 139;
    for (size_t at = kRecord; at + kRecord <= bytes.size(); at += kRecord) {
        bytes[at + 4] = static_cast<char>(medium);
    }
    fs::remove(file);
    spit(file, bytes);
}

// Gives every message of the drive's MELDUNG.DAT the effect records `effects`, so that whichever
// message is drawn, it has these effects.
void allWithEffects(const std::string& dir, const std::string& effects) {
    const fs::path file = fs::path(dir) / "MELDUNG.DAT";
    std::string bytes = slurp(file);
    constexpr size_t kRecord = 139;
    constexpr size_t kEffects = 5;  // the length byte, then the characters
    for (size_t at = kRecord; at + kRecord <= bytes.size(); at += kRecord) {
        bytes[at + kEffects] = static_cast<char>(effects.size());
        bytes.replace(at + kEffects + 1, effects.size(), effects);
    }
    fs::remove(file);
    spit(file, bytes);
}

// The ways of closing a game from outside: the window's close, and the three signals of a
// closed terminal, a logout and Ctrl+C, which count as closing the window.
const char* const kClosings[] = {"close", "signal:TERM", "signal:HUP", "signal:INT"};

// Each case's keys end in "close"; the test runs them with each of kClosings in its place.
class Close : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
  protected:
    void expectClosing(const CloseCase& given) {
        const std::string card = std::get<0>(GetParam());
        const std::string closing = std::get<1>(GetParam());
        CloseCase c = given;
        ASSERT_TRUE(c.keys.ends_with("close")) << c.what;
        c.keys.replace(c.keys.size() - 5, 5, closing);
        c.what += " (" + closing + ")";
        const std::string before = c.setup.players.empty() ? dataDrive() : gameDrive(c.setup);
        if (c.medium != 0) {
            allOnMedium(before, c.medium);
        }
        if (!c.effects.empty()) {
            allWithEffects(before, c.effects);
        }
        auto run = [&](const std::string& keys) {
            const std::string dir = copyOf(before);
            std::vector<std::string> args = {
                "--seed", std::to_string(c.seed), "--drive", "C=" + dir, "--cwd", "C:\\", "HD", "C",
                card};
            scenario::Result r = scenario::run("RUN", args, keys);
            return std::make_pair(dir, r);
        };
        auto [dir, r] = run(c.keys);
        EXPECT_EQ(r.exitCode, 0) << c.what << r.err;
        const Snapshot now = snapshot(dir);
        EXPECT_EQ(scratchFiles(now), std::vector<std::string>{}) << c.what;
        if (c.reference.empty() && !c.check) {
            EXPECT_EQ(damage(versionsOf({snapshot(before)}), now), "") << c.what;
        } else if (!c.reference.empty()) {
            auto [refDir, ref] = run(c.reference);
            EXPECT_TRUE(ref.exitCode == 0 || ref.exitCode == 3) << c.what << ref.err;
            const Snapshot expected = snapshot(refDir);
            EXPECT_TRUE(expected != snapshot(before)) << c.what << ": the reference saves nothing";
            if (c.compare) {
                c.compare(loaded(dir), loaded(refDir));
            } else {
                EXPECT_EQ(damage(versionsOf({expected}), now), "") << c.what;
            }
        }
        const Loaded l = loaded(dir);
        EXPECT_TRUE(l.ok) << c.what;
        if (c.check) {
            c.check(l);
        }
    }
    static Versions versionsOf(const std::vector<Snapshot>& states) {
        Versions v;
        for (const Snapshot& s : states) {
            v.add(s);
        }
        return v;
    }
};

const char* const kQuitAndLeave = "Esc \"J\" wait:100 Esc";

// Closing at the news, while it is still being written and when it stands, saves as "J" does
// there: on every medium, and at each of the first turns.
TEST_P(Close, AtTheNews) {
    for (int medium = 1; medium <= 6; ++medium) {
        for (const char* wait : {"wait:150 ", "wait:8000 "}) {
            for (int turn = 0; turn < 3; ++turn) {
                const std::string to = kResume + repeat(kNext, turn);
                CloseCase c = {"medium " + std::to_string(medium) + ", turn " +
                                   std::to_string(turn) + ", " + wait,
                               kTwoPlayers, to + wait + "close", to + kQuitAndLeave};
                c.medium = medium;
                expectClosing(c);
            }
        }
    }
}

// The screens reached from the news keep the game as it stands at the news: closing there
// saves what quitting with "J" at the news saves.
TEST_P(Close, InTheScreensOfATurn) {
    const std::string quit = kResume + std::string(kQuitAndLeave);
    const CloseCase cases[] = {
        {"info screen", kTwoPlayers, kResume + std::string("F1 wait:200 close"), quit},
        {"info screen, second page", kTwoPlayers, kResume + std::string("F1 Down wait:200 close"),
         quit},
        {"depot cards", kTwoPlayers, kResume + std::string("F2 wait:200 close"), quit},
        {"depot cards, next card", kTwoPlayers, kResume + std::string("F2 PgDn wait:200 close"),
         quit},
        {"quit question", kTwoPlayers, kResume + std::string("Esc wait:200 close"), quit},
        {"trading screen", kTwoPlayers, kResume + std::string("F10 wait:300 close"), quit},
        {"Infothek", kTwoPlayers, kResume + std::string("F10 wait:200 Right Down Enter close"),
         quit},
        {"information pages", kTwoPlayers,
         kResume + std::string("F10 wait:200 Right Down Enter Right Down Enter wait:200 close"),
         quit},
        {"depot board of the Infothek", kTwoPlayers,
         kResume + std::string("F10 wait:200 Right Down Enter Enter wait:200 close"), quit},
    };
    for (const CloseCase& c : cases) {
        expectClosing(c);
    }
}

// What a player did in the trading screen before the window closed is saved with the game.
TEST_P(Close, InTheTradingWindowsKeepsWhatWasDone) {
    auto anna = [](const Loaded& l) -> const PlayerRecord& {
        static PlayerRecord none;
        return l.players.empty() ? none : l.players[0];
    };
    const std::string f10 = kResume + std::string("F10 wait:200 ");
    // Anna holds 12 of share 10 (and many of share 9, as in the screens' tests of a sale).
    GameSetup holdingShares = kTwoPlayers;
    holdingShares.edit = [] {
        gameState.players[1].holdings[10] = {12, 300};
        gameState.players[1].holdings[9] = {1234, 5};
    };
    const CloseCase cases[] = {
        {"purchase, then the trade grid", kTwoPlayers,
         f10 + "Enter Down Enter \"10\" Enter wait:200 close", "",
         [&](const Loaded& l) {
             EXPECT_EQ(anna(l).holdings[1].quantity, 10);
             EXPECT_EQ(l.control.lastPlayer, 1);
         }},
        {"in the number field of a purchase", kTwoPlayers,
         f10 + "Enter Down Enter \"10\" wait:200 close", "",
         [&](const Loaded& l) {
             EXPECT_EQ(anna(l).holdings[1].quantity, 0) << "the purchase was not confirmed";
             EXPECT_EQ(l.control.lastPlayer, 1);
         }},
        {"in the credit window", kTwoPlayers, f10 + "Down Enter wait:200 close", "",
         [&](const Loaded& l) { EXPECT_EQ(l.control.lastPlayer, 1); }},
        {"savings paid in, in the savings window", kTwoPlayers,
         f10 + "Down Down Enter F2 \"500\" Enter wait:200 close", "",
         [&](const Loaded& l) { EXPECT_DOUBLE_EQ(anna(l).savings, 500); }},
        {"fixed deposit paid in", kTwoPlayers,
         f10 + "Right Down Down Enter F2 \"10000\" Enter wait:200 close", "",
         [&](const Loaded& l) { EXPECT_DOUBLE_EQ(anna(l).fixedDeposit, 10000); }},
        {"Aktienseller bought", kTwoPlayers, f10 + "Right Down Enter Down Enter wait:200 close", "",
         [&](const Loaded& l) { EXPECT_DOUBLE_EQ(anna(l).cash, 20000 - 1000); }},
        {"sale notice", holdingShares,
         kResume + std::string("F10 wait:3000 Right Enter wait:100 ") + repeat("Down ", 11) +
             "Enter wait:100 \"5\" Enter wait:6000 close",
         "",
         [&](const Loaded& l) {
             EXPECT_EQ(anna(l).holdings[10].quantity, 7) << "the sale is booked";
             EXPECT_GT(anna(l).cash, 20000);
             EXPECT_EQ(l.control.lastPlayer, 1);
         }},
    };
    for (const CloseCase& c : cases) {
        expectClosing(c);
    }
}

// Taking credit, the Chartdienst with its fee, and a split's board.
TEST_P(Close, AtTheCreditTheChartsAndTheSplitBoard) {
    const std::string f10 = kResume + std::string("F10 wait:200 ");
    // Four news items give the price history the five entries the Chartdienst needs.
    const std::string fifth = kResume + repeat(kNext, 4);
    const std::string charts = fifth + "F10 wait:200 Right Down Enter Right Enter wait:200 ";
    // Closing in the Chartdienst saves what "J" at the same news item saves, less its fee.
    auto lessTheFee = [](const Loaded& closed, const Loaded& ref) {
        ASSERT_EQ(closed.players.size(), ref.players.size());
        double paid = 0;
        for (size_t i = 0; i < ref.players.size(); ++i) {
            paid += ref.players[i].cash - closed.players[i].cash;
            EXPECT_EQ(closed.players[i].holdings[1].quantity, ref.players[i].holdings[1].quantity);
        }
        EXPECT_DOUBLE_EQ(paid, 500.0);
        EXPECT_EQ(closed.control.currentRound, ref.control.currentRound);
        EXPECT_EQ(closed.control.lastPlayer, ref.control.lastPlayer);
        ASSERT_EQ(closed.shares.size(), ref.shares.size());
        for (size_t k = 0; k < ref.shares.size(); ++k) {
            EXPECT_EQ(closed.shares[k].price, ref.shares[k].price) << k + 1;
        }
    };
    // Anna holds 5 of share 19, which stands above 800 DM: the first news item splits it.
    constexpr int kSplitShare = 19;
    GameSetup splitting = kTwoPlayers;
    splitting.edit = [] {
        gameState.shares[kSplitShare].price = 1200;
        gameState.players[1].holdings[kSplitShare] = {5, 801};
    };
    // Anna's 100 shares at 200 DM give her a credit line of 10,000 DM.
    GameSetup holding = kTwoPlayers;
    holding.edit = [] {
        gameState.shares[1].price = 200;
        gameState.players[1].holdings[1] = {100, 200};
    };
    const CloseCase cases[] = {
        {"credit taken", holding, f10 + "Down Enter F1 \"3000\" Enter wait:200 close", "",
         [](const Loaded& l) {
             ASSERT_FALSE(l.players.empty());
             EXPECT_DOUBLE_EQ(l.players[0].credit, 3000);
             EXPECT_DOUBLE_EQ(l.players[0].cash, 23000);
         }},
        {"in the amount of a credit", holding, f10 + "Down Enter F1 \"3000\" wait:200 close", "",
         [](const Loaded& l) {
             ASSERT_FALSE(l.players.empty());
             EXPECT_DOUBLE_EQ(l.players[0].credit, 0) << "the amount was not confirmed";
             EXPECT_DOUBLE_EQ(l.players[0].cash, 20000);
         }},
        {"menu of the Chartdienst", kTwoPlayers, charts + "close", fifth + kQuitAndLeave, nullptr,
         5, 0, lessTheFee},
        {"chart of a sector", kTwoPlayers, charts + "\"b\" wait:200 close", fifth + kQuitAndLeave,
         nullptr, 5, 0, lessTheFee},
        {"board of a split", splitting, kResume + std::string("F9 wait:500 close"), "",
         [](const Loaded& l) {
             ASSERT_FALSE(l.players.empty());
             ASSERT_GE(l.shares.size(), static_cast<size_t>(kSplitShare));
             EXPECT_EQ(l.players[0].holdings[kSplitShare].quantity, 10);
             EXPECT_LT(l.shares[kSplitShare - 1].price, 800);
             EXPECT_EQ(l.control.currentRound, 0);
         }},
    };
    for (const CloseCase& c : cases) {
        expectClosing(c);
    }
}

// A game whose news items all cut two shares and split two, all four in the fund basket.
GameSetup cutsAndSplits() {
    GameSetup moving = kTwoPlayers;
    moving.edit = [] {
        gameState.shares[5].price = 60;
        gameState.shares[8].price = 60;
        gameState.shares[22].price = 700;
        gameState.shares[23].price = 700;
        gameState.players[1].holdings[5] = {40, 60};
        gameState.players[1].holdings[22] = {10, 700};
    };
    return moving;
}
const char* const kCutsAndSplits = " C-0550   C-0850   C+2250   C+2350  ";

// What a game saved after such an item holds: every price inside 51..799 DM, the cuts and
// splits made and booked in Anna's holdings.
void expectWholeItem(const Loaded& l, int lastPlayer) {
    ASSERT_EQ(l.shares.size(), static_cast<size_t>(shareCount));
    for (int k = 1; k <= shareCount; ++k) {
        EXPECT_GE(l.shares[k - 1].price, 51) << "share " << k;
        EXPECT_LE(l.shares[k - 1].price, 799) << "share " << k;
    }
    EXPECT_EQ(l.shares[5 - 1].price, 100);
    EXPECT_EQ(l.shares[22 - 1].price, 400);
    ASSERT_FALSE(l.players.empty());
    EXPECT_EQ(l.players[0].holdings[5].quantity, 10);
    EXPECT_EQ(l.players[0].holdings[22].quantity, 20);
    EXPECT_EQ(l.control.lastPlayer, lastPlayer);
}

// Closing at any board of such an item saves the whole item, as "J" at the next news item of
// the turn saves it: no share left outside 51..799 DM for want of its board, the fund price
// following the new prices. With seed 1 Anna's turn has two news items (else the reference
// would be Bernd's turn).
TEST_P(Close, AtEveryBoardOfANewsItemSavesTheWholeItem) {
    const std::string f9 = kResume + std::string("F9 wait:500 ");
    const std::string after = f9 + "Enter Enter Enter Enter wait:300 " + kQuitAndLeave;
    const std::string boards[] = {"first cut", "second cut", "first split", "second split"};
    for (int board = 0; board < 4; ++board) {
        CloseCase c = {"board of the " + boards[board], cutsAndSplits(),
                       f9 + repeat("Enter wait:300 ", board) + "close", after,
                       [](const Loaded& l) { expectWholeItem(l, 1); }, 1};
        c.effects = kCutsAndSplits;
        expectClosing(c);
    }
}

// The market crash with such an item (seed 792 draws it as Anna's first news item; as a note
// it stands after 16 s and its boards come 2.5 s later): from its wait on, closing leaves what
// the crash itself saves, the whole item with lastPlayer as before the turn.
TEST_P(Close, DuringTheCrashLeavesWhatTheCrashSaves) {
    const std::string boards = kResume + std::string("wait:19000 ");
    const std::string crashed = boards + "Enter Enter Enter Enter wait:30000 Esc";
    const std::string moments[] = {"crash news before it takes effect", "first cut", "second cut",
                                   "first split", "second split", "crash picture"};
    for (int moment = 0; moment < 6; ++moment) {
        std::string keys = kResume + std::string("wait:17500 close");
        if (moment > 0) {
            keys = boards + repeat("Enter wait:300 ", moment - 1) +
                   (moment == 5 ? "wait:5000 close" : "close");
        }
        CloseCase c = {moments[moment], cutsAndSplits(), keys, crashed,
                       [](const Loaded& l) { expectWholeItem(l, 0); }, 792, 1};
        c.effects = kCutsAndSplits;
        expectClosing(c);
    }
}

// The vulture's warning at the start of a turn, and the ends of the game.
TEST_P(Close, AtTheVultureAndAtTheEnd) {
    // Anna is down to a quarter of her starting capital: the vulture warns her.
    const GameSetup warned = {{{"Anna", 5000.0, 20000.0}, {"Bernd", 20000.0}}, 30};
    const CloseCase cases[] = {
        // The normal end has saved the game before its picture: closing there or on the depot
        // board after it leaves that save.
        {"end picture",
         {kTwoPlayers.players, 0},
         kResume + repeat("F9 ", 3) + "wait:100 close",
         kResume + repeat("F9 ", 4) + "wait:30000 Enter Esc",
         nullptr,
         7},
        {"depot board at the end",
         {kTwoPlayers.players, 0},
         kResume + repeat("F9 ", 4) + "wait:30000 close",
         kResume + repeat("F9 ", 4) + "wait:30000 Enter Esc",
         nullptr,
         7},
        // A capital cut's board after the news: the game is saved with the cut.
        {"board of a capital cut",
         {kTwoPlayers.players, 0},
         kResume + repeat("F9 ", 4) + "wait:500 close",
         "",
         [](const Loaded& l) {
             bool cut = false;
             for (const ShareRecord& share : l.shares) {
                 cut = cut || (share.shareName.starts_with("Elbtal Werft") && share.price == 100);
             }
             EXPECT_TRUE(cut) << "the cut share's new price is saved";
             EXPECT_EQ(l.control.currentRound, 0);
         }},
        // The millionaire end saves nothing.
        {"millionaire picture",
         {{{"Anna", 2000000.0}, {"Bernd", 20000.0}}, 30},
         kResume + std::string("wait:500 close"),
         ""},
        {"vulture warning", warned, kResume + std::string("wait:300 close"),
         kResume + std::string("wait:300 Enter ") + kQuitAndLeave},
    };
    for (const CloseCase& c : cases) {
        expectClosing(c);
    }
}

// Before a game's files exist nothing is written; in the entry test the files stay as the
// player data entry wrote them.
TEST_P(Close, BeforeTheGameBegins) {
    const std::string entry = "\"1\" \"2\" Enter \"Anna\" Enter \"Bernd\" Enter \"5\" Enter";
    const CloseCase cases[] = {
        {"main menu", {}, "wait:100 close", ""},
        {"player data entry", {}, "\"1\" \"2\" Enter \"An\" wait:100 close", ""},
        {"player data entry, the rounds",
         {},
         "\"1\" \"2\" Enter \"Anna\" Enter \"Bernd\" "
         "Enter \"1\" wait:100 close",
         ""},
        {"question of the entry test", {}, entry + " wait:200 close", entry + " wait:200 Esc"},
        {"a question of the entry test",
         {},
         entry + " \"j\" wait:3000 close",
         entry + " wait:200 Esc"},
        {"resume question", kTwoPlayers, "\"1\" wait:200 close", ""},
    };
    for (const CloseCase& c : cases) {
        expectClosing(c);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Close,
                         ::testing::Combine(::testing::Values("VGA", "CGA"),
                                            ::testing::ValuesIn(kClosings)),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param)) + "_" +
                                                std::get<1>(info.param);
                             name.erase(std::remove(name.begin(), name.end(), ':'), name.end());
                             return name;
                         });

// In the manager every booking is on disk as soon as it is made: closing the window (or a
// signal) after it leaves what leaving the manager leaves; closing in the middle of a dialog
// leaves the state before it.
TEST(CloseManager, BookingsAreOnDiskWhenTheWindowCloses) {
    const std::string inDepot = std::string(kManager) + kChooseDepot;
    struct Case {
        std::string what;
        std::string keys;
        std::string reference;  // "": the depot as it was
    };
    const Case cases[] = {
        {"after a purchase", inDepot + kBuyMore + "close", inDepot + kBuyMore + kLeave},
        {"after a new share", inDepot + kBuyNew + "close", inDepot + kBuyNew + kLeave},
        {"after a sale", inDepot + kSell + "close", inDepot + kSell + kLeave},
        {"after a dividend", inDepot + kDividend + "close", inDepot + kDividend + kLeave},
        {"after the prices", inDepot + kPrices + "close", inDepot + kPrices + kLeave},
        {"in the pick list after a purchase",
         inDepot + "Enter \"geheim\" Enter Enter \"03.03.1990\" Down \"50\" Down \"60\" F7 close",
         inDepot + kBuyMore + kLeave},
        {"typing a purchase",
         inDepot + "Enter \"geheim\" Enter Enter \"03.03.1990\" Down \"50\" close", ""},
        {"typing the second price",
         inDepot + "Down Down Enter \"geheim\" Enter \"70\" F7 \"3\" close",
         inDepot + "Down Down Enter \"geheim\" Enter \"70\" F7 Esc " + kLeave},
        {"in the password", inDepot + "Enter \"geh\" close", ""},
    };
    for (const char* closing : kClosings) {
        for (const Case& c : cases) {
            const std::string before = depotDrive();
            const std::string dir = copyOf(before);
            std::string keys = c.keys;
            ASSERT_TRUE(keys.ends_with("close")) << c.what;
            keys.replace(keys.size() - 5, 5, closing);
            scenario::Result r = scenario::run("RUN", runArgs(dir), keys);
            EXPECT_EQ(r.exitCode, 0) << c.what << " " << closing << r.err;
            Snapshot expected = snapshot(before);
            if (!c.reference.empty()) {
                const std::string refDir = copyOf(before);
                scenario::Result ref = scenario::run("RUN", runArgs(refDir), c.reference);
                EXPECT_EQ(ref.exitCode, 0) << c.what << ref.err;
                expected = snapshot(refDir);
                EXPECT_TRUE(expected != snapshot(before))
                    << c.what << ": the reference books nothing";
            }
            EXPECT_TRUE(snapshot(dir) == expected) << c.what << " " << closing;
            EXPECT_TRUE(depotsLoad(dir)) << c.what << " " << closing;
        }
    }
}

// A scratch file a killed program left in a depot is no share: the pick lists of *.DPT do not
// show it, and the next booking of its share replaces it.
TEST(CloseManager, ALeftoverScratchFileIsNoShare) {
    const std::string dir = depotDrive();
    const fs::path depot = fs::path(dir) / "DEPOT1";
    spit(depot / "ALPHA-AG.$$$", std::string(5000, 'x'));
    spit(depot / "BENUTZER.$$$", "");
    scenario::Result r = scenario::run(
        "RUN", runArgs(dir),
        std::string(kManager) + kChooseDepot + "Enter \"geheim\" Enter shot:list Esc " + kLeave);
    const std::string list = slurp(fs::path(r.shots) / "list.txt");
    EXPECT_NE(list.find("ALPHA-AG.DPT"), std::string::npos) << list;
    EXPECT_EQ(list.find("$$$"), std::string::npos) << list;
    r = scenario::run("RUN", runArgs(dir),
                      std::string(kManager) + kChooseDepot + kBuyMore + kLeave);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(depot / "ALPHA-AG.$$$"));
    EXPECT_EQ(fs::file_size(depot / "ALPHA-AG.DPT"),
              static_cast<uintmax_t>(portfolio::shareRecordSize));
    EXPECT_TRUE(depotsLoad(dir));
}

}  // namespace
