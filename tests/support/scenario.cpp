// Runs the real programs headless with a key script and collects what they leave behind.
#include "tests/support/scenario.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"

namespace scenario {

namespace {

namespace fs = std::filesystem;

// Returns the bytes unchanged. A file that cannot be opened gives an empty string, so run()
// reports an empty log when the program wrote none.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Temporary folders of this test process, removed at its end.
struct TempRoot {
    fs::path root;
    TempRoot() {
        char tmpl[] = "/tmp/kwscenario-XXXXXX";
        // mkdtemp fills in the X's in place, which is why the template is a writable array and not
        // a pointer to a literal.
        char* made = ::mkdtemp(tmpl);
        root = made != nullptr ? fs::path(made) : fs::temp_directory_path();
    }
    ~TempRoot() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// The folder is made at the first call and removed when the process exits normally, so paths
// handed out by makeDriveDir() and run() stay usable across tests.
TempRoot& temp() {
    static TempRoot t;
    return t;
}

// One counter serves all prefixes, giving for example drive1, run2, drive3, so no folder of this
// process is handed out twice.
fs::path freshDir(const char* prefix) {
    static std::atomic<int> counter{0};
    fs::path p = temp().root / (std::string(prefix) + std::to_string(++counter));
    fs::create_directories(p);
    return p;
}

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// is closed, escaped and reopened: it's becomes 'it'\''s'. An empty string becomes '' and still
// counts as an argument, which the tests with an empty drive letter need.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

}  // namespace

std::string makeDriveDir(bool disks) {
    fs::path dir = freshDir("drive");
    if (disks) {
        // Both disks land in one folder, and where they share a file name the one from disk2
        // stays. As these are copies, a test may delete or change files.
        for (const char* disk : {"disk1", "disk2"}) {
            fs::path src = fs::path(KW_DIST_DIR) / disk;
            if (fs::exists(src)) {
                fs::copy(src, dir,
                         fs::copy_options::overwrite_existing | fs::copy_options::recursive);
            }
        }
    }
    return dir.string();
}

Result run(const std::string& program, const std::vector<std::string>& args,
           const std::string& keyScript) {
    fs::path work = freshDir("run");
    fs::path keys = work / "keys.txt";
    {
        // The inner block closes the file, and so flushes it, before the program starts and reads
        // it.
        std::ofstream k(keys, std::ios::binary);
        k << keyScript;
    }
    Result r;
    r.shots = (work / "shots").string();
    r.printer = (work / "printer").string();
    fs::path log = work / "textlog.txt";
    fs::path out = work / "stdout.txt";
    fs::path err = work / "stderr.txt";
    // A program that never waits for a key again would hang the test run: it is stopped after
    // ten minutes (exit code 124).
    std::string cmd = "timeout -k 10 600 " + quote(std::string(KW_BIN_DIR) + "/" + program) +
                      " --headless --keys " + quote(keys.string()) + " --shots " + quote(r.shots) +
                      " --textlog " + quote(log.string()) + " --printer " + quote(r.printer);
    fs::create_directories(work / "printer");
    // The caller's arguments come after the harness options and keep their order.
    for (const std::string& a : args) {
        cmd += " " + quote(a);
    }
    // A read from standard input meets its end at once and cannot wait at a terminal.
    cmd += " </dev/null >" + quote(out.string()) + " 2>" + quote(err.string());
    int status = std::system(cmd.c_str());
    // system() returns a wait status, not an exit code. The shell passes on the code of its last
    // command, so a program ending with 3 gives 3 here; -1 means the shell itself did not exit
    // normally.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    r.textlog = readFile(log);
    return r;
}

bool processEnded(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // The line looks like "1234 (some name) S 1 ...". The name may itself hold blanks and
    // brackets, so the last ")" is searched, and the state letter stands two characters after it.
    // A process that is gone has no such file and leaves the line empty; Z (zombie) and X (dead)
    // count as ended too.
    const size_t paren = stat.rfind(')');
    return stat.empty() || paren == std::string::npos || paren + 2 >= stat.size() ||
           stat[paren + 2] == 'Z' || stat[paren + 2] == 'X';
}

// The pid must be a child of this process, or waitpid cannot report it. A normal end gives the
// exit code, an end by signal 128 plus its number: SIGTERM, 15, gives 143.
int waitAtMost(int pid, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    // The child overran its time and was killed and reaped, so no zombie stays behind.
    return -1;
}

Result runGame(const std::string& driveDir, const std::vector<std::string>& dosArgs,
               const std::string& keyScript) {
    std::vector<std::string> args = {"--drive", "C=" + driveDir, "--cwd", "C:\\"};
    args.insert(args.end(), dosArgs.begin(), dosArgs.end());
    return run("RUN", args, keyScript);
}

// Runs game code inside the test process instead of starting a program. gameState is global: it is
// reset before the work and afterwards keeps what the work left in it.
void onDrive(const std::string& dir, const std::function<void()>& work) {
    dosfs::mapDrive('C', {dir});
    gameState = GameState{};
    gameState.programDrive = "C:";
    work();
    dosfs::unmapDrive('C');
}

void writeGame(const std::string& dir, const GameSetup& setup,
               const std::function<void()>& adjust) {
    onDrive(dir, [&] {
        gameState.playerCount = static_cast<uint8_t>(setup.players.size());
        gameState.roundCount = setup.rounds;
        for (size_t i = 0; i < setup.players.size(); ++i) {
            // Players are numbered from 1 in gameState but from 0 in the setup.
            gameState.players[i + 1].name = setup.players[i].name;
        }
        gamedata::createControlFile();
        gamedata::createPlayerFile();
        gamedata::loadStartShares();
        for (size_t i = 0; i < setup.players.size(); ++i) {
            PlayerRecord& p = gameState.players[i + 1];
            p.cash = setup.players[i].cash;
            // A start capital of zero or less means "same as the cash": cash 5000 with start
            // capital 0 gives 5000.
            p.startCapital = setup.players[i].startCapital > 0 ? setup.players[i].startCapital
                                                               : setup.players[i].cash;
            p.outOfPlay = 0;
        }
        gameState.currentRound = setup.currentRound;
        gameState.lastPlayer = setup.lastPlayer;
        // Runs after all setup values are in place, so it can override any of them, and before the
        // saves, so its changes reach the files.
        if (adjust) {
            adjust();
        }
        gamedata::saveShares();
        // A failed save fails the test but does not stop it.
        EXPECT_EQ(gamedata::savePlayers(), dosfs::ioOk);
        EXPECT_EQ(gamedata::saveControl(), dosfs::ioOk);
    });
}

std::string gameDrive(const GameSetup& setup, const std::function<void()>& adjust) {
    std::string dir = makeDriveDir(true);
    writeGame(dir, setup, adjust);
    return dir;
}

std::string readHost(const std::filesystem::path& path) {
    return readFile(path);
}

void writeHost(const std::filesystem::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Picks the longest message of the given medium and puts it in every slot from 1 to newsCount, so
// whichever number is used, the same message comes up. Returns its length, or -1 when no record
// has that medium.
int onlyMessageOf(const std::string& dir, int medium) {
    constexpr size_t kRecord = 139;
    const fs::path index = fs::path(dir) / "MELDUNG.DAT";
    const std::string bytes = readFile(index);
    std::string best;
    int bestLength = -1;
    // Record 0 is passed over, and a cut-off record at the end is ignored: 417 bytes hold three
    // records, so k takes 1 and 2.
    for (size_t k = 1; (k + 1) * kRecord <= bytes.size(); ++k) {
        std::string r = bytes.substr(k * kRecord, kRecord);
        // The length is stored low byte first: 0x2C, 0x01 is 44 + 256 = 300. The casts keep bytes
        // above 127 from turning negative.
        int length = static_cast<uint8_t>(r[2]) | (static_cast<uint8_t>(r[3]) << 8);
        // On equal lengths the earlier record stays.
        if (r[4] == medium && length > bestLength) {
            best = r;
            bestLength = length;
        }
    }
    std::string out(kRecord, '\0');
    for (int k = 1; k <= newsCount; ++k) {
        out += best;
    }
    std::ofstream(index, std::ios::binary) << out;
    return bestLength;
}

void onlyMessage(const std::string& dir, int number) {
    constexpr size_t kRecord = 139;
    const fs::path index = fs::path(dir) / "MELDUNG.DAT";
    const std::string bytes = readFile(index);
    // The number counts from 1, as record 0 is not a message: number 2 is the 139 bytes from
    // offset 278. A number beyond the end of the file makes substr throw.
    const std::string chosen = bytes.substr(static_cast<size_t>(number) * kRecord, kRecord);
    std::string out(kRecord, '\0');
    for (int k = 1; k <= newsCount; ++k) {
        out += chosen;
    }
    std::ofstream(index, std::ios::binary) << out;
}

// The needle is matched as plain text, not as a pattern, and lines come back without their line
// feed. A line holding it several times counts once, so size() gives lines, not hits.
std::vector<std::string> grepLines(const std::string& text, const std::string& needle) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    std::string line;
    while (std::getline(s, line)) {
        if (line.find(needle) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace scenario
