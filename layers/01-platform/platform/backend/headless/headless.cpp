// The headless backend: a virtual clock, keys from a script, screenshots and a sound log.
#include "platform/backend/headless/headless.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/backend/headless/keyscript.h"
#include "platform/cp437.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/png.h"
#include "platform/screen.h"
#include "platform/textcon.h"

namespace headless {

namespace {

// Monday, 5 March 1990, 10:00: the date every headless run starts on.
constexpr int64_t kStartTime = 636631200;
// Polling with an exhausted script ends the run after this much virtual time without input.
constexpr uint32_t kIdleLimitMs = 30u * 60u * 1000u;

struct State {
    uint32_t now = 0;
    uint32_t readyAt = 0;  // the next key may move into the buffer from this time on
    std::vector<keyscript::Token> tokens;
    size_t next = 0;
    bool scriptLoaded = false;
    std::string shotDir;
    FILE* soundLog = nullptr;
    uint32_t soundHz = 0;
    uint32_t soundStart = 0;
    uint32_t idleSince = 0;
    int shotCount = 0;
};

State st;

void ensureDir(const std::string& dir) {
    std::string path;
    std::stringstream parts(dir);
    std::string part;
    if (!dir.empty() && dir[0] == '/') {
        path = "/";
    }
    while (std::getline(parts, part, '/')) {
        if (part.empty()) {
            continue;
        }
        path += part + "/";
        ::mkdir(path.c_str(), 0755);
    }
}

std::string placeText() {
    if (st.tokens.empty()) {
        return "no key script";
    }
    return "key script exhausted after its last token (line " +
           std::to_string(st.tokens.back().line) + ")";
}

[[noreturn]] void exhausted() {
    writeShot("exhausted");
    std::fprintf(stderr, "RUN: %s while the program waits for a key (virtual time %u ms)\n",
                 placeText().c_str(), st.now);
    host::exitProgram(3);
}

// A signal that counts as a close ends the run as the script's `close` does.
void closeOnSignal() {
    if (host::closeSignalled() != 0) {
        host::closeRequested();
    }
}

// Runs the script's waits, shots, disk changes and a close in front of the next key on the
// virtual clock, as far as `until`: a wait moves the time from which the next token is due, the
// others happen once that time has come (the clock shows that time meanwhile). Keys are left to
// the reads and polls. A delay starting at `delayStart` runs only what falls due inside it, as a
// window closed during a delay would close then; what is due already (a shot right after a key)
// waits for the next read or poll, so that it shows the program's answer to the key. Returns
// true when a key token is next.
bool runControlTokens(uint32_t until, bool inDelay = false, uint32_t delayStart = 0) {
    while (st.next < st.tokens.size()) {
        const keyscript::Token& t = st.tokens[st.next];
        if (t.kind == keyscript::TokenKind::Key) {
            return true;
        }
        if (t.kind == keyscript::TokenKind::Wait) {
            st.readyAt = (st.readyAt > st.now ? st.readyAt : st.now) + t.waitMs;
            ++st.next;
            continue;
        }
        if (st.readyAt > until || (inDelay && st.readyAt <= delayStart)) {
            return false;
        }
        if (st.readyAt > st.now) {
            st.now = st.readyAt;
        }
        ++st.next;
        switch (t.kind) {
            case keyscript::TokenKind::Shot:
                writeShot(t.name);
                break;
            case keyscript::TokenKind::Disk:
                dosfs::nextDisk(t.drive);
                break;
            case keyscript::TokenKind::Close:
                host::closeRequested();
                break;
            case keyscript::TokenKind::Signal:
                // A real signal through the program's handler, as from another process.
                ::kill(::getpid(), host::closeSignalNumber(t.name));
                closeOnSignal();
                break;
            default:
                break;
        }
    }
    return false;
}

void pushNextKey() {
    keyboard::push(st.tokens[st.next].key);
    ++st.next;
    st.idleSince = st.now;
}

void waitForKey() {
    while (keyboard::bufferEmpty()) {
        closeOnSignal();
        bool keyNext = runControlTokens(st.now);
        if (st.readyAt > st.now) {
            st.now = st.readyAt;  // nothing else happens while the program waits
            continue;
        }
        if (!keyNext) {
            if (st.next < st.tokens.size()) {
                continue;
            }
            exhausted();
        }
        pushNextKey();
    }
}

void poll() {
    closeOnSignal();
    st.now += 1;
    bool keyNext = runControlTokens(st.now);
    if (keyNext && st.readyAt <= st.now) {
        pushNextKey();
        return;
    }
    if (st.next >= st.tokens.size() && st.now - st.idleSince > kIdleLimitMs) {
        exhausted();
    }
}

// Shots, disk changes and a close whose waits end inside the delay happen at their time; keys
// wait for the next read or poll.
void delay(uint32_t ms) {
    closeOnSignal();
    uint32_t start = st.now;
    uint32_t end = start + ms;
    runControlTokens(end, true, start);
    st.now = end;
}

uint32_t millis() {
    return st.now;
}

int64_t startTime() {
    return kStartTime;
}

void logSoundEnd() {
    if (st.soundLog != nullptr && st.soundHz != 0) {
        std::fprintf(st.soundLog, "%u %u %u\n", st.soundStart, st.soundHz, st.now - st.soundStart);
    }
}

void sound(uint32_t hz) {
    if (hz == st.soundHz) {
        return;
    }
    logSoundEnd();
    st.soundHz = hz;
    st.soundStart = st.now;
}

void shutdown() {
    logSoundEnd();
    st.soundHz = 0;
    if (st.soundLog != nullptr) {
        std::fclose(st.soundLog);
        st.soundLog = nullptr;
    }
}

}  // namespace

const backend::Backend backend = {
    "headless", waitForKey, poll, delay, millis, startTime, sound, shutdown,
};

bool loadScript(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the key script " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string parseError;
    if (!keyscript::parse(text.str(), st.tokens, parseError)) {
        error = path + ": " + parseError;
        return false;
    }
    st.next = 0;
    st.scriptLoaded = true;
    return true;
}

void setShotDir(const std::string& dir) {
    st.shotDir = dir;
    ensureDir(dir);
}

void setSoundLog(const std::string& path) {
    st.soundLog = std::fopen(path.c_str(), "w");
    if (st.soundLog != nullptr) {
        std::fputs("# start_ms hz duration_ms\n", st.soundLog);
    }
}

void soundLogLine(const std::string& line) {
    if (st.soundLog != nullptr) {
        std::fprintf(st.soundLog, "%s\n", line.c_str());
    }
}

void writeShot(const std::string& name) {
    if (st.shotDir.empty()) {
        return;
    }
    screen::Frame frame;
    screen::render(frame, true, false);
    std::string base = st.shotDir + "/" + name;
    png::writeRgb(base + ".png", frame.width, frame.height, frame.rgb.data());
    if (!graph::graphicsActive()) {
        std::string text;
        const textcon::Cell* cells = textcon::cells();
        for (int row = 0; row < textcon::Rows; ++row) {
            std::string line;
            for (int col = 0; col < textcon::Columns; ++col) {
                uint8_t ch = cells[row * textcon::Columns + col].ch;
                line += static_cast<char>(ch == 0 ? ' ' : ch);
            }
            text += cp437::toUtf8(line) + "\n";
        }
        std::ofstream out(base + ".txt", std::ios::binary);
        out << text;
    }
    ++st.shotCount;
}

}  // namespace headless
