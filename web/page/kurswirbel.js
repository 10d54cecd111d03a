// The page of the web edition: loads the program (RUN.wasm) and the disks, keeps drive C: and
// the printouts in IndexedDB, installs the game on C: as the desktop launcher does, turns key
// events into the program's keys, shows its screen on the canvas and plays its sound. The
// program's side is layers/01-platform/platform/backend/web (web_backend.cpp, library_web.js).
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const query = new URLSearchParams(location.search);

  // ---- Messages instead of a blank page ----

  function message(text, buttons) {
    const box = $('message');
    box.textContent = '';
    for (const line of text.split('\n')) {
      const p = document.createElement('p');
      p.textContent = line;
      box.appendChild(p);
    }
    for (const [label, action] of buttons || []) {
      const b = document.createElement('button');
      b.textContent = label;
      b.addEventListener('click', action);
      box.appendChild(b);
    }
    box.hidden = false;
    $('loading').hidden = true;
  }

  function fail(text) {
    message(text + '\nLaden Sie die Seite neu, um es noch einmal zu versuchen.',
            [['Neu laden', () => location.reload()]]);
  }

  // ---- The program's state as the page sees it ----

  const kw = {
    keys: [],          // key events not yet taken by the program
    waker: null,       // wakes the program from its wait
    timer: 0,
    closing: false,    // the tab is going: the program saves and ends at its next look
    running: false,
    ended: false,
    speed: 1,          // 10 while F12 is held
    firstPicture: 0,   // performance.now() of the first picture
    keyAt: 0,          // performance.now() of a key not yet answered by a picture
    latencies: [],     // ms from a key to the picture that answered it
    presents: 0,
    lastPresent: 0,
  };
  window.kurswirbel = kw;  // for the tests and the curious

  // The program waits: until a key, a close, or ms. kind: 0 for a key, 1 polling, 2 a delay.
  kw.wait = (ms, kind, wakeUp) => {
    kw.waker = wakeUp;
    kw.waitKind = kind;
    if (kind === 0 && !kw.firstKeyWait) {
      kw.firstKeyWait = performance.now();  // the intro is over: the first question
    }
    if (kw.keys.length > 0 || kw.closing) {
      wake();
      return;
    }
    kw.timer = setTimeout(wake, Math.max(0, ms));
  };

  function wake() {
    const w = kw.waker;
    if (!w) {
      return;
    }
    kw.waker = null;
    kw.waitKind = -1;
    clearTimeout(kw.timer);
    try {
      w();
    } catch (e) {
      if (!(e && e.name === 'ExitStatus')) {
        throw e;
      }
    }
  }

  kw.nextKey = () => kw.keys.shift() || null;

  // ---- The screen ----

  const screenCanvas = $('screen');
  const frameCanvas = $('frame');
  const frameContext = frameCanvas.getContext('2d');
  const screenContext = screenCanvas.getContext('2d');
  let image = null;

  let shown = null;  // the frame last shown, to draw only the rectangle that changed

  // The program's frame (0xRRGGBB per pixel) goes to the frame canvas pixel for pixel, then to
  // the screen at 4:3: blown up by whole factors without smoothing, the last fraction smoothed,
  // so that pixels stay sharp and even. Only the rectangle that changed is drawn again (a
  // ticking clock is a few digits, not the whole screen).
  kw.present = (rgb, width, height) => {
    let all = false;
    if (frameCanvas.width !== width || frameCanvas.height !== height || !image) {
      frameCanvas.width = width;
      frameCanvas.height = height;
      image = frameContext.createImageData(width, height);
      shown = new Uint32Array(width * height);
      all = true;
    }
    let x0 = width;
    let y0 = height;
    let x1 = -1;
    let y1 = -1;
    const px = image.data;
    for (let y = 0, i = 0; y < height; y++) {
      for (let x = 0; x < width; x++, i++) {
        const c = rgb[i];
        if (c !== shown[i] || all) {
          shown[i] = c;
          const j = i * 4;
          px[j] = c >>> 16;
          px[j + 1] = (c >>> 8) & 0xff;
          px[j + 2] = c & 0xff;
          px[j + 3] = 255;
          if (x < x0) {
            x0 = x;
          }
          if (x > x1) {
            x1 = x;
          }
          if (y < y0) {
            y0 = y;
          }
          y1 = y;
        }
      }
    }
    if (x1 >= 0) {
      frameContext.putImageData(image, 0, 0, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
      drawScreen(all ? null : [x0, y0, x1 - x0 + 1, y1 - y0 + 1]);
    }
    kw.presents++;
    kw.lastPresent = performance.now();
    if (kw.keyAt) {
      kw.latencies.push(kw.lastPresent - kw.keyAt);
      kw.keyAt = 0;
    }
    if (!kw.firstPicture) {
      kw.firstPicture = kw.lastPresent;
      $('loading').hidden = true;
    }
  };

  // The screen canvas has the size of the 4:3 rectangle it is shown in (device pixels), so the
  // browser only copies it. Into it goes the frame blown up by whole factors without smoothing
  // (the sharp canvas), then smoothed down by the last fraction; `part` (x, y, w, h of the
  // frame) limits both steps to what changed.
  const sharpCanvas = document.createElement('canvas');
  const sharpContext = sharpCanvas.getContext('2d');

  function drawScreen(part) {
    const stage = $('stage');
    const ratio = window.devicePixelRatio || 1;
    let cssW = stage.clientWidth;
    let cssH = Math.floor(cssW * 3 / 4);
    if (cssH > stage.clientHeight) {
      cssH = stage.clientHeight;
      cssW = Math.floor(cssH * 4 / 3);
    }
    cssW = Math.max(1, cssW);
    cssH = Math.max(1, cssH);
    screenCanvas.style.width = cssW + 'px';
    screenCanvas.style.height = cssH + 'px';
    const w = Math.round(cssW * ratio);
    const h = Math.round(cssH * ratio);
    if (screenCanvas.width !== w || screenCanvas.height !== h) {
      screenCanvas.width = w;
      screenCanvas.height = h;
      part = null;
    }
    const fw = frameCanvas.width;
    const fh = frameCanvas.height;
    if (!fw) {
      return;
    }
    const kx = Math.max(1, Math.ceil(w / fw));
    const ky = Math.max(1, Math.ceil(h / fh));
    if (sharpCanvas.width !== kx * fw || sharpCanvas.height !== ky * fh) {
      sharpCanvas.width = kx * fw;
      sharpCanvas.height = ky * fh;
      part = null;
    }
    let [x, y, pw, ph] = part || [0, 0, fw, fh];
    sharpContext.imageSmoothingEnabled = false;
    sharpContext.drawImage(frameCanvas, x, y, pw, ph, x * kx, y * ky, pw * kx, ph * ky);
    // Smoothing reaches one pixel beyond the changed ones.
    x = Math.max(0, x - 1);
    y = Math.max(0, y - 1);
    pw = Math.min(fw, x + pw + 2) - x;
    ph = Math.min(fh, y + ph + 2) - y;
    const sx = w / fw;
    const sy = h / fh;
    const dx = Math.floor(x * sx);
    const dy = Math.floor(y * sy);
    const dw = Math.ceil((x + pw) * sx) - dx;
    const dh = Math.ceil((y + ph) * sy) - dy;
    screenContext.imageSmoothingEnabled = true;
    screenContext.imageSmoothingQuality = 'high';
    screenContext.drawImage(sharpCanvas, dx * kx / sx, dy * ky / sy, dw * kx / sx, dh * ky / sy,
                            dx, dy, dw, dh);
  }
  window.addEventListener('resize', () => drawScreen());

  // The screen as shown, 4:3 at 1280x960, as a PNG download (Ctrl+F5).
  function screenshot() {
    if (!frameCanvas.width) {
      return;
    }
    const c = document.createElement('canvas');
    c.width = 1280;
    c.height = 960;
    const k = c.getContext('2d');
    const big = document.createElement('canvas');
    big.width = frameCanvas.width * Math.ceil(1280 / frameCanvas.width);
    big.height = frameCanvas.height * Math.ceil(960 / frameCanvas.height);
    const bk = big.getContext('2d');
    bk.imageSmoothingEnabled = false;
    bk.drawImage(frameCanvas, 0, 0, big.width, big.height);
    k.imageSmoothingEnabled = true;
    k.imageSmoothingQuality = 'high';
    k.drawImage(big, 0, 0, 1280, 960);
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const name = 'kurswirbel-' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) +
                 '-' + two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds()) + '.png';
    c.toBlob((blob) => offer(blob, name), 'image/png');
  }

  function offer(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // ---- Keys ----

  function modifiers(e) {
    const altGr = e.getModifierState && e.getModifierState('AltGraph');
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (altGr ? 8 : 0) |
           (e.getModifierState && e.getModifierState('NumLock') ? 16 : 0);
  }

  function typedChar(e) {
    const cps = Array.from(e.key);
    return cps.length === 1 ? cps[0].codePointAt(0) : 0;
  }

  const modifierKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock',
                                'NumLock', 'ScrollLock', 'OS']);

  function onKeyDown(e) {
    if (document.querySelector('dialog[open]') || e.isComposing) {
      return;
    }
    startAudio();
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      toggleFullscreen();
      return;
    }
    if (e.code === 'F5' && e.ctrlKey) {
      e.preventDefault();
      screenshot();
      return;
    }
    if (e.code === 'F11' && !e.ctrlKey && !e.altKey && !e.shiftKey) {
      e.preventDefault();
      if (!e.repeat && !$('manual').hidden) {
        window.open('manual/spielanleitung.html', '_blank', 'noopener');
      }
      return;
    }
    if (e.code === 'F12') {
      e.preventDefault();  // held: the program's clock runs ten times as fast
      kw.speed = 10;
      wake();
      return;
    }
    if (modifierKeys.has(e.key) || e.metaKey) {
      return;
    }
    e.preventDefault();  // F1, F5, F10, Ctrl+letters ... belong to the game
    if (!kw.running || kw.ended || e.key === 'Dead') {
      return;
    }
    kw.keys.push({code: e.code, typed: typedChar(e), mods: modifiers(e)});
    kw.keyAt = e.timeStamp || performance.now();  // the event's time: from the key itself
    wake();
  }
  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('keyup', (e) => {
    if (e.code === 'F12') {
      kw.speed = 1;
    }
  });
  window.addEventListener('blur', () => {
    kw.speed = 1;  // F12's release may go elsewhere
  });

  // ---- Sound: the speaker's square wave and the sound card's pieces ----

  const audio = kw.audio = {context: null, master: null, gain: null, osc: null, card: null,
                 cardStart: 0, cardWall: 0, hz: 0, sleepTimer: 0,
                 muted: localStorage.getItem('kw-mute') === '1'};

  // Browsers allow sound only after a key or a click: the context is made then (called from
  // those events only).
  function startAudio() {
    if (!audio.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        return;
      }
      audio.context = new Context();
      audio.master = audio.context.createGain();
      audio.master.gain.value = audio.muted ? 0 : 1;
      audio.master.connect(audio.context.destination);
      audio.gain = audio.context.createGain();
      audio.gain.gain.value = 0;
      audio.gain.connect(audio.master);
      audio.osc = audio.context.createOscillator();
      audio.osc.type = 'square';
      audio.osc.connect(audio.gain);
      audio.osc.start();
      kw.sound(audio.hz);
    }
    wakeAudio();
    sleepAudio();
  }

  // A running context costs a share of a core even in silence: it sleeps two seconds after the
  // last sound and wakes for the next one.
  function wakeAudio() {
    clearTimeout(audio.sleepTimer);
    if (audio.context && audio.context.state === 'suspended') {
      audio.context.resume().catch(() => {});
    }
  }

  function sleepAudio() {
    clearTimeout(audio.sleepTimer);
    audio.sleepTimer = setTimeout(() => {
      if (audio.context && audio.hz === 0 && !audio.card && audio.context.state === 'running') {
        audio.context.suspend().catch(() => {});
      }
    }, 2000);
  }

  kw.sound = (hz) => {
    audio.hz = hz;
    if (!audio.context) {
      return;
    }
    if (hz > 0) {
      wakeAudio();
    }
    const t = audio.context.currentTime;
    const g = audio.gain.gain;
    g.cancelScheduledValues(t);
    g.setValueAtTime(g.value, t);
    if (hz > 0) {
      audio.osc.frequency.setValueAtTime(hz, t);
      g.linearRampToValueAtTime(0.12, t + 0.002);  // 2 ms ramps: no clicks
    } else {
      g.linearRampToValueAtTime(0, t + 0.002);
      sleepAudio();
    }
  };

  kw.cardStart = (samples, rate) => {
    kw.cardStop();
    audio.cardWall = performance.now();
    if (!audio.context) {
      return;  // no sound yet: the piece counts as played by the clock
    }
    wakeAudio();
    const buffer = audio.context.createBuffer(1, Math.max(1, samples.length), rate);
    buffer.copyToChannel(samples, 0);
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.master);
    source.onended = () => {
      if (audio.card === source) {
        audio.cardEndedAt = kw.cardPlayed();
        audio.card = null;
        sleepAudio();
      }
    };
    audio.cardStart = audio.context.currentTime;
    audio.cardEndedAt = 0;
    source.start();
    audio.card = source;
  };

  // Without sound (no key or click yet) the piece is played by the clock.
  kw.cardPlayed = () => {
    if (!audio.card) {
      return audio.cardEndedAt || performance.now() - audio.cardWall;
    }
    return (audio.context.currentTime - audio.cardStart) * 1000;
  };

  kw.cardStop = () => {
    audio.cardEndedAt = 0;
    if (audio.card) {
      const source = audio.card;
      audio.card = null;
      try {
        source.stop();
      } catch (e) { /* already ended */ }
      source.disconnect();
      sleepAudio();
    }
  };

  function showSound() {
    $('sound').textContent = audio.muted ? 'Ton: aus' : 'Ton: an';
  }
  $('sound').addEventListener('click', () => {
    audio.muted = !audio.muted;
    localStorage.setItem('kw-mute', audio.muted ? '1' : '0');
    startAudio();
    if (audio.master) {
      audio.master.gain.value = audio.muted ? 0 : 1;
    }
    showSound();
    screenCanvas.focus();
  });
  showSound();
  document.addEventListener('pointerdown', startAudio);

  // ---- Full screen ----

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    const stage = $('stage');
    (stage.requestFullscreen ? stage.requestFullscreen() : Promise.reject()).then(() => {
      // In full screen the page may claim Ctrl+W and its kind too.
      if (navigator.keyboard && navigator.keyboard.lock) {
        navigator.keyboard.lock().catch(() => {});
      }
    }).catch(() => {});
  }
  document.addEventListener('fullscreenchange', () => setTimeout(() => drawScreen(), 50));
  $('fullscreen').addEventListener('click', toggleFullscreen);

  // ---- Drives: the disks, C: and the printouts in IndexedDB ----

  const C = '/C';
  const PRINTER = '/printer';
  const PENDING = 'kw-pending';
  let FS = null;
  let lastSynced = new Map();  // path -> time stamp of what IndexedDB holds
  const sync = {running: false, again: false, waiters: []};

  function walk(dir, out) {
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') {
        continue;
      }
      const p = dir + '/' + name;
      const st = FS.stat(p);
      if (FS.isDir(st.mode)) {
        walk(p, out);
      } else {
        out.set(p, st.mtime.getTime() + ':' + st.size);
      }
    }
    return out;
  }

  function snapshot() {
    const m = new Map();
    walk(C, m);
    walk(PRINTER, m);
    return m;
  }

  // Stores C: and the printouts in IndexedDB; several changes in a row make one or two stores.
  function store() {
    if (sync.running) {
      sync.again = true;
      return;
    }
    sync.running = true;
    const taken = snapshot();
    FS.syncfs(false, (err) => {
      sync.running = false;
      if (!err) {
        lastSynced = taken;
      } else {
        console.warn('Kurswirbel: C: could not be stored', err);
      }
      if (sync.again) {
        sync.again = false;
        store();
        return;
      }
      const waiters = sync.waiters;
      sync.waiters = [];
      waiters.forEach((w) => w(err));
    });
  }

  function stored() {
    return new Promise((resolve) => {
      sync.waiters.push(resolve);
      if (!sync.running) {
        store();
      }
    });
  }
  kw.stored = stored;

  let storeQueued = false;
  kw.driveChanged = () => {
    if (!storeQueued) {
      storeQueued = true;
      setTimeout(() => {
        storeQueued = false;
        store();
      }, 0);
    }
  };

  function toBase64(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(s);
  }

  function fromBase64(text) {
    const s = atob(text);
    const out = new Uint8Array(s.length);
    for (let i = 0; i < s.length; i++) {
      out[i] = s.charCodeAt(i);
    }
    return out;
  }

  // At the tab's end IndexedDB may not finish: what it does not hold yet goes into
  // localStorage at once (written before the page is gone) and into C: at the next start.
  function stashUnstored() {
    if (!FS) {
      return;
    }
    const now = snapshot();
    const pending = {};
    let any = false;
    for (const [p, stamp] of now) {
      if (lastSynced.get(p) !== stamp) {
        pending[p] = toBase64(FS.readFile(p));
        any = true;
      }
    }
    for (const p of lastSynced.keys()) {
      if (!now.has(p)) {
        pending[p] = null;
        any = true;
      }
    }
    if (any) {
      try {
        localStorage.setItem(PENDING, JSON.stringify(pending));
      } catch (e) {
        console.warn('Kurswirbel: no room to keep the last changes', e);
      }
    }
  }

  // The same changes of C: straight into IndexedDB in one transaction asked to commit at once
  // (IDBFS's own store first reads what the database holds, too slow for the tab's end).
  function storeNow() {
    const idbfs = window.Module && window.Module.IDBFS;
    const db = idbfs && idbfs.dbs && idbfs.dbs[C];
    if (!db || !FS) {
      return;
    }
    try {
      const tx = db.transaction([idbfs.DB_STORE_NAME], 'readwrite');
      const files = tx.objectStore(idbfs.DB_STORE_NAME);
      const now = walk(C, new Map());
      const dirs = new Set();
      for (const [p, stamp] of now) {
        if (lastSynced.get(p) === stamp) {
          continue;
        }
        for (let d = p.substring(0, p.lastIndexOf('/')); d.length > C.length;
             d = d.substring(0, d.lastIndexOf('/'))) {
          dirs.add(d);
        }
        const st = FS.stat(p);
        files.put({timestamp: st.mtime, mode: st.mode, contents: FS.readFile(p)}, p);
      }
      for (const d of dirs) {
        const st = FS.stat(d);
        files.put({timestamp: st.mtime, mode: st.mode}, d);
      }
      for (const p of lastSynced.keys()) {
        if (p.startsWith(C + '/') && !now.has(p)) {
          files.delete(p);
        }
      }
      if (tx.commit) {
        tx.commit();
      }
    } catch (e) {
      console.warn('Kurswirbel: C: could not be stored at the end', e);
    }
  }

  function mkdirs(path) {
    let at = '';
    for (const part of path.split('/').filter(Boolean)) {
      at += '/' + part;
      if (!FS.analyzePath(at).exists) {
        FS.mkdir(at);
      }
    }
  }

  function applyStash() {
    const text = localStorage.getItem(PENDING);
    if (!text) {
      return false;
    }
    try {
      const pending = JSON.parse(text);
      for (const p of Object.keys(pending)) {
        if (!(p.startsWith(C + '/') || p.startsWith(PRINTER + '/')) || p.includes('/../')) {
          continue;
        }
        const there = FS.analyzePath(p).exists;
        if (pending[p] === null) {
          if (there) {
            FS.unlink(p);
            kw.stashNeeded = true;
          }
        } else {
          const bytes = fromBase64(pending[p]);
          if (!there || !sameBytes(bytes, FS.readFile(p))) {
            kw.stashNeeded = true;  // IndexedDB did not get this change at the tab's end
          }
          mkdirs(p.substring(0, p.lastIndexOf('/')));
          FS.writeFile(p, bytes);
        }
      }
    } catch (e) {
      console.warn('Kurswirbel: the kept changes could not be read', e);
    }
    return true;
  }

  // ---- The installation on C:, as the desktop launcher makes and refreshes it ----

  const INSTALL_DIR = C + '/WIRBEL';
  const playerFiles = new Set(['SPIELER.DAT', 'STEUERNG.DAT', 'AKTIEN-1.DAT', 'BENUTZER.DAT',
                               'KW.BAT']);

  function isPlayerFile(name) {
    return playerFiles.has(name) || name.endsWith('.DPT');
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) {
      return false;
    }
    for (let i = 0; i < a.length; i++) {
      if (a[i] !== b[i]) {
        return false;
      }
    }
    return true;
  }

  function batchFor(card) {
    return 'ECHO OFF\r\nCLS\r\nRUN HD C ' + card + '\r\nCD\\\r\n';
  }

  function readText(path) {
    return FS.analyzePath(path).exists ? FS.readFile(path, {encoding: 'utf8'}) : '';
  }

  // The card of an installation's KW.BAT ('' when there is none).
  function cardOf(batch) {
    const m = /^RUN\s+HD\s+C\s+(VGA|EGA|CGA|HGC)\s*$/mi.exec(batch);
    return m ? m[1].toUpperCase() : '';
  }

  function install(card) {
    mkdirs(INSTALL_DIR);
    const sources = [];
    const list = (disk) => FS.readdir('/disks/' + disk).filter((n) => n !== '.' && n !== '..');
    if (card === 'CGA' || card === 'HGC') {
      for (const n of list('disk1')) {
        sources.push(['disk1', n]);
      }
    } else {
      sources.push(['disk1', 'RUN.EXE'], ['disk1', 'MELDUNG.TXT']);
      for (const n of list('disk2')) {
        sources.push(['disk2', n]);
      }
    }
    for (const [disk, name] of sources) {
      if (isPlayerFile(name)) {
        continue;
      }
      const from = FS.readFile('/disks/' + disk + '/' + name);
      const to = INSTALL_DIR + '/' + name;
      if (!FS.analyzePath(to).exists || !sameBytes(from, FS.readFile(to))) {
        FS.writeFile(to, from);
      }
    }
    const batch = INSTALL_DIR + '/KW.BAT';
    if (cardOf(readText(batch)) !== card) {
      FS.writeFile(batch, batchFor(card));
    }
  }

  // ---- Loading ----

  const loaded = {};
  const progress = {wasm: [0, 1], disks: [0, 1]};

  function showProgress() {
    let done = 0;
    let total = 0;
    for (const k of Object.keys(progress)) {
      done += progress[k][0];
      total += progress[k][1];
    }
    $('progress').value = total ? done / total : 0;
  }

  async function fetchWithProgress(url, key, sizeHint) {
    const response = await fetch(url);
    if (!response.ok) {
      throw new Error(url + ': ' + response.status);
    }
    const total = Number(response.headers.get('Content-Length')) || sizeHint || 1;
    progress[key] = [0, total];
    if (!response.body || !response.body.getReader) {
      const b = new Uint8Array(await response.arrayBuffer());
      progress[key] = [total, total];
      showProgress();
      return b;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let got = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) {
        break;
      }
      chunks.push(value);
      got += value.length;
      progress[key] = [Math.min(got, total), total];
      showProgress();
    }
    const out = new Uint8Array(got);
    let at = 0;
    for (const c of chunks) {
      out.set(c, at);
      at += c.length;
    }
    return out;
  }

  function indexedDbWorks() {
    return new Promise((resolve) => {
      if (!window.indexedDB) {
        resolve(false);
        return;
      }
      try {
        const r = indexedDB.open('kurswirbel-check');
        r.onsuccess = () => {
          r.result.close();
          resolve(true);
        };
        r.onerror = () => resolve(false);
      } catch (e) {
        resolve(false);
      }
    });
  }

  async function load() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      message('Dieser Browser kann kein WebAssembly ausführen; Kurswirbel braucht es.\n' +
              'Bitte nehmen Sie einen aktuellen Browser (Chromium, Firefox, Safari, Edge) oder ' +
              'schalten Sie WebAssembly in den Einstellungen ein.');
      return;
    }
    if (!(await indexedDbWorks())) {
      message('Dieser Browser erlaubt der Seite keinen Speicher (IndexedDB): Spielstände und ' +
              'Depots könnten nicht gespeichert werden.\n' +
              'Im privaten Modus mancher Browser fehlt er; bitte öffnen Sie die Seite in einem ' +
              'normalen Fenster oder erlauben Sie ihr das Speichern von Daten.');
      return;
    }
    try {
      const index = await (await fetch('disks.json')).json();
      const [wasm, disks] = await Promise.all([
        fetchWithProgress('RUN.wasm', 'wasm', 0),
        fetchWithProgress('disks.bin', 'disks', index.size),
      ]);
      loaded.wasm = wasm;
      loaded.disks = disks;
      loaded.index = index;
    } catch (e) {
      fail('Das Programm oder die Disketten konnten nicht geladen werden (' + e.message + ').');
      return;
    }
    $('loadtext').textContent = 'Kurswirbel startet …';
    window.Module = {
      wasmBinary: loaded.wasm.buffer,
      noInitialRun: true,
      kwPage: kw,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      onRuntimeInitialized: () => {
        start().catch((e) => fail('Kurswirbel konnte nicht starten (' + e.message + ').'));
      },
      onExit: (code) => ended(code),
      onAbort: (what) => {
        kw.ended = true;
        fail('Das Programm ist abgebrochen (' + what + ').');
      },
    };
    const script = document.createElement('script');
    script.src = 'RUN.js';
    script.onerror = () => fail('RUN.js konnte nicht geladen werden.');
    document.body.appendChild(script);
  }

  function chosenCard(batchCard) {
    const asked = query.get('card');
    if (asked === 'VGA' || asked === 'CGA') {
      localStorage.setItem('kw-card', asked);
    }
    return localStorage.getItem('kw-card') || batchCard || 'VGA';
  }

  async function start() {
    FS = window.Module.FS;
    mkdirs('/disks/disk1');
    mkdirs('/disks/disk2');
    for (const f of loaded.index.files) {
      FS.writeFile('/disks/' + f.disk + '/' + f.name,
                   loaded.disks.subarray(f.offset, f.offset + f.size));
    }
    loaded.disks = null;
    FS.mkdir(C);
    FS.mkdir(PRINTER);
    FS.mount(window.Module.IDBFS, {}, C);
    FS.mount(window.Module.IDBFS, {}, PRINTER);
    await new Promise((resolve, reject) => FS.syncfs(true, (err) => (err ? reject(err) : resolve())));
    lastSynced = snapshot();
    const hadStash = applyStash();
    kw.hadStash = hadStash;  // the last tab's end left changes that IndexedDB did not take
    const card = chosenCard(cardOf(readText(INSTALL_DIR + '/KW.BAT')));
    $('card').value = card;
    install(card);
    await stored();
    if (hadStash) {
      localStorage.removeItem(PENDING);
    }
    // As the user would: C:, into the installation, KW: KW.BAT's RUN line with its parameters.
    const run = /^RUN\s+(.*)$/mi.exec(readText(INSTALL_DIR + '/KW.BAT'));
    const dosArgs = (run ? run[1] : 'HD C ' + card).trim().split(/\s+/);
    // ?seed=N: a fixed seed of the random generator, so that a game can be played again.
    const seed = /^\d+$/.test(query.get('seed') || '') ? ['--seed', query.get('seed')] : [];
    kw.running = true;
    screenCanvas.focus();
    window.Module.callMain(['--drive', 'A=/disks/disk1,/disks/disk2', '--drive', 'B=/disks/disk2',
                            '--drive', 'C=' + C, '--write-protect', 'AB', '--printer', PRINTER,
                            '--cwd', 'C:\\WIRBEL'].concat(seed, dosArgs));
  }

  function ended(code) {
    kw.ended = true;
    kw.exitCode = code;
    kw.sound(0);
    kw.cardStop();
    if (kw.closing) {
      return;
    }
    store();
    message('Kurswirbel ist beendet.' + (code ? ' (Code ' + code + ')' : ''),
            [['Neu starten', () => location.reload()]]);
  }

  // ---- Closing or reloading the tab ----

  // Saves a running game as closing the window does: the program runs its close handler at
  // once (it is woken from its wait) and ends; what IndexedDB does not hold yet is kept.
  function closing() {
    if (!kw.running || kw.leaving) {
      return;
    }
    kw.leaving = true;
    if (!kw.ended && !kw.skipSave) {
      kw.closing = true;
      wake();
    }
    if (!kw.skipSave) {
      stashUnstored();
      storeNow();
    } else {
      store();
    }
  }
  window.addEventListener('pagehide', closing);
  window.addEventListener('beforeunload', closing);
  window.addEventListener('pageshow', (e) => {
    if (e.persisted && kw.leaving) {
      location.reload();  // back from the cache with the program ended: start it again
    }
  });

  // ---- Buttons ----

  $('card').addEventListener('change', () => {
    localStorage.setItem('kw-card', $('card').value);
    location.reload();  // the running game is saved first (closing)
  });

  function dosName(name) {
    return /^[A-Z0-9_$~!#%&'(){}@^`-]{1,8}(\.[A-Z0-9_$~!#%&'(){}@^`-]{1,3})?$/.test(name);
  }

  $('download').addEventListener('click', async () => {
    if (!FS) {
      return;
    }
    const entries = [];
    const add = (dir, rel) => {
      for (const name of FS.readdir(dir).sort()) {
        if (name === '.' || name === '..') {
          continue;
        }
        const p = dir + '/' + name;
        const st = FS.stat(p);
        if (FS.isDir(st.mode)) {
          entries.push({name: rel + name + '/', mtime: st.mtime});
          add(p, rel + name + '/');
        } else {
          entries.push({name: rel + name, data: FS.readFile(p), mtime: st.mtime});
        }
      }
    };
    add(C, '');
    offer(new Blob([kwZip.make(entries)], {type: 'application/zip'}), 'kurswirbel-C.zip');
    screenCanvas.focus();
  });

  $('upload').addEventListener('click', () => $('zipfile').click());
  $('zipfile').addEventListener('change', async () => {
    const file = $('zipfile').files[0];
    $('zipfile').value = '';
    if (!file || !FS) {
      return;
    }
    let entries;
    try {
      entries = await kwZip.read(new Uint8Array(await file.arrayBuffer()));
    } catch (e) {
      alert(e.message);
      return;
    }
    // A zip of the folder C itself holds everything below "C/".
    if (entries.length > 0 && entries.every((e) => /^C\//i.test(e.name))) {
      entries = entries.map((e) => ({name: e.name.substring(2), data: e.data}));
    }
    const files = [];
    for (const e of entries) {
      const parts = e.name.split('/').filter(Boolean).map((p) => p.toUpperCase());
      if (parts.length > 0 && parts.every(dosName)) {
        files.push({parts, data: e.data});
      }
    }
    if (files.length === 0) {
      alert('Die Zip-Datei enthält keine Dateien von Laufwerk C:.');
      return;
    }
    if (!confirm('Die ' + files.length + ' Dateien der Zip-Datei auf Laufwerk C: legen (gleichnamige ' +
                 'werden ersetzt)? Kurswirbel startet danach neu; ein laufendes Spiel wird ' +
                 'vorher nicht gespeichert.')) {
      return;
    }
    kw.skipSave = true;
    for (const f of files) {
      // Existing names are matched without regard to case, as DOS does.
      let dir = C;
      for (let i = 0; i < f.parts.length; i++) {
        const want = f.parts[i];
        const names = FS.readdir(dir);
        const found = names.find((n) => n.toUpperCase() === want) || want;
        const p = dir + '/' + found;
        if (i < f.parts.length - 1) {
          if (!FS.analyzePath(p).exists) {
            FS.mkdir(p);
          }
          dir = p;
        } else {
          FS.writeFile(p, f.data);
        }
      }
    }
    await stored();
    location.reload();
  });

  $('printouts').addEventListener('click', () => {
    const list = $('printlist');
    list.textContent = '';
    $('printview').hidden = true;
    const names = FS ? FS.readdir(PRINTER).filter((n) => /\.txt$/i.test(n)).sort() : [];
    if (names.length === 0) {
      const li = document.createElement('li');
      li.textContent = 'Noch keine Ausdrucke.';
      list.appendChild(li);
    }
    for (const name of names) {
      const base = name.replace(/\.txt$/i, '');
      const li = document.createElement('li');
      li.append(base + ': ');
      const view = document.createElement('a');
      view.href = '#';
      view.textContent = 'ansehen';
      view.addEventListener('click', (e) => {
        e.preventDefault();
        $('printview').textContent = FS.readFile(PRINTER + '/' + name, {encoding: 'utf8'});
        $('printview').hidden = false;
      });
      const text = document.createElement('a');
      text.href = '#';
      text.textContent = base + '.txt';
      text.addEventListener('click', (e) => {
        e.preventDefault();
        offer(new Blob([FS.readFile(PRINTER + '/' + name)], {type: 'text/plain;charset=utf-8'}),
              name);
      });
      li.append(view, ' · ', text);
      const prnName = base + '.PRN';
      if (FS.analyzePath(PRINTER + '/' + prnName).exists) {
        const prn = document.createElement('a');
        prn.href = '#';
        prn.textContent = prnName;
        prn.addEventListener('click', (e) => {
          e.preventDefault();
          offer(new Blob([FS.readFile(PRINTER + '/' + prnName)], {type: 'application/octet-stream'}),
                prnName);
        });
        li.append(' · ', prn);
      }
      list.appendChild(li);
    }
    $('printdialog').showModal();
  });

  $('helpbutton').addEventListener('click', () => $('helpdialog').showModal());
  for (const d of document.querySelectorAll('dialog')) {
    d.addEventListener('close', () => screenCanvas.focus());
  }
  // The manual, where the build put it beside the page.
  fetch('manual/spielanleitung.html', {method: 'HEAD'}).then((r) => {
    if (r.ok) {
      $('manual').hidden = false;
    }
  }).catch(() => {});

  drawScreen();
  load();
})();
