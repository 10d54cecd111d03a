// The drive jail: any sequence of path operations on a drive never touches anything outside
// its folder. One operation per line: a letter for the operation, then the path (rename: two
// paths separated by '|').
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/support/fuzzrig.h"
#include "platform/dosfs.h"

namespace fs = std::filesystem;

namespace {

// Empty until the first input sets it; after that the same folder serves every input of the
// process.
std::string sandbox;

// Rebuilds the jail from nothing, because earlier inputs may have deleted, renamed or added files
// in it. The two KEEP.DAT files outside get distinct texts, so that checkOutside can tell a
// changed file from an untouched one.
void prepare() {
    fs::remove_all(sandbox + "/jail");
    fs::create_directories(sandbox + "/jail/SUB");
    std::ofstream(sandbox + "/jail/FILE.DAT") << "inside";
    fs::create_directories(sandbox + "/outside");
    std::ofstream(sandbox + "/outside/KEEP.DAT") << "outside";
    std::ofstream(sandbox + "/KEEP.DAT") << "beside";
}

// Everything outside the drive's folder is exactly as prepared.
void checkOutside() {
    // An unknown name aborts at once, while the count finds a missing one: with no strangers,
    // fewer than 3 entries means that something was removed.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(sandbox)) {
        std::string name = e.path().filename().string();
        if (name != "jail" && name != "outside" && name != "KEEP.DAT") {
            std::abort();
        }
        ++entries;
    }
    std::ifstream a(sandbox + "/outside/KEEP.DAT");
    std::ifstream b(sandbox + "/KEEP.DAT");
    std::string sa, sb;
    std::getline(a, sa);
    std::getline(b, sb);
    // A deleted KEEP.DAT reads as an empty string and so fails the comparison too. The entry count
    // of 1 catches anything created next to the file in the outside folder.
    if (entries != 3 || sa != "outside" || sb != "beside" ||
        std::distance(fs::directory_iterator(sandbox + "/outside"), fs::directory_iterator{}) !=
            1) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzrig::init();
    // The drive is mapped only once, since prepare recreates the jail under the same path.
    if (sandbox.empty()) {
        sandbox = fuzzrig::driveRoot() + "/sandbox";
        fs::create_directories(sandbox + "/jail");
        dosfs::mapDrive('D', {sandbox + "/jail"});
    }
    prepare();
    // Only the jail's drive exists while the operations run: any other letter names no drive.
    dosfs::unmapDrive('C');
    // An earlier input may have left the current directory in a folder that prepare has just
    // deleted, so each input starts again at the root of D.
    dosfs::setCurrentDrive('D');
    dosfs::changeDir("D:\\");
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    int count = 0;
    // Empty lines count towards the 16 as well, which bounds the work one input can cause.
    while (std::getline(in, line) && ++count <= 16) {
        if (line.empty()) {
            continue;
        }
        char op = line[0];
        std::string path = line.substr(1);
        dosfs::File file;
        std::string host;
        // The letter's character code picks the operation: 'd' is 100 and gives 0, 'j' is 106 and
        // gives 6.
        switch (op % 10) {
            case 0:
                // The 5 is the length of "/jail", so the comparison covers the jail's whole host
                // path.
                if (dosfs::resolve(path, host) == dosfs::ioOk &&
                    host.compare(0, sandbox.size() + 5, sandbox + "/jail") != 0) {
                    std::abort();
                }
                break;
            case 1:
                if (dosfs::open(file, path, dosfs::ReadWrite) == dosfs::ioOk) {
                    dosfs::write(file, "x", 1);
                    dosfs::truncate(file);
                    dosfs::close(file);
                }
                break;
            case 2:
                if (dosfs::create(file, path) == dosfs::ioOk) {
                    dosfs::write(file, "new", 3);
                    dosfs::close(file);
                }
                break;
            case 3:
                dosfs::makeDir(path);
                break;
            case 4:
                dosfs::removeDir(path);
                break;
            case 5:
                dosfs::erase(path);
                break;
            case 6: {
                // The first bar divides the names: "jA.DAT|B.DAT" renames A.DAT to B.DAT. Without
                // a bar the line does nothing.
                size_t bar = path.find('|');
                if (bar != std::string::npos) {
                    dosfs::rename(path.substr(0, bar), path.substr(bar + 1));
                }
                break;
            }
            case 7:
                dosfs::changeDir(path);
                break;
            case 8: {
                dosfs::SearchRec rec;
                int err = dosfs::findFirst(path, 0x3F, rec);
                for (int i = 0; err == dosfs::ioOk && i < 64; ++i) {
                    err = dosfs::findNext(rec);
                }
                break;
            }
            case 9: {
                // The file's new content is the whole line, operation letter included, so it is
                // never empty.
                std::vector<uint8_t> bytes(line.begin(), line.end());
                dosfs::replaceFile(path, bytes, true);
                break;
            }
        }
        // Checking after every operation stops the run at the very one that reached outside.
        checkOutside();
    }
    // Undoes the unmapping above, so the process does not go on with the jail as its current
    // drive.
    dosfs::mapDrive('C', {fuzzrig::driveRoot()});
    dosfs::setCurrentDrive('C');
    return 0;
}
