// The window backend: presents the PC's screen in a resizable 4:3 window and feeds its keyboard.
#include "platform/backend/sdl/sdl_backend.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend/headless/keyscript.h"
#include "platform/backend/sdl/desktop.h"
#include "platform/backend/sdl/sdl_internal.h"
#include "platform/cp437.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/keymap.h"
#include "platform/manual.h"
#include "platform/png.h"
#include "platform/screen.h"
#include "platform/textlog.h"

namespace sdlbackend {

namespace {

constexpr uint32_t kBlinkMs = 267;     // text-mode blink: about 1.9 Hz as on a colour card
constexpr uint32_t kTimerTickMs = 55;  // the PC's timer tick
constexpr uint32_t kTitleNoticeMs = 2000;
constexpr uint32_t kFastForward = 10;  // F12 held: the program's clock runs ten times as fast
// How long a window manager may take to carry out Alt+Enter before the window's real size counts.
constexpr uint32_t kFullscreenSettleMs = 500;
const char* const kTitle = "Kurswirbel";

// The screen scaled to the window, kept per blink phase: while only the cursor blinks, a present
// is one copy of the right one instead of scaling the whole frame again.
struct Composed {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint32_t generation = 0;
    bool graphics = false;
    bool valid = false;
};

struct Recording {
    std::string path;
    std::vector<keyscript::Token> tokens;
    uint32_t last = 0;  // time of the previous token
    bool failed = false;
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    SDL_Texture* sharp = nullptr;  // the frame blown up by whole factors, then smoothed to size
    int sharpW = 0, sharpH = 0;
    uint32_t shownGeneration = ~0u;
    bool shownBlink = true;
    bool forcePresent = true;
    uint8_t pendingScan = 0;  // scan code of the key whose text input is expected
    // The program's clock: real milliseconds, ten times as many while F12 is held.
    uint32_t clockTicks = 0;  // SDL ticks when clockMs was last brought up to date
    uint64_t clockMs = 0;
    uint32_t speed = 1;
    // Alt+Enter: full screen asked for (whatever the window manager made of it), the window's
    // place and size before, and when to compare SDL's size with the real one (0: not due).
    bool fullRequested = false;
    SDL_Rect windowed{0, 0, 0, 0};
    uint32_t settleAt = 0;
    // The opening size once more with the frame, when the window manager has put one around the
    // window after it appeared (0: done).
    uint32_t fitAt = 0;
    SDL_Rect usable{0, 0, 0, 0};
    int64_t startLocal = 0;
    std::vector<char> multiDiskDrives;
    screen::Frame frame;
    Composed composed[2];     // blink phase off, on (graphics: on)
    uint32_t titleUntil = 0;  // a notice in the title until then (0: none)
    Recording record;
};

Window w;

bool blinkPhase() {
    return (SDL_GetTicks() / kBlinkMs) % 2 == 0;
}

uint32_t millis();

// Scales the frame into `target` (the current render target): whole-factor nearest scaling
// first, the last fraction smoothed, so that pixels stay sharp and even.
void drawFrame(SDL_Texture* target, const SDL_Rect* dest, int dw, int dh) {
    int kx = (dw + w.texW - 1) / w.texW;
    int ky = (dh + w.texH - 1) / w.texH;
    bool exact = kx * w.texW == dw && ky * w.texH == dh;
    if (!exact && SDL_RenderTargetSupported(w.renderer)) {
        if (w.sharp == nullptr || w.sharpW != kx * w.texW || w.sharpH != ky * w.texH) {
            if (w.sharp != nullptr) {
                SDL_DestroyTexture(w.sharp);
            }
            w.sharpW = kx * w.texW;
            w.sharpH = ky * w.texH;
            w.sharp = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGB888,
                                        SDL_TEXTUREACCESS_TARGET, w.sharpW, w.sharpH);
            if (w.sharp != nullptr) {
                SDL_SetTextureScaleMode(w.sharp, SDL_ScaleModeLinear);
            }
        }
    }
    if (!exact && w.sharp != nullptr && SDL_SetRenderTarget(w.renderer, w.sharp) == 0) {
        SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
        SDL_SetRenderTarget(w.renderer, target);
        SDL_RenderCopy(w.renderer, w.sharp, nullptr, dest);
    } else {
        SDL_RenderCopy(w.renderer, w.texture, nullptr, dest);
    }
}

// Renders the screen in the blink phase and uploads it to the frame texture.
void uploadFrame(bool blink) {
    screen::render(w.frame, blink, blink);
    if (w.texture == nullptr || w.texW != w.frame.width || w.texH != w.frame.height) {
        if (w.texture != nullptr) {
            SDL_DestroyTexture(w.texture);
        }
        w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGB888,
                                      SDL_TEXTUREACCESS_STREAMING, w.frame.width, w.frame.height);
        SDL_SetTextureScaleMode(w.texture, SDL_ScaleModeNearest);
        w.texW = w.frame.width;
        w.texH = w.frame.height;
    }
    SDL_UpdateTexture(w.texture, nullptr, w.frame.rgb.data(), w.frame.width * 4);
}

