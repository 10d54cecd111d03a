// What SDL does not get right about the window under X11: its real size after a refused full
// screen, and a title in UTF-8 in the property desktops show.
#include <SDL2/SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <string>

#include "platform/backend/sdl/sdl_internal.h"

namespace sdlbackend {

namespace {

bool x11Window(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr && xwindow != 0;
}

// WM_NAME as STRING, for window managers that read nothing else: Latin-1, with the dashes
// beyond it as '-' and any other such character as '?'.
std::string toLatin1(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        int length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        uint32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += static_cast<size_t>(length);
        if (code < 0x100) {
            out += static_cast<char>(code);
        } else {
            out += code == 0x2013 || code == 0x2014 ? '-' : '?';
        }
    }
    return out;
}

}  // namespace

bool realWindowSize(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Window(window, display, xwindow)) {
        return false;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, xwindow, &attributes) == 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

void setWindowTitle(SDL_Window* window, const std::string& utf8) {
    SDL_SetWindowTitle(window, utf8.c_str());
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Window(window, display, xwindow)) {
        return;  // other video drivers take the title as UTF-8
    }
    // SDL converts the title for WM_NAME through the C library's locale, which mangles every
    // character beyond ASCII and may leave _NET_WM_NAME unchanged; both are set here from the
    // UTF-8 text itself.
    Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    XChangeProperty(display, xwindow, netWmName, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    std::string latin1 = toLatin1(utf8);
    XChangeProperty(display, xwindow, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()),
                    static_cast<int>(latin1.size()));
    XFlush(display);
}

}  // namespace sdlbackend
