// Runs the real programs headless with a key script, for the scenario tests.
#pragma once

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

// The lines of a text log that contain `needle`.
std::vector<std::string> grepLines(const std::string& text, const std::string& needle);

}  // namespace scenario