// The scaled screen of this blink phase, made again only when the screen changed since.
SDL_Texture* composedFor(bool blink, int dw, int dh) {
    Composed& c = w.composed[blink ? 1 : 0];
    bool graphics = graph::graphicsActive();
    if (c.valid && c.width == dw && c.height == dh && c.generation == screen::generation &&
        c.graphics == graphics) {
        return c.texture;
    }
    if (c.texture == nullptr || c.width != dw || c.height != dh) {
        if (c.texture != nullptr) {
            SDL_DestroyTexture(c.texture);
        }
        c.texture = SDL_RenderTargetSupported(w.renderer)
                        ? SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGB888,
                                            SDL_TEXTUREACCESS_TARGET, dw, dh)
                        : nullptr;
        c.width = dw;
        c.height = dh;
    }
    c.valid = false;
    if (c.texture == nullptr || SDL_SetRenderTarget(w.renderer, c.texture) != 0) {
        return nullptr;
    }
    uploadFrame(blink);
    drawFrame(c.texture, nullptr, dw, dh);
    SDL_SetRenderTarget(w.renderer, nullptr);
    c.valid = true;
    c.generation = screen::generation;
    c.graphics = graphics;
    return c.texture;
}

void invalidateComposed() {
    for (Composed& c : w.composed) {
        c.valid = false;
    }
}

// While SDL's size of the window may differ from the real one (after Alt+Enter, until the window
// manager has answered or refused), the part of the renderer's output that the window really
// shows: its top rows for the software renderer, which copies its picture to the window's
// top left, the bottom ones for OpenGL, whose picture is anchored at the bottom left.
void visibleArea(SDL_Rect& area) {
    int realW = 0;
    int realH = 0;
    if ((w.settleAt == 0 && !w.fullRequested) || !realWindowSize(w.window, realW, realH)) {
        return;
    }
    int sdlW = 0;
    int sdlH = 0;
    SDL_GetWindowSize(w.window, &sdlW, &sdlH);
    if (sdlW <= 0 || sdlH <= 0 || (realW >= sdlW && realH >= sdlH)) {
        return;
    }
    // The output may have more pixels than the window has points (a high-density display).
    int showW = std::min(area.w, area.w * realW / sdlW);
    int showH = std::min(area.h, area.h * realH / sdlH);
    SDL_RendererInfo info{};
    bool software = SDL_GetRendererInfo(w.renderer, &info) == 0 &&
                    std::string(info.name) == "software";
    area.y = software ? 0 : area.h - showH;
    area.w = showW;
    area.h = showH;
}

void presentPhase(bool blink) {
    if (!w.forcePresent && w.shownGeneration == screen::generation && w.shownBlink == blink) {
        return;
    }
    w.forcePresent = false;
    w.shownGeneration = screen::generation;
    w.shownBlink = blink;
    int ww = 0;
    int wh = 0;
    SDL_GetRendererOutputSize(w.renderer, &ww, &wh);
    SDL_Rect area{0, 0, ww, wh};
    visibleArea(area);
    // The largest 4:3 rectangle in the visible area, centred.
    int dw = area.w;
    int dh = area.w * 3 / 4;
    if (dh > area.h) {
        dh = area.h;
        dw = area.h * 4 / 3;
    }
    if (dw <= 0 || dh <= 0) {
        return;
    }
    SDL_Rect dest{area.x + (area.w - dw) / 2, area.y + (area.h - dh) / 2, dw, dh};
    SDL_Texture* scaled = composedFor(blink, dw, dh);
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    if (scaled != nullptr) {
        SDL_RenderCopy(w.renderer, scaled, nullptr, &dest);
    } else {
        uploadFrame(blink);  // no render targets: scale straight into the window each time
        drawFrame(nullptr, &dest, dw, dh);
    }
    SDL_RenderPresent(w.renderer);
}

