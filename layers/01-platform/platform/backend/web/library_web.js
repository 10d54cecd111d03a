// The page's side of the browser backend (platform/backend/web/web_backend.cpp): each call hands
// over to Module.kwPage, the page's own object (web/page/kurswirbel.js).
mergeInto(LibraryManager.library, {
  // Asyncify: the program's stack is put aside until the page wakes it (a key, a close, or the
  // end of the time), so the tab idles while the program waits.
  kw_wait: function(ms, kind) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.kwPage.wait(ms, kind, wakeUp);
    });
  },
  kw_next_key: function(code, capacity, typed, modifiers) {
    var e = Module.kwPage.nextKey();
    if (!e) {
      return 0;
    }
    stringToUTF8(e.code, code, capacity);
    HEAPU32[typed >> 2] = e.typed;
    HEAP32[modifiers >> 2] = e.mods;
    return 1;
  },
  kw_present: function(rgb, width, height) {
    Module.kwPage.present(HEAPU32.subarray(rgb >> 2, (rgb >> 2) + width * height), width, height);
  },
  kw_now: function() {
    return performance.now();
  },
  kw_speed: function() {
    return Module.kwPage.speed || 1;
  },
  kw_local_seconds: function() {
    var d = new Date();
    return Math.floor(d.getTime() / 1000) - d.getTimezoneOffset() * 60;
  },
  kw_sound: function(hz) {
    Module.kwPage.sound(hz);
  },
  kw_card_start: function(samples, count, rate) {
    Module.kwPage.cardStart(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate);
  },
  kw_card_played: function() {
    return Module.kwPage.cardPlayed();
  },
  kw_card_stop: function() {
    Module.kwPage.cardStop();
  },
  kw_drive_changed: function() {
    Module.kwPage.driveChanged();
  },
  kw_closing: function() {
    return Module.kwPage.closing ? 1 : 0;
  },
});
