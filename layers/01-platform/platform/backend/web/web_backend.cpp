// The browser backend: presents the PC's screen on the page's canvas, feeds its keyboard from
// the page's key events, plays the speaker and the sound card through Web Audio and keeps
// drive C: in IndexedDB. The waiting calls yield to the browser (Asyncify), so an idle tab
// costs nearly nothing; the page's side is platform/backend/web/library_web.js and web/page.
#include "platform/backend/web/web_backend.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend/web/web_audio.h"
#include "platform/backend/web/web_keys.h"
#include "platform/cms.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

// The page's side (library_web.js).
extern "C" {
// Yields to the browser until a key event or a close arrives or ms milliseconds have passed.
// `kind` says what the program does meanwhile: 0 waits for a key, 1 polls, 2 lets time pass.
void kw_wait(int ms, int kind);
// Takes the oldest key event of the page: its KeyboardEvent.code into `code`, the character
// it types (0: none) and the modifier bits. 0 when there is none.
int kw_next_key(char* code, int capacity, uint32_t* typed, int* modifiers);
// Shows w x h pixels of 0xRRGGBB on the canvas.
void kw_present(const uint32_t* rgb, int width, int height);
double kw_now();            // milliseconds on the page's clock
int kw_speed();             // how fast the program's clock runs: 1, or 10 while F12 is held
double kw_local_seconds();  // local date and time as seconds since 1970
void kw_sound(int hz);
void kw_card_start(const float* samples, int count, int rate);
double kw_card_played();  // milliseconds of the piece played
void kw_card_stop();
void kw_drive_changed();  // a file of a drive was changed: store drive C:
int kw_closing();         // the tab is being closed or reloaded
}

namespace webbackend {

namespace {

constexpr uint32_t kBlinkMs = 267;     // text-mode blink: about 1.9 Hz as on a colour card
constexpr uint32_t kTimerTickMs = 55;  // the PC's timer tick
constexpr int kAudioRate = 44100;
// A piece also counts as played once this much longer than its length has passed on the
// clock, so that a tab without sound (no key pressed yet) does not keep the logo up.
constexpr double kStallMs = 500;

struct Page {
    double clockMs = 0;  // the program's clock
    double lastReal = 0;
    int speed = 1;
    int64_t startLocal = 0;
    uint32_t shownGeneration = ~0u;
    bool shownBlink = true;
    bool shownGraphics = false;
    screen::Frame frame;
    double cardStart = 0;
    std::vector<float> cardSamples;
};

Page page;

// The program's clock: real milliseconds, ten times as many while F12 is held.
void advanceClock() {
    double now = kw_now();
    page.clockMs += (now - page.lastReal) * page.speed;
    page.lastReal = now;
    page.speed = kw_speed() > 1 ? kw_speed() : 1;
}

uint32_t millis() {
    advanceClock();
    return static_cast<uint32_t>(page.clockMs);
}

bool blinkPhase() {
    return (millis() / kBlinkMs) % 2 == 0;
}

void present() {
    bool graphics = graph::graphicsActive();
    bool blink = graphics ? true : blinkPhase();
    if (page.shownGeneration == screen::generation && page.shownBlink == blink &&
        page.shownGraphics == graphics) {
        return;
    }
    page.shownGeneration = screen::generation;
    page.shownBlink = blink;
    page.shownGraphics = graphics;
    screen::render(page.frame, blink, blink);
    kw_present(page.frame.rgb.data(), page.frame.width, page.frame.height);
}

// Moves the page's key events into the keyboard buffer; a close ends the program here.
void pump() {
    if (kw_closing() != 0) {
        host::closeRequested();
    }
    char code[32];
    uint32_t typed = 0;
    int mods = 0;
    while (kw_next_key(code, sizeof code, &typed, &mods) != 0) {
        keyboard::Key key{};
        if (webkeys::translate(code, typed, mods, key)) {
            keyboard::push(key);
        }
    }
}

enum WaitKind { KeyWait = 0, Polling = 1, Delay = 2 };

// Rests until a page event, or at most ms.
void rest(uint32_t ms, WaitKind kind) {
    present();
    kw_wait(static_cast<int>(ms / page.speed), kind);
    pump();
}

void waitForKey() {
    pump();
    while (keyboard::bufferEmpty()) {
        // Text mode wakes when the blink phase turns; graphics only needs events.
        rest(graph::graphicsActive() ? 1000 : kBlinkMs - millis() % kBlinkMs, KeyWait);
    }
}

void poll() {
    // A polling loop must not spin the host: each poll rests until the next tick of the PC's
    // timer (18.2 a second) or the next key, whichever comes first.
    rest(kTimerTickMs - millis() % kTimerTickMs, Polling);
}

void delay(uint32_t ms) {
    uint32_t end = millis() + ms;
    for (;;) {
        uint32_t now = millis();
        if (static_cast<int32_t>(end - now) <= 0) {
            present();
            return;
        }
        uint32_t left = end - now;
        rest(!graph::graphicsActive() && left > kBlinkMs ? kBlinkMs : left, Delay);
    }
}

int64_t startTime() {
    return page.startLocal;
}

void sound(uint32_t hz) {
    kw_sound(static_cast<int>(hz));
}

bool cardStart(const cms::Piece& piece) {
    webaudio::renderPiece(piece, kAudioRate, page.cardSamples);
    page.cardStart = kw_now();
    kw_card_start(page.cardSamples.data(), static_cast<int>(page.cardSamples.size()), kAudioRate);
    return true;
}

uint32_t cardPlayed() {
    double played = kw_card_played();
    double stalled = kw_now() - page.cardStart - kStallMs;
    return static_cast<uint32_t>(played > stalled ? played : (stalled > 0 ? stalled : 0));
}

void cardStop() {
    kw_card_stop();
    page.cardSamples.clear();
}

const cms::Output kCard = {cardStart, cardPlayed, cardStop};

void shutdown() {
    kw_sound(0);
    kw_card_stop();
    cms::setOutput(nullptr);
    dosfs::setChangeHandler(nullptr);
    kw_drive_changed();
}

const backend::Backend kBackend = {
    "browser", waitForKey, poll, delay, millis, startTime, sound, shutdown,
};

bool start(const host::Options& o, std::string& error) {
    page.lastReal = kw_now();
    page.startLocal = static_cast<int64_t>(kw_local_seconds());
    // The page's sound button mutes and unmutes; the card's driver is resident unless the
    // program was started without sound.
    if (!o.mute) {
        cms::setOutput(&kCard);
    }
    dosfs::setChangeHandler(kw_drive_changed);
    return true;
}

}  // namespace

void registerBackend() {
    host::setWindowBackend(&kBackend, start);
}

}  // namespace webbackend