void present() {
    presentPhase(graph::graphicsActive() ? true : blinkPhase());
}

void showTitleNotice(const std::string& text) {
    setWindowTitle(w.window, std::string(kTitle) + " \u2013 " + text);
    w.titleUntil = SDL_GetTicks() + kTitleNoticeMs;
    if (w.titleUntil == 0) {
        w.titleUntil = 1;
    }
}

void endTitleNotice() {
    if (w.titleUntil != 0 && static_cast<int32_t>(SDL_GetTicks() - w.titleUntil) >= 0) {
        setWindowTitle(w.window, kTitle);
        w.titleUntil = 0;
    }
}

keyscript::Token step(keyscript::TokenKind kind) {
    keyscript::Token t;
    t.kind = kind;
    return t;
}

// --record: every step goes to the file at once (through a new file renamed over the old), so
// that a session that ends in any way leaves its script.
void recordStep(const keyscript::Token& token) {
    Recording& r = w.record;
    if (r.path.empty()) {
        return;
    }
    uint32_t now = millis();
    if (now != r.last) {
        keyscript::Token wait = step(keyscript::TokenKind::Wait);
        wait.waitMs = now - r.last;
        r.tokens.push_back(wait);
    }
    r.last = now;
    r.tokens.push_back(token);
    std::string text =
        "# Recorded in the window; replay: RUN --headless --keys FILE with the same drives and\n"
        "# DOS parameters (each wait is the time since the token before it).\n" +
        keyscript::write(r.tokens);
    std::string tmp = r.path + ".part";
    std::FILE* f = std::fopen(tmp.c_str(), "wbe");
    bool ok = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = f != nullptr && std::fclose(f) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), r.path.c_str()) == 0;
    if (!ok && !r.failed) {
        r.failed = true;
        host::diagnostic("RUN: cannot write the recording " + r.path);
    }
}

void recordKey(keyboard::Key key) {
    keyscript::Token t = step(keyscript::TokenKind::Key);
    t.key = key;
    recordStep(t);
}

// Ctrl+F5: the screen as shown, 4:3, into the shots folder of the user's data folder.
void screenshot() {
    std::string dir = host::dataHome() + "/shots";
    for (size_t slash = 1; slash != std::string::npos; slash = dir.find('/', slash + 1)) {
        ::mkdir(dir.substr(0, slash).c_str(), 0755);
    }
    ::mkdir(dir.c_str(), 0755);
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "kurswirbel-%Y%m%d-%H%M%S", &local);
    std::string name = stamp;
    struct stat sb {};
    for (int n = 2; ::stat((dir + "/" + name + ".png").c_str(), &sb) == 0; ++n) {
        name = std::string(stamp) + "-" + std::to_string(n);
    }
    bool blink = graph::graphicsActive() ? true : blinkPhase();
    screen::Frame frame;
    screen::render(frame, blink, blink);
    std::vector<uint32_t> rgb;
    int width = 0;
    int height = 0;
    aspectImage(frame, rgb, width, height);
    std::string path = dir + "/" + name + ".png";
    if (png::writeRgb(path, width, height, rgb.data())) {
        showTitleNotice("Bildschirmfoto " + path);
        keyscript::Token shot = step(keyscript::TokenKind::Shot);
        shot.name = name;
        recordStep(shot);
    } else {
        showTitleNotice("Bildschirmfoto nicht geschrieben: " + path);
    }
}

