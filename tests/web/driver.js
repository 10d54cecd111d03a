// Plays the page like a person: key-script tokens as real key events, waiting after each key
// until the program waits for the next one, and the page's frame canvas compared pixel for
// pixel with the headless backend's screenshots.
'use strict';
const fs = require('fs');
const {sleep} = require('./browser');

// US key places of the characters the scripts type.
const SHIFTED = {'!': '1', '@': '2', '#': '3', '$': '4', '%': '5', '^': '6', '&': '7', '*': '8',
                 '(': '9', ')': '0', '_': '-', '+': '=', ':': ';', '"': "'", '<': ',', '>': '.',
                 '?': '/', '{': '[', '}': ']', '|': '\\', '~': '`'};
const PLACES = {'-': 'Minus', '=': 'Equal', ';': 'Semicolon', "'": 'Quote', ',': 'Comma',
                '.': 'Period', '/': 'Slash', '[': 'BracketLeft', ']': 'BracketRight',
                '\\': 'Backslash', '`': 'Backquote', ' ': 'Space'};
const NAMED = {
  Enter: ['Enter', 'Enter', 13, '\r'], Esc: ['Escape', 'Escape', 27], Tab: ['Tab', 'Tab', 9],
  Backspace: ['Backspace', 'Backspace', 8], Up: ['ArrowUp', 'ArrowUp', 38],
  Down: ['ArrowDown', 'ArrowDown', 40], Left: ['ArrowLeft', 'ArrowLeft', 37],
  Right: ['ArrowRight', 'ArrowRight', 39], PgUp: ['PageUp', 'PageUp', 33],
  PgDn: ['PageDown', 'PageDown', 34], Home: ['Home', 'Home', 36], End: ['End', 'End', 35],
  Ins: ['Insert', 'Insert', 45], Del: ['Delete', 'Delete', 46],
};

function charEvent(ch) {
  let base = ch;
  let shift = false;
  if (/[A-Z]/.test(ch)) {
    base = ch.toLowerCase();
    shift = true;
  } else if (SHIFTED[ch]) {
    base = SHIFTED[ch];
    shift = true;
  }
  let code;
  if (/[a-z]/.test(base)) {
    code = 'Key' + base.toUpperCase();
  } else if (/[0-9]/.test(base)) {
    code = 'Digit' + base;
  } else if (PLACES[base]) {
    code = PLACES[base];
  } else {
    throw new Error('no US key types ' + ch);
  }
  const vk = /[a-z]/.test(base) ? base.toUpperCase().charCodeAt(0) : base.charCodeAt(0);
  return {key: ch, code, text: ch, windowsVirtualKeyCode: vk, modifiers: shift ? 8 : 0};
}

function namedEvent(name) {
  let modifiers = 0;
  let rest = name;
  const m = /^(Shift|Ctrl|Alt)\+(.+)$/.exec(name);
  if (m) {
    modifiers = {Shift: 8, Ctrl: 2, Alt: 1}[m[1]];
    rest = m[2];
  }
  const f = /^F(\d+)$/.exec(rest);
  if (f) {
    return {key: rest, code: rest, windowsVirtualKeyCode: 111 + Number(f[1]), modifiers};
  }
  if (NAMED[rest]) {
    const [key, code, vk, text] = NAMED[rest];
    return {key, code, windowsVirtualKeyCode: vk, text, modifiers};
  }
  if (modifiers && /^[A-Z]$/.test(rest)) {
    return {key: rest.toLowerCase(), code: 'Key' + rest, windowsVirtualKeyCode: rest.charCodeAt(0),
            modifiers};
  }
  throw new Error('unknown key ' + name);
}

