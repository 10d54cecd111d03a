// The browser backend: the page's canvas, keyboard, Web Audio and drive C: in IndexedDB.
#pragma once

namespace webbackend {

// Registers the browser backend with the host as the window (called by main before
// host::start).
void registerBackend();

}  // namespace webbackend