// Alt+Enter: full screen, and back to the window as it was before, whatever the window manager
// did with the request (a manager may refuse full screen and keep the window as it is).
void toggleFullscreen() {
    if (!w.fullRequested) {
        SDL_GetWindowPosition(w.window, &w.windowed.x, &w.windowed.y);
        SDL_GetWindowSize(w.window, &w.windowed.w, &w.windowed.h);
        SDL_SetWindowFullscreen(w.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        w.fullRequested = true;
    } else {
        SDL_SetWindowFullscreen(w.window, 0);
        if (w.windowed.w > 0 && w.windowed.h > 0) {
            SDL_SetWindowSize(w.window, w.windowed.w, w.windowed.h);
            SDL_SetWindowPosition(w.window, w.windowed.x, w.windowed.y);
        }
        w.fullRequested = false;
    }
    w.settleAt = SDL_GetTicks() + kFullscreenSettleMs;
    if (w.settleAt == 0) {
        w.settleAt = 1;
    }
    w.forcePresent = true;
}

// SDL takes the size it asked for as the window's size; where the display server's size differs
// (full screen refused), SDL is given the real size, so that the screen is drawn into the window
// as it is and nothing falls outside it.
void settleWindowSize() {
    if (w.settleAt == 0 || static_cast<int32_t>(SDL_GetTicks() - w.settleAt) < 0) {
        return;
    }
    w.settleAt = 0;
    int realW = 0;
    int realH = 0;
    int sdlW = 0;
    int sdlH = 0;
    SDL_GetWindowSize(w.window, &sdlW, &sdlH);
    if (!realWindowSize(w.window, realW, realH) || (realW == sdlW && realH == sdlH)) {
        return;
    }
    if ((SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        SDL_SetWindowFullscreen(w.window, 0);
    }
    SDL_SetWindowSize(w.window, realW, realH);
    invalidateComposed();
    w.forcePresent = true;
}

// A window manager frames the window only once it is shown, so the frame's size is known only
// then: the window is made smaller when it no longer fits the usable area with its frame.
void fitFramedWindow() {
    if (w.fitAt == 0 || static_cast<int32_t>(SDL_GetTicks() - w.fitAt) < 0) {
        return;
    }
    w.fitAt = 0;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (w.fullRequested || SDL_GetWindowBordersSize(w.window, &top, &left, &bottom, &right) != 0 ||
        top + left + bottom + right == 0) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(w.window, &width, &height);
    WindowSize framed = windowSize(w.usable.w, w.usable.h, left + right, top + bottom);
    if (framed.width < width || framed.height < height) {
        SDL_SetWindowSize(w.window, framed.width, framed.height);
        SDL_SetWindowPosition(w.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        w.forcePresent = true;
    }
}

// Brings the program's clock up to now at the speed that held since the last look.
void advanceClock() {
    uint32_t now = SDL_GetTicks();
    w.clockMs += static_cast<uint64_t>(now - w.clockTicks) * w.speed;
    w.clockTicks = now;
}

// F12 down and up: the clock's speed (the program never sees the key).
void setSpeed(uint32_t speed) {
    advanceClock();
    w.speed = speed;
    setCardSpeed(speed);
}

// F11: the manual in the desktop's viewer; the title says what happened.
void openManual() {
    std::string page = manual::path();
    if (page.empty()) {
        showTitleNotice("Spielanleitung nicht gefunden");
    } else if (manual::open(page)) {
        showTitleNotice("Spielanleitung im Browser ge\u00f6ffnet: " + page);
    } else {
        showTitleNotice("Spielanleitung: xdg-open fehlt (" + page + ")");
    }
}

void handleKeyDown(const SDL_KeyboardEvent& e) {
    SDL_Scancode sc = e.keysym.scancode;
    uint16_t mod = e.keysym.mod;
    if ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT) != 0) {
        toggleFullscreen();
        return;
    }
    if (sc == SDL_SCANCODE_F4 && (mod & KMOD_CTRL) != 0) {
        // Ctrl+F4 changes disks: the next disk of every multi-disk drive.
        for (char d : w.multiDiskDrives) {
            dosfs::nextDisk(d);
            keyscript::Token disk = step(keyscript::TokenKind::Disk);
            disk.drive = d;
            recordStep(disk);
        }
        return;
    }
    if (sc == SDL_SCANCODE_F5 && (mod & KMOD_CTRL) != 0) {
        screenshot();
        return;
    }
    if (sc == SDL_SCANCODE_F11) {
        if (e.repeat == 0) {
            openManual();
        }
        return;
    }
    if (sc == SDL_SCANCODE_F12) {
        if (e.repeat == 0) {
            setSpeed(kFastForward);
        }
        return;
    }
    if (typesText(sc, mod)) {
        w.pendingScan = pcScan(sc);
        return;
    }
    keyboard::Key key{};
    if (specialKey(sc, mod, key)) {
        keyboard::push(key);
    }
}

void handleText(const char* utf8) {
    std::string text;
    if (!cp437::fromUtf8(utf8, text)) {
        return;
    }
    for (unsigned char ch : text) {
        uint8_t scan = w.pendingScan != 0 ? w.pendingScan : keymap::keyForChar(ch).scan;
        keyboard::push(keyboard::Key{ch, scan});
    }
    w.pendingScan = 0;
}

void handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            recordStep(step(keyscript::TokenKind::Close));
            host::closeRequested();
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                setSpeed(1);  // F12's release goes to another window
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && w.settleAt == 0) {
                w.settleAt = SDL_GetTicks() + kFullscreenSettleMs;
                w.settleAt += w.settleAt == 0 ? 1 : 0;
            }
            w.forcePresent = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            invalidateComposed();
            w.forcePresent = true;
            break;
        case SDL_KEYDOWN:
            handleKeyDown(e.key);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode == SDL_SCANCODE_F12) {
                setSpeed(1);
            }
            break;
        case SDL_TEXTINPUT:
            handleText(e.text.text);
            break;
        default:
            break;
    }
}