// The tokens of a key script: "text" (each character), names and shots; waits and comments
// are left out (the page runs on the real clock), and so is close (the test leaves the page).
function tokens(script) {
  const out = [];
  const re = /"([^"]*)"|(\S+)/g;
  for (const line of script.split('\n')) {
    const text = line.replace(/(^|\s)#.*$/, '');
    for (let m = re.exec(text); m; m = re.exec(text)) {
      if (m[1] !== undefined) {
        for (const ch of m[1]) {
          out.push({event: charEvent(ch), label: JSON.stringify(ch)});
        }
      } else if (m[2].startsWith('shot:')) {
        out.push({shot: m[2].substring(5)});
      } else if (!m[2].startsWith('wait:') && m[2] !== 'close') {
        out.push({event: namedEvent(m[2]), label: m[2]});
      }
    }
    re.lastIndex = 0;
  }
  return out;
}

async function press(page, e) {
  await page.send('Input.dispatchKeyEvent', Object.assign({type: 'keyDown'}, e));
  const up = Object.assign({type: 'keyUp'}, e);
  delete up.text;
  await page.send('Input.dispatchKeyEvent', up);
}

// True once the program has waited for a key (or polled) with no key left for three looks in
// a row: it has answered every key sent.
async function settled(page, ms, what) {
  const end = Date.now() + ms;
  let quiet = 0;
  while (quiet < 3) {
    const s = await page.evaluate('(() => { const k = window.kurswirbel; return k ? ' +
                                  '[k.keys.length, k.waitKind, k.ended ? 1 : 0] : null; })()');
    if (s && s[2] === 1) {
      return;
    }
    quiet = s && s[0] === 0 && (s[1] === 0 || s[1] === 1) ? quiet + 1 : 0;
    if (Date.now() > end) {
      throw new Error('the program did not settle ' + (what || '') + ': ' + JSON.stringify(s));
    }
    await sleep(40);
  }
}

// The frame canvas against a PNG (the headless screenshot): the number of differing pixels,
// or -1 for another size. With `save`, the canvas is written there as a PNG.
async function differingPixels(page, pngFile, save) {
  const data = fs.readFileSync(pngFile).toString('base64');
  const r = await page.evaluate(`(async () => {
    const img = new Image();
    img.src = 'data:image/png;base64,${data}';
    await img.decode();
    const frame = document.getElementById('frame');
    if (frame.width !== img.width || frame.height !== img.height) {
      return {diff: -1, size: frame.width + 'x' + frame.height, png: frame.toDataURL()};
    }
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const k = c.getContext('2d');
    k.drawImage(img, 0, 0);
    const want = k.getImageData(0, 0, c.width, c.height).data;
    const got = frame.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let diff = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) {
        diff++;
      }
    }
    return {diff, png: diff ? frame.toDataURL() : ''};
  })()`);
  if (save && r.png) {
    fs.writeFileSync(save, Buffer.from(r.png.split(',')[1], 'base64'));
  }
  return r.diff;
}

// Plays the script: each key, then until the program settles; at each shot:NAME the canvas
// must become the headless shot NAME.png of `shots` (a screen may still be drawn after the
// program settled: its own waits). Returns the names compared.
async function play(page, script, shots, failDir) {
  const compared = [];
  for (const t of tokens(script)) {
    if (t.event) {
      await press(page, t.event);
      await settled(page, 60000, 'after ' + t.label);
      continue;
    }
    const file = shots + '/' + t.shot + '.png';
    await settled(page, 60000, 'before ' + t.shot);
    const end = Date.now() + 10000;
    let diff = await differingPixels(page, file);
    while (diff !== 0 && Date.now() < end) {
      await sleep(100);
      diff = await differingPixels(page, file);
    }
    if (diff !== 0) {
      const save = failDir + '/' + t.shot + '-page.png';
      await differingPixels(page, file, save);
      throw new Error('screen ' + t.shot + ': ' + (diff < 0 ? 'another size' : diff + ' pixels differ') +
                      ' from the headless shot ' + file + ' (the page drew ' + save + ')');
    }
    compared.push(t.shot);
  }
  return compared;
}

module.exports = {tokens, press, settled, differingPixels, play};
