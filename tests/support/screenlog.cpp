// Captures the text log of a graphic screen and writes optional PNG shots of the visual page.
#include "tests/support/screenlog.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"
#include "platform/png.h"
#include "platform/screen.h"
#include "platform/textlog.h"
#include "tests/support/goldens.h"

namespace screenlog {

namespace {

// The process id in the name keeps test processes that run side by side apart. start() and stop()
// each build the path anew, so TMPDIR must not change between them.
std::string logPath() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr ? tmp : "/tmp") + "/kw-screenlog-" +
           std::to_string(static_cast<long>(getpid())) + ".txt";
}

}  // namespace

void start() {
    textlog::open(logPath());
}

// The log is closed before it is read back and deleted afterwards. A log that can't be opened
// gives an empty list.
std::vector<Text> stop() {
    textlog::close();
    std::vector<Text> texts;
    std::ifstream in(logPath(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        Text t;
        unsigned long ms = 0;
        int used = 0;
        // %n doesn't count as a conversion: `used` stays 0 when the opening bar is missing, even
        // if all six numbers were read.
        if (std::sscanf(line.c_str(), "%lu gfx page=%d x=%d y=%d colour=%d font=%d |%n", &ms,
                        &t.page, &t.x, &t.y, &t.colour, &t.font, &used) != 6 ||
            used == 0 || line.back() != '|') {
            continue;
        }
        // For `... font=0 |Anna|`, `used` points at the A and the -1 drops the closing bar; bars
        // inside the text stay.
        std::string utf8 = line.substr(used, line.size() - used - 1);
        cp437::fromUtf8(utf8, t.text);
        texts.push_back(t);
    }
    std::remove(logPath().c_str());
    return texts;
}

std::vector<Text> at(const std::vector<Text>& texts, int x, int y) {
    std::vector<Text> out;
    for (const Text& t : texts) {
        if (t.x == x && t.y == y) {
            out.push_back(t);
        }
    }
    return out;
}

std::string lastAt(const std::vector<Text>& texts, int x, int y) {
    std::vector<Text> found = at(texts, x, y);
    return found.empty() ? std::string() : found.back().text;
}

void shot(const std::string& name) {
    screen::Frame frame;
    screen::render(frame, true, false);
    // The golden check gets the unscaled frame and comes before the early return, so it also runs
    // without KW_TEST_SHOTS.
    if (goldens::Set* set = goldens::current()) {
        set->check(name, {frame.width, frame.height, frame.rgb});
    }
    const char* dir = std::getenv("KW_TEST_SHOTS");
    if (dir == nullptr || *dir == '\0') {
        return;
    }
    // Whole-pixel scaling to about the 4:3 monitor the screens were made for.
    const int sx = 2;
    // A 640x200 frame becomes 1280x1000, a 640x350 one 1280x700.
    const int sy = frame.height <= 200 ? 5 : 2;
    std::vector<uint32_t> big(static_cast<size_t>(frame.width * sx) * frame.height * sy);
    for (int y = 0; y < frame.height * sy; ++y) {
        for (int x = 0; x < frame.width * sx; ++x) {
            // Integer division repeats source pixels: columns 0 and 1 both read source column 0.
            big[static_cast<size_t>(y) * frame.width * sx + x] =
                frame.rgb[static_cast<size_t>(y / sy) * frame.width + x / sx];
        }
    }
    png::writeRgb(std::string(dir) + "/" + name + ".png", frame.width * sx, frame.height * sy,
                  big.data());
}

}  // namespace screenlog