// Waits up to `ms` for host events and handles all that are there.
void pump(uint32_t ms) {
    for (uint32_t until : {w.titleUntil, w.settleAt, w.fitAt}) {
        if (until != 0) {
            uint32_t left = until - SDL_GetTicks();
            ms = static_cast<int32_t>(left) <= 0 ? 0 : std::min(ms, left);
        }
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(ms)) != 0) {
        handle(e);
        while (SDL_PollEvent(&e) != 0) {
            handle(e);
        }
    }
    endTitleNotice();
    settleWindowSize();
    fitFramedWindow();
    // A signal that counts as a close is the window's close (seen within one pump's wait).
    if (int signal = host::closeSignalled(); signal != 0) {
        keyscript::Token t = step(keyscript::TokenKind::Signal);
        t.name = host::closeSignalName(signal);
        recordStep(t);
        host::closeRequested();
    }
}

uint32_t millis() {
    advanceClock();
    return static_cast<uint32_t>(w.clockMs);
}

// Real milliseconds until the program's clock has run `ms` further (at least 1 while ms > 0).
uint32_t realMs(uint32_t ms) {
    return ms == 0 ? 0 : std::max<uint32_t>(1, ms / w.speed);
}

void waitForKey() {
    textlog::flush();
    while (keyboard::bufferEmpty()) {
        present();
        // Text mode wakes when the blink phase turns; graphics only needs events.
        pump(graph::graphicsActive() ? 500 : kBlinkMs - SDL_GetTicks() % kBlinkMs);
    }
}

void poll() {
    present();
    // A polling loop must not spin the host: each poll rests until the next tick of the PC's
    // timer (18.2 a second) or the next host event, whichever comes first.
    uint32_t left = kTimerTickMs - millis() % kTimerTickMs;
    pump(realMs(left));
}

void delay(uint32_t ms) {
    uint32_t end = millis() + ms;
    for (;;) {
        present();
        uint32_t now = millis();
        if (static_cast<int32_t>(end - now) <= 0) {
            return;
        }
        uint32_t left = realMs(end - now);
        pump(left < 16 ? left : 16);
    }
}

int64_t startTime() {
    return w.startLocal;
}

void sound(uint32_t hz) {
    setTone(hz);
}

void shutdown() {
    closeAudio();
    keyboard::setSeenHandler(nullptr);
    for (Composed& c : w.composed) {
        if (c.texture != nullptr) {
            SDL_DestroyTexture(c.texture);
        }
    }
    if (w.sharp != nullptr) {
        SDL_DestroyTexture(w.sharp);
    }
    if (w.texture != nullptr) {
        SDL_DestroyTexture(w.texture);
    }
    if (w.renderer != nullptr) {
        SDL_DestroyRenderer(w.renderer);
    }
    if (w.window != nullptr) {
        SDL_DestroyWindow(w.window);
    }
    SDL_Quit();
    w = Window{};
}

