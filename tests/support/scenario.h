// Runs the real programs headless with a key script, for the scenario tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace scenario {

struct Result {
    int exitCode = -1;
    std::string out;      // standard output
    std::string err;      // standard error
    std::string textlog;  // the --textlog file
    std::string shots;    // the --shots folder
    std::string printer;  // the --printer folder: a spool file LPT1-nnnn.PRN per print job
};

// A fresh host folder for a drive, removed when the test binary ends. With `disks`, the files of
// build/dist/disk1 and disk2 are copied in (a hard-disk installation).
std::string makeDriveDir(bool disks);

// Starts build/bin/<program> --headless --keys <script> --shots <dir> --textlog <file>
// plus `args` (platform options and DOS parameters, in order), waits for it and collects the
// output.
Result run(const std::string& program, const std::vector<std::string>& args,
           const std::string& keyScript);

// Convenience: RUN on drive C = driveDir (current directory C:\) with the DOS parameters.
Result runGame(const std::string& driveDir, const std::vector<std::string>& dosArgs,
               const std::string& keyScript);

// Runs `work` with host folder `dir` as drive C: of this test process and a fresh gameState on
// C:, then unmaps the drive (for writing and reading a scenario's game files).
void onDrive(const std::string& dir, const std::function<void()>& work);

// A game as the entry test leaves it: every player in play with `cash` as cash and starting
// capital (unless a starting capital of its own is given).
struct GamePlayer {
    std::string name;
    double cash;
    double startCapital = 0;  // 0: the cash
};
struct GameSetup {
    std::vector<GamePlayer> players;
    uint8_t rounds;
    uint8_t currentRound = 0;
    uint8_t lastPlayer = 0;
};
// Writes that game's files into the drive folder `dir`. `adjust`, when given, runs after the
// records are set up and may change players, shares and control values before they are saved.
void writeGame(const std::string& dir, const GameSetup& setup,
               const std::function<void()>& adjust = {});
// A hard-disk installation (makeDriveDir(true)) holding that game (see writeGame).
std::string gameDrive(const GameSetup& setup, const std::function<void()>& adjust = {});

// Byte-exact host files: the bytes ("" when missing), and writing them (parent folders made).
std::string readHost(const std::filesystem::path& path);
void writeHost(const std::filesystem::path& path, const std::string& bytes);

// Writes the longest message of `medium` in the drive folder's MELDUNG.DAT over every record,
// so that whichever number is drawn, that message is shown. Returns its text length.
int onlyMessageOf(const std::string& dir, int medium);
// Lets MELDUNG.DAT of `dir` offer only message `number` (1..131): every record becomes it.
void onlyMessage(const std::string& dir, int number);

// Whether process `pid` has ended (gone, or a zombie not yet reaped by its parent).
bool processEnded(int pid);
// Waits up to `seconds` for the child `pid`; returns its exit code (128 + the signal that
// ended it), or kills it and returns -1 when it does not end in that time.
int waitAtMost(int pid, double seconds);

// The lines of a text log that contain `needle`.
std::vector<std::string> grepLines(const std::string& text, const std::string& needle);

}  // namespace scenario
