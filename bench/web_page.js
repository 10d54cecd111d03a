// The web edition's figures: page weight (gzip -9 of what the page loads), a cold load to the
// first picture and to the main menu (beside the intro's own length, from a headless run on
// the virtual clock), the CPU of Chromium's processes while the main menu and the trade grid
// wait (ten seconds each), and a key press to the changed canvas.
// Usage: node bench/web_page.js build-web/page build   (the native build: RUN for the intro)
'use strict';
const {execFileSync, spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {Browser, serve, sleep} = require('../tests/web/browser');
const driver = require('../tests/web/driver');

const [pageDir, native] = process.argv.slice(2).map((p) => path.resolve(p));
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const tick = Number(execFileSync('getconf', ['CLK_TCK']).toString()) || 100;

function weight() {
  let total = 0;
  const rows = [];
  for (const name of fs.readdirSync(pageDir)) {
    const file = path.join(pageDir, name);
    if (!fs.statSync(file).isFile()) {
      continue;  // the manual is opened on demand, not loaded with the page
    }
    const raw = fs.readFileSync(file);
    const gz = zlib.gzipSync(raw, {level: 9}).length;
    total += gz;
    rows.push(name + ' ' + raw.length + ' -> ' + gz);
  }
  console.log('page weight (gzip -9): ' + (total / 1e6).toFixed(2) + ' MB  [' + rows.join(', ') + ']');
}

// The intro's own length: virtual milliseconds until the main menu waits, with the card's music.
function introMs() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kw-intro-'));
  const c = path.join(work, 'C');
  fs.mkdirSync(c);
  for (const f of fs.readdirSync(path.join(native, 'dist', 'disk2'))) {
    fs.copyFileSync(path.join(native, 'dist', 'disk2', f), path.join(c, f));
  }
  fs.copyFileSync(path.join(native, 'dist', 'disk1', 'MELDUNG.TXT'), path.join(c, 'MELDUNG.TXT'));
  const r = spawnSync(path.join(native, 'bin', 'RUN'),
                      ['--headless', '--cms', '--drive', 'C=' + c, 'HD', 'C', 'VGA'], {encoding: 'utf8'});
  fs.rmSync(work, {recursive: true, force: true});
  const m = /virtual time (\d+) ms/.exec(r.stderr);
  return m ? Number(m[1]) : NaN;
}

// utime + stime of the browser and all its descendants, in seconds.
function cpuSeconds(rootPid) {
  const children = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) {
      continue;
    }
    try {
      const stat = fs.readFileSync('/proc/' + d + '/stat', 'utf8');
      const f = stat.substring(stat.lastIndexOf(')') + 2).split(' ');
      children.set(Number(d), {ppid: Number(f[1]), cpu: (Number(f[11]) + Number(f[12])) / tick});
    } catch (e) { /* gone */ }
  }
  let sum = 0;
  const walk = (pid) => {
    const p = children.get(pid);
    if (p) {
      sum += p.cpu;
    }
    for (const [c, q] of children) {
      if (q.ppid === pid) {
        walk(c);
      }
    }
  };
  walk(rootPid);
  return sum;
}

// Three windows of ten seconds each, after a second to settle (a key's sound sleeps after two).
async function idleCpu(browser, page, what) {
  await sleep(2500);
  const shares = [];
  let pictures = 0;
  for (let i = 0; i < 3; i++) {
    const a = cpuSeconds(browser.proc.pid);
    const p0 = await page.evaluate('window.kurswirbel.presents');
    await sleep(10000);
    const b = cpuSeconds(browser.proc.pid);
    pictures += (await page.evaluate('window.kurswirbel.presents')) - p0;
    shares.push((b - a) * 10);
  }
  console.log('CPU while ' + what + ' waits: ' + shares.map((x) => x.toFixed(2)).join(', ') +
              ' % of a core (three times 10 s, ' + pictures + ' pictures)');
}

async function main() {
  weight();
  const server = await serve(pageDir);
  const firsts = [];
  const menus = [];
  for (let i = 0; i < 3; i++) {
    const browser = await Browser.launch();
    const page = await browser.newPage();
    await page.navigate(server.url + '?seed=1');
    const first = await page.until('window.kurswirbel && window.kurswirbel.firstPicture', 20000);
    const menu = await page.until('window.kurswirbel.firstKeyWait', 60000);
    firsts.push(first);
    menus.push(menu - first);
    if (i === 2) {
      await idleCpu(browser, page, 'the main menu');
      await driver.play(page, '"1" "1" Enter "Anna" Enter "3" Enter "n" Enter', '', '');
      await driver.play(page, 'F10', '', '');
      await idleCpu(browser, page, 'the trading screen');
      await driver.play(page, 'Enter', '', '');
      await idleCpu(browser, page, 'the trade grid');
      await page.evaluate('window.kurswirbel.latencies = [], 1');
      for (let k = 0; k < 20; k++) {
        await driver.play(page, k % 2 ? 'Up' : 'Down', '', '');
        await page.evaluate('window.kurswirbel.keyAt = 0');  // a key that changed nothing
      }
      const l = (await page.evaluate('window.kurswirbel.latencies')).sort((a, b) => a - b);
      console.log('key to changed canvas (trade grid, ' + l.length + ' keys): ' +
                  l.map((x) => x.toFixed(1)).join(' ') + ' ms (a frame: 16.7 ms)');
    }
    await browser.close();
  }
  console.log('cold load to the first picture: ' + firsts.map((x) => Math.round(x)).join(', ') + ' ms');
  console.log('first picture to the main menu: ' + menus.map((x) => Math.round(x)).join(', ') +
              ' ms; the intro\'s own length (headless, with the music): ' + introMs() + ' ms');
  await server.close();
}

main().catch((e) => {
  console.error('FAIL ' + e.message);
  process.exit(1);
});
