// The window backend: presents the PC's screen in a resizable 4:3 window and feeds its keyboard.
#include "platform/backend/sdl/sdl_backend.h"

#include <ctime>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend/sdl/sdl_internal.h"
#include "platform/cp437.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/keymap.h"
#include "platform/screen.h"

namespace sdlbackend {

namespace {

// Shows the emulated PC's screen in an SDL window and turns host events into PC key presses. start
// creates the window, renderer and sound and fills the shared state w; registerBackend hands start
// and the kBackend table to the host. The waiting calls waitForKey, poll and delay alternate
// present and pump, so the picture is refreshed and keys arrive only while the program waits.
// shutdown releases everything and resets w.
constexpr uint32_t kBlinkMs = 267;     // text-mode blink: about 1.9 Hz as on a colour card
constexpr uint32_t kTimerTickMs = 55;  // the PC's timer tick

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    SDL_Texture* sharp = nullptr;  // the frame blown up by whole factors, then smoothed to size
    int sharpW = 0, sharpH = 0;
    uint32_t shownGeneration = ~0u;
    bool shownBlink = true;
    // Set when the window itself changed, since present otherwise skips a frame whose generation
    // and blink phase are already on show.
    bool forcePresent = true;
    uint8_t pendingScan = 0;  // scan code of the key whose text input is expected
    uint32_t startTicks = 0;
    int64_t startLocal = 0;
    std::vector<char> multiDiskDrives;
    screen::Frame frame;
};

Window w;

bool blinkPhase() {
    return (SDL_GetTicks() / kBlinkMs) % 2 == 0;
}

void present() {
    // Graphics hold the phase constant, so the blink clock causes no redraws there.
    bool blink = graph::graphicsActive() ? true : blinkPhase();
    if (!w.forcePresent && w.shownGeneration == screen::generation && w.shownBlink == blink) {
        return;
    }
    w.forcePresent = false;
    w.shownGeneration = screen::generation;
    w.shownBlink = blink;
    screen::render(w.frame, blink, blink);
    // A change of video mode can alter the frame size, and a texture's size is fixed once created,
    // so it is replaced.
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
    int ww = 0;
    int wh = 0;
    // Measured in output pixels, which on a high-DPI display can exceed the window's nominal size.
    SDL_GetRendererOutputSize(w.renderer, &ww, &wh);
    // The largest 4:3 rectangle in the window, centred.
    int dw = ww;
    // A 1000x600 output first gives 1000x750, which is too tall, so it becomes 800x600 with 100
    // pixels of black at each side.
    int dh = ww * 3 / 4;
    if (dh > wh) {
        dh = wh;
        dw = wh * 4 / 3;
    }
    SDL_Rect dest{(ww - dw) / 2, (wh - dh) / 2, dw, dh};
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    // Pixels stay sharp and even: whole-factor nearest scaling first, the last fraction smoothed.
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
    // When the fit is exact or the intermediate texture cannot be used, the frame is copied
    // straight to the window with nearest scaling.
    if (!exact && w.sharp != nullptr && SDL_SetRenderTarget(w.renderer, w.sharp) == 0) {
        SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
        SDL_SetRenderTarget(w.renderer, nullptr);
        SDL_RenderCopy(w.renderer, w.sharp, nullptr, &dest);
    } else {
        SDL_RenderCopy(w.renderer, w.texture, nullptr, &dest);
    }
    SDL_RenderPresent(w.renderer);
}

void toggleFullscreen() {
    uint32_t flags = SDL_GetWindowFlags(w.window);
    bool full = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    w.forcePresent = true;
}

void handleKeyDown(const SDL_KeyboardEvent& e) {
    SDL_Scancode sc = e.keysym.scancode;
    uint16_t mod = e.keysym.mod;
    if ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT) != 0) {
        toggleFullscreen();
        return;
    }
    if (sc == SDL_SCANCODE_F4 && (mod & KMOD_CTRL) != 0) {
        // Disk change as in other DOS emulators: the next disk of every multi-disk drive.
        for (char d : w.multiDiskDrives) {
            dosfs::nextDisk(d);
        }
        return;
    }
    // A character key pushes nothing yet. Its scan code waits here until the text event brings the
    // character, which already reflects the host's keyboard layout.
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
        // Text that arrives with no remembered key takes its scan code from the keymap table
        // instead.
        uint8_t scan = w.pendingScan != 0 ? w.pendingScan : keymap::keyForChar(ch).scan;
        keyboard::push(keyboard::Key{ch, scan});
    }
    w.pendingScan = 0;
}

void handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            host::closeRequested();
        case SDL_WINDOWEVENT:
            w.forcePresent = true;
            break;
        case SDL_KEYDOWN:
            handleKeyDown(e.key);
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
    SDL_Event e;
    // Sleeps only until the first event; the rest of the queue is then drained without waiting.
    if (SDL_WaitEventTimeout(&e, static_cast<int>(ms)) != 0) {
        handle(e);
        while (SDL_PollEvent(&e) != 0) {
            handle(e);
        }
    }
}

// Milliseconds since start finished setting up; unsigned subtraction stays correct when SDL's
// counter wraps.
uint32_t millis() {
    return SDL_GetTicks() - w.startTicks;
}

void waitForKey() {
    while (keyboard::bufferEmpty()) {
        present();
        // Text mode redraws for the blinking cursor; graphics only needs events.
        pump(graph::graphicsActive() ? 500 : kBlinkMs / 2);
    }
}

void poll() {
    present();
    // A polling loop must not spin the host: each poll rests until the next tick of the PC's
    // timer (18.2 a second) or the next host event, whichever comes first.
    uint32_t left = kTimerTickMs - millis() % kTimerTickMs;
    pump(left);
}

void delay(uint32_t ms) {
    uint32_t end = millis() + ms;
    for (;;) {
        present();
        uint32_t now = millis();
        // The signed difference keeps the comparison right when the millisecond counter wraps
        // around during the delay.
        if (static_cast<int32_t>(end - now) <= 0) {
            return;
        }
        uint32_t left = end - now;
        // Slices of at most 16 ms keep the picture and the event handling alive during a long
        // delay. An event ends a slice early, but the loop still runs until the full time is over.
        pump(left < 16 ? left : 16);
    }
}

int64_t startTime() {
    return w.startLocal;
}

// 0 ends the tone. The value is only stored for the audio callback, so this returns at once.
void sound(uint32_t hz) {
    setTone(hz);
}

// Releases in reverse order of creation: textures belong to the renderer and the renderer to the
// window. Resetting w afterwards leaves no pointer to a destroyed object.
void shutdown() {
    closeAudio();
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

// Entries are matched by position, so their order must follow the fields of backend::Backend.
const backend::Backend kBackend = {
    "window", waitForKey, poll, delay, millis, startTime, sound, shutdown,
};

// On failure, error holds the message, and whatever was already created is released before
// returning false.
bool start(const host::Options& o, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window: ") + SDL_GetError() + " (use --headless without a display)";
        return false;
    }
    // Initialised apart from video, with the result ignored, so that a machine without sound still
    // gets its window.
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    int scale = o.scale;
    if (scale == 0) {
        SDL_DisplayMode mode{};
        scale = 2;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            // Scale 0 means automatic: 2 if that fits in nine tenths of the desktop, otherwise 1.
            // On 1920x1080, 960 rows fit within 972; on 1366x768, 1280 columns exceed 1229.
            while (scale > 1 && (640 * scale > mode.w * 9 / 10 || 480 * scale > mode.h * 9 / 10)) {
                --scale;
            }
        }
    }
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    w.window = SDL_CreateWindow("Kurswirbel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                640 * scale, 480 * scale, flags);
    if (w.window == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    SDL_SetWindowMinimumSize(w.window, 320, 240);
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to software drawing when no accelerated renderer is available.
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
    w.startTicks = SDL_GetTicks();
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // Adding the zone offset makes this local wall-clock seconds rather than UTC; one hour east of
    // UTC adds 3600.
    w.startLocal = static_cast<int64_t>(t) + local.tm_gmtoff;
    for (const host::DriveOption& d : o.drives) {
        // Only drives with more than one directory have a next disk for Ctrl+F4 to change to.
        if (d.dirs.size() > 1) {
            w.multiDiskDrives.push_back(d.letter);
        }
    }
    w.forcePresent = true;
    return true;
}

}  // namespace

void registerBackend() {
    host::setWindowBackend(&kBackend, start);
}

}  // namespace sdlbackend