const backend::Backend kBackend = {
    "window", waitForKey, poll, delay, millis, startTime, sound, shutdown,
};

// True when the renderer just made is OpenGL rasterised in software (a virtual display, a
// machine without a graphics driver).
bool softwareOpenGl() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w.renderer, &info) != 0 || std::string(info.name).find("opengl") != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(0x1F01) : nullptr;  // GL_RENDERER
    if (name == nullptr) {
        return false;
    }
    std::string renderer = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (renderer.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool start(const host::Options& o, std::string& error) {
    // SIGTERM, SIGHUP and SIGINT are the platform's own (host::closeSignalled), for both backends.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window: ") + SDL_GetError() + " (use --headless without a display)";
        return false;
    }
    // Without --scale: the largest 4:3 size that fits the usable desktop (see windowSize).
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode{0, 1280, 960, 0, nullptr};  // without a desktop size: 2 x 640x480
        SDL_GetDesktopDisplayMode(0, &mode);
        usable.w = mode.w;
        usable.h = mode.h;
    }
    WindowSize size = o.scale != 0 ? WindowSize{640 * o.scale, 480 * o.scale}
                                   : windowSize(usable.w, usable.h);
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    w.window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                size.height, flags);
    if (w.window == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    SDL_SetWindowMinimumSize(w.window, 320, 240);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (o.scale == 0 && SDL_GetWindowBordersSize(w.window, &top, &left, &bottom, &right) == 0) {
        // With its frame the window must still fit: smaller when it does not.
        WindowSize framed = windowSize(usable.w, usable.h, left + right, top + bottom);
        if (framed.width != size.width || framed.height != size.height) {
            SDL_SetWindowSize(w.window, framed.width, framed.height);
            SDL_SetWindowPosition(w.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            size = framed;
        }
    }
    if (o.scale == 0 && !o.fullscreen) {
        w.usable = usable;
        w.fitAt = SDL_GetTicks() + kFullscreenSettleMs;
        w.fitAt += w.fitAt == 0 ? 1 : 0;
    }
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED);
    if (w.renderer != nullptr && softwareOpenGl() &&
        SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
        // OpenGL drawn by the CPU redraws and copies the whole window for every blink of the
        // cursor; SDL's own software renderer with the X server's shared memory costs a
        // fraction of that.
        SDL_DestroyRenderer(w.renderer);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
        if (w.renderer == nullptr) {  // no framebuffer of its own (Wayland): OpenGL after all
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
            w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED);
        }
    }
    if (w.renderer == nullptr) {
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (w.renderer == nullptr) {
        error = std::string("no renderer: ") + SDL_GetError();
        SDL_DestroyWindow(w.window);
        SDL_Quit();
        return false;
    }
    openAudio(o.mute);
    SDL_StartTextInput();
    w.clockTicks = SDL_GetTicks();
    w.clockMs = 0;
    if (o.fullscreen) {
        w.fullRequested = true;  // Alt+Enter gives the window its opening size
        SDL_GetWindowPosition(w.window, &w.windowed.x, &w.windowed.y);
        w.windowed.w = size.width;
        w.windowed.h = size.height;
        w.settleAt = SDL_GetTicks() + kFullscreenSettleMs;
    }
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    w.startLocal = static_cast<int64_t>(t) + local.tm_gmtoff;
    for (const host::DriveOption& d : o.drives) {
        if (d.dirs.size() > 1) {
            w.multiDiskDrives.push_back(d.letter);
        }
    }
    if (!o.record.empty()) {
        w.record.path = o.record;
        keyboard::setSeenHandler(recordKey);
    }
    w.forcePresent = true;
    return true;
}

}  // namespace

bool startForBenchmark(int scale, std::string& error) {
    host::Options o;
    o.scale = scale;
    o.mute = true;
    if (!start(o, error)) {
        return false;
    }
    backend::select(&kBackend);
    return true;
}

void presentForBenchmark(bool blink) {
    presentPhase(blink);
}

void registerBackend() {
    host::setWindowBackend(&kBackend, start);
}

}  // namespace sdlbackend
