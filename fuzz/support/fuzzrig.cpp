// The fuzz targets' backend, scratch drive and run boundary.
#include "fuzz/support/fuzzrig.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gamedata/gamestate.h"
#include "platform/backend.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/host.h"
#include "platform/keyboard.h"

namespace fuzzrig {
namespace fs = std::filesystem;

namespace {

// Runs game code on a scratch folder mapped as drive C:, with a counted clock and a scripted
// keyboard. init selects the backend once per process; after that a target fills the drive and the
// key list and passes its body to run. The backend callbacks feed keys from that list and move the
// clock, both file-wide state here. A program exit reaches endRun, whose RunEnded exception
// unwinds to run, so the process lives on for the next input.
struct RunEnded {};

std::string root;
std::vector<keyboard::Key> keys;
size_t nextKey = 0;
int escapes = 0;
uint32_t now = 0;

constexpr int kMaxEscapes = 40;

void endRun(int) {
    throw RunEnded{};
}

// Waits past the last key push Esc; the 41st such wait since setKeys ends the run, so a loop that
// never accepts Esc still stops.
void waitForKey() {
    if (nextKey < keys.size()) {
        keyboard::push(keys[nextKey++]);
        return;
    }
    if (++escapes > kMaxEscapes) {
        host::exitProgram(3);
    }
    keyboard::push(keyboard::Key{27, 1});
}
void poll() {
    now += 1;  // a poll is a moment of time: clocks that are polled run out
    // Polling takes from the same list as waiting but pushes no Esc at its end, so it never counts
    // towards the Esc limit.
    if (nextKey < keys.size()) {
        keyboard::push(keys[nextKey++]);
    }
}
void delay(uint32_t ms) {
    now += ms;
}
uint32_t millis() {
    return now;
}
int64_t startTime() {
    return 636631200;  // Monday 5 March 1990, 10:00
}
void sound(uint32_t) {}
void shutdown() {}

const backend::Backend kFuzzBackend = {"fuzz", waitForKey, poll,  delay,
                                       millis, startTime,  sound, shutdown};

}  // namespace

void init() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // In memory where the host has it: the targets write many small files per input.
    char pattern[] = "/dev/shm/kwfuzz-XXXXXX";
    if (access("/dev/shm", W_OK) != 0) {
        std::snprintf(pattern, sizeof pattern, "/tmp/kwfuzz-XXXXXX");
    }
    // mkdtemp overwrites the X characters in place, so it needs a writable array; the shorter /tmp
    // text fits the same buffer.
    char* dir = mkdtemp(pattern);
    if (dir == nullptr) {
        std::abort();
    }
    root = dir;
    // Registered after root was constructed, so it runs before root is destroyed; the error code
    // keeps a failed removal from throwing during exit.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(root, ec);
    });
    dosfs::mapDrive('C', {root});
    dosfs::setCurrentDrive('C');
    backend::select(&kFuzzBackend);
    host::setExitHook(endRun);
    gameState.programDrive = "C:";
    gameState.pictureDrive = "C:";
}

void freshGame() {
    gameState = GameState{};
    gameState.programDrive = "C:";
    gameState.pictureDrive = "C:";
}

GraphicsVariant startCard(uint8_t selector, bool hercules) {
    // Selector 5 gives Hercules with the flag (5 % 3 = 2) and CGA without it (5 % 2 = 1).
    switch (selector % (hercules ? 3 : 2)) {
        case 0:
            gameState.cardCode = 3;
            graph::initGraph(graph::EgaVgaCard, 1);
            return GraphicsVariant::EgaVga;
        case 1:
            gameState.cardCode = 1;
            graph::initGraph(graph::CgaCard, 4);
            return GraphicsVariant::CgaHercules;
        default:
            gameState.cardCode = 7;
            graph::initGraph(graph::HerculesCard, 0);
            return GraphicsVariant::CgaHercules;
    }
}

void setKeys(const uint8_t* bytes, size_t size) {
    keys.clear();
    // An odd last byte is dropped: 5 bytes make 2 keys. With size 0 the pointer is never read, so
    // it may be null.
    for (size_t i = 0; i + 1 < size; i += 2) {
        keys.push_back(keyboard::Key{bytes[i], bytes[i + 1]});
    }
    nextKey = 0;
    escapes = 0;
}

void run(const std::function<void()>& body) {
    // Drops keys an earlier run pushed but did not read; the list position and Esc count are reset
    // only in setKeys.
    keyboard::flush();
    try {
        body();
    } catch (const RunEnded&) {
    }
}

void writeFile(const std::string& name, const uint8_t* bytes, size_t size) {
    // A missing parent folder makes the open fail without a report, so subfolders must be created
    // first.
    std::ofstream out(fs::path(root) / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    writeFile(name, bytes.data(), bytes.size());
}

void clearDrive() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root, ec)) {
        fs::remove_all(e.path(), ec);
    }
    dosfs::resetFaults();
}

std::string driveRoot() {
    return root;
}

void split(const uint8_t* data, size_t size, const std::string& separator,
           std::vector<uint8_t>& first, std::vector<uint8_t>& second) {
    std::string all(reinterpret_cast<const char*>(data), size);
    size_t at = all.find(separator);
    if (at == std::string::npos) {
        first.assign(data, data + size);
        second.clear();
        return;
    }
    // "a||b||c" gives a and b||c, so splitting the second part again yields the next one.
    first.assign(data, data + at);
    second.assign(data + at + separator.size(), data + size);
}

std::vector<uint8_t> shippedFile(const std::string& name) {
    for (const char* disk : {"disk1", "disk2"}) {
        std::ifstream in(fs::path(KW_DIST_DIR) / disk / name, std::ios::binary);
        if (in) {
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>());
        }
    }
    return {};
}

std::string seedDir() {
    const char* dir = std::getenv("KW_FUZZ_SEEDS");
    return dir != nullptr ? dir : "";
}

void writeSeed(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (seedDir().empty()) {
        return;
    }
    fs::create_directories(seedDir());
    std::ofstream out(fs::path(seedDir()) / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> joinParts(const std::vector<std::vector<uint8_t>>& parts) {
    std::vector<uint8_t> all;
    // Nothing is escaped: a part that itself holds || would be cut there by split.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            all.push_back('|');
            all.push_back('|');
        }
        all.insert(all.end(), parts[i].begin(), parts[i].end());
    }
    return all;
}

std::vector<uint8_t> cardInput(uint8_t card, const std::vector<std::vector<uint8_t>>& parts) {
    std::vector<uint8_t> all = joinParts(parts);
    all.insert(all.begin(), card);
    return all;
}

std::vector<uint8_t> readFile(const std::string& name) {
    std::ifstream in(fs::path(root) / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

}  // namespace fuzzrig
