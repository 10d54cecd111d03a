// The page in headless Chromium: a game played, quit with J and resumed after a reload (drive C:
// in IndexedDB); a tab closed in the middle of a game saves it; a manager depot with a booking
// survives a reload; every compared screen is pixel-identical to the headless backend's shot
// after the same keys; the zip of C: moves a saved game to the desktop edition and back.
// Usage: node page_tests.js PAGE_DIR NATIVE_BUILD
'use strict';
const assert = require('assert');
const {execFileSync, spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser, serve, sleep} = require('./browser');
const driver = require('./driver');

const [pageDir, native] = process.argv.slice(2).map((p) => path.resolve(p));
const data = path.join(__dirname, 'data');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kw-page-'));
const keep = process.env.KW_KEEP_PAGE_TESTS;  // keep the work folder (shots, zips) when set

function keys(name) {
  return fs.readFileSync(path.join(data, name), 'utf8');
}

// The desktop edition headless: the launcher with its data folder in `home`, installing the game
// on its first start as for a player.
function desktop(home, script, seed, shots) {
  const file = path.join(work, 'keys-' + path.basename(shots) + '.txt');
  fs.writeFileSync(file, script);
  const r = spawnSync(path.join(native, 'bin', 'kurswirbel'),
                      ['--headless', '--keys', file, '--shots', shots, '--seed', String(seed)],
                      {env: Object.assign({}, process.env, {XDG_DATA_HOME: home}), encoding: 'utf8'});
  assert.strictEqual(r.status, 0, 'desktop run ' + shots + ': ' + r.stdout + r.stderr);
}

function sameFile(a, b) {
  assert.ok(fs.readFileSync(a).equals(fs.readFileSync(b)), a + ' differs from ' + b);
}

async function main() {
  // The headless shots every page screen is compared with.
  const ref = path.join(work, 'ref');
  desktop(ref, keys('play.keys'), 1, path.join(ref, 'play'));
  desktop(ref, keys('resume.keys'), 2, path.join(ref, 'resume'));
  desktop(ref, keys('after.keys'), 3, path.join(ref, 'after'));
  desktop(ref, keys('booking.keys'), 4, path.join(ref, 'booking'));
  desktop(ref, keys('reopen.keys'), 5, path.join(ref, 'reopen'));
  // A game of the desktop edition (another player), zipped as a player would zip the data
  // folder's C, and what resuming it shows there.
  const desk = path.join(work, 'desk');
  desktop(desk, keys('play.keys').replace('"Anna"', '"Bernd"'), 1, path.join(desk, 'play'));
  const deskZip = path.join(work, 'desktop-C.zip');
  execFileSync('zip', ['-q', '-r', deskZip, '.'], {cwd: path.join(desk, 'kurswirbel', 'C')});
  desktop(desk, keys('resume.keys'), 2, path.join(desk, 'resume'));

  const server = await serve(pageDir);
  const browser = await Browser.launch();
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  await browser.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  const page = await browser.newPage();
  const outside = [];
  await page.send('Network.enable');
  browser.listeners.push((msg) => {
    if (msg.method === 'Network.requestWillBeSent') {
      const url = msg.params.request.url;
      if (!url.startsWith(server.url) && !/^(data|blob|about):/.test(url)) {
        outside.push(url);
      }
    }
  });
  const fails = path.join(work, 'fails');
  fs.mkdirSync(fails);
  const results = [];
  const step = async (what, fn) => {
    const t0 = Date.now();
    try {
      await fn();
    } catch (e) {
      console.log('page console:\n' + page.console.slice(-30).join('\n'));
      e.message = what + ': ' + e.message;
      throw e;
    }
    results.push(what);
    console.log('ok ' + what + ' (' + ((Date.now() - t0) / 1000).toFixed(1) + ' s)');
  };
  // A new document of the page with its program running (the old document is marked first,
  // so that a slow navigation is not mistaken for the new page).
  const start = async (seed, extra) => {
    await page.evaluate('window.kwOldDocument = true').catch(() => {});
    await page.navigate(server.url + '?seed=' + seed + (extra || ''));
    await page.until('!window.kwOldDocument && window.kurswirbel && window.kurswirbel.running',
                     20000, 'the program');
  };
  const playAgainst = (script, shots) => driver.play(page, keys(script), shots, fails);

  try {
    await step('a new game with a purchase and the information pages, quit with J, screens as headless', async () => {
      await start(1);
      const first = await page.until('window.kurswirbel.firstPicture', 10000, 'the first picture');
      console.log('  first picture ' + Math.round(first) + ' ms after the navigation');
      const shots = await playAgainst('play.keys', path.join(ref, 'play'));
      assert.deepStrictEqual(shots, ['menu', 'news', 'trade', 'infothek', 'pages', 'page5', 'news2',
                                     'menu2']);
      await page.until('window.kurswirbel.ended', 10000, 'the end of the program');
      assert.strictEqual(await page.evaluate('window.kurswirbel.exitCode'), 0);
    });

    await step('the zip of C: resumes the game in the desktop edition', async () => {
      await page.evaluate('window.kurswirbel.stored().then(() => true)');
      await page.evaluate("document.getElementById('download').click(), true");
      const zip = path.join(downloads, 'kurswirbel-C.zip');
      const end = Date.now() + 10000;
      while (!fs.existsSync(zip) && Date.now() < end) {
        await sleep(100);
      }
      assert.ok(fs.existsSync(zip), 'no download ' + zip);
      await sleep(300);
      const home = path.join(work, 'fromPage');
      fs.mkdirSync(path.join(home, 'kurswirbel', 'C'), {recursive: true});
      execFileSync('unzip', ['-q', zip, '-d', path.join(home, 'kurswirbel', 'C')]);
      desktop(home, keys('resume.keys'), 2, path.join(home, 'resume'));
      for (const shot of ['resumed', 'depot', 'later']) {
        sameFile(path.join(home, 'resume', shot + '.png'), path.join(ref, 'resume', shot + '.png'));
      }
    });

    await step('after a reload the saved game resumes with its purchase', async () => {
      await start(2);
      const shots = await playAgainst('resume.keys', path.join(ref, 'resume'));
      assert.deepStrictEqual(shots, ['resumed', 'depot', 'later']);
    });

    await step('a tab closed during the game saved it', async () => {
      await start(3);  // leaving the page in the middle of the game
      const kept = await page.evaluate('[window.kurswirbel.hadStash, window.kurswirbel.stashNeeded]');
      console.log('  at the close the page kept changes in localStorage: ' + (kept[0] ? 'yes' : 'no') +
                  '; IndexedDB ' + (kept[1] ? 'lacked some of them' : 'had them all'));
      const shots = await playAgainst('after.keys', path.join(ref, 'after'));
      assert.deepStrictEqual(shots, ['after', 'over']);
    });

    await step('a manager depot with a booking survives a reload', async () => {
      await start(4);
      assert.deepStrictEqual(await playAgainst('booking.keys', path.join(ref, 'booking')),
                             ['booked']);
      await start(5);
      assert.deepStrictEqual(await playAgainst('reopen.keys', path.join(ref, 'reopen')),
                             ['reopened', 'printed']);
    });

    await step('the printout is offered as its text and its printer bytes', async () => {
      const printer = path.join(ref, 'kurswirbel', 'printer');
      const want = fs.readFileSync(path.join(printer, 'LPT1-0001.txt'), 'utf8');
      await page.evaluate("document.getElementById('printouts').click(), 1");
      const list = await page.evaluate("document.getElementById('printlist').textContent");
      assert.ok(list.includes('LPT1-0001: ansehen') && list.includes('LPT1-0001.PRN'), list);
      await page.evaluate("document.querySelector('#printlist a').click(), 1");
      assert.strictEqual(await page.evaluate("document.getElementById('printview').textContent"), want);
      await page.evaluate("[...document.querySelectorAll('#printlist a')]" +
                          ".find((a) => a.textContent === 'LPT1-0001.PRN').click(), 1");
      const prn = path.join(downloads, 'LPT1-0001.PRN');
      const end = Date.now() + 10000;
      while (!fs.existsSync(prn) && Date.now() < end) {
        await sleep(100);
      }
      await sleep(300);
      sameFile(prn, path.join(printer, 'LPT1-0001.PRN'));
      await page.evaluate("document.getElementById('printdialog').close(), 1");
    });

    await step('a desktop zip loaded into the page resumes its game', async () => {
      await start(2);
      const {root} = await page.send('DOM.getDocument', {});
      const {nodeId} = await page.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#zipfile'});
      await page.evaluate('window.kurswirbel.reloads = 1');
      await page.send('DOM.setFileInputFiles', {nodeId, files: [deskZip]});
      // The page stores the files and starts again (a new document without the mark).
      await page.until('window.kurswirbel && !window.kurswirbel.reloads && window.kurswirbel.running',
                       30000, 'the restart after the upload');
      const shots = await playAgainst('resume.keys', path.join(desk, 'resume'));
      assert.deepStrictEqual(shots, ['resumed', 'depot', 'later']);
    });

    await step('Ctrl+F5 downloads a PNG of the screen at 4:3', async () => {
      await driver.settled(page, 60000, 'before the screenshot');
      await driver.press(page, {key: 'F5', code: 'F5', windowsVirtualKeyCode: 116, modifiers: 2});
      const end = Date.now() + 10000;
      let png = [];
      while (png.length === 0 && Date.now() < end) {
        await sleep(100);
        png = fs.readdirSync(downloads).filter((n) => /^kurswirbel-\d{8}-\d{6}\.png$/.test(n));
      }
      assert.strictEqual(png.length, 1, 'no screenshot among ' + fs.readdirSync(downloads));
      await sleep(300);
      const bytes = fs.readFileSync(path.join(downloads, png[0]));
      assert.strictEqual(bytes.readUInt32BE(16), 1280);
      assert.strictEqual(bytes.readUInt32BE(20), 960);
    });

    await step('the CGA layout chosen on the page', async () => {
      // The headless shot: RUN on a CGA installation (the program disk's files).
      const cga = path.join(work, 'cga');
      const wirbel = path.join(cga, 'C', 'WIRBEL');
      fs.mkdirSync(wirbel, {recursive: true});
      for (const f of fs.readdirSync(path.join(native, 'dist', 'disk1'))) {
        fs.copyFileSync(path.join(native, 'dist', 'disk1', f), path.join(wirbel, f));
      }
      const script = path.join(cga, 'keys.txt');
      fs.writeFileSync(script, keys('cga.keys'));
      const dist = path.join(native, 'dist');
      const r = spawnSync(path.join(native, 'bin', 'RUN'),
                          ['--headless', '--keys', script, '--shots', path.join(cga, 'shots'),
                           '--seed', '6', '--drive', 'A=' + dist + '/disk1,' + dist + '/disk2',
                           '--drive', 'B=' + dist + '/disk2', '--drive', 'C=' + path.join(cga, 'C'),
                           '--cwd', 'C:\\WIRBEL', 'HD', 'C', 'CGA'], {encoding: 'utf8'});
      assert.strictEqual(r.status, 0, r.stderr);
      await start(6, '&card=CGA');
      assert.deepStrictEqual(await playAgainst('cga.keys', path.join(cga, 'shots')), ['menu']);
    });

    await step('without WebAssembly or IndexedDB the page says so', async () => {
      for (const [missing, words] of [['WebAssembly', 'WebAssembly'], ['indexedDB', 'IndexedDB']]) {
        const {identifier} = await page.send('Page.addScriptToEvaluateOnNewDocument',
                                             {source: 'Object.defineProperty(window, "' + missing + '", {value: undefined});'});
        await page.evaluate('window.kwOldDocument = true');
        await page.navigate(server.url);
        const text = await page.until("!window.kwOldDocument && " +
                                      "!document.getElementById('message').hidden && " +
                                      "document.getElementById('message').textContent", 10000,
                                      'the message without ' + missing);
        assert.ok(text.includes(words), text);
        await page.send('Page.removeScriptToEvaluateOnNewDocument', {identifier});
      }
    });

    assert.deepStrictEqual(outside, [], 'the page asked for something outside its folder');
    const unknown = server.requests.filter((p) => p !== '/' && !fs.existsSync(path.join(pageDir, p)) &&
                                                  p !== '/manual/spielanleitung.html' && p !== '/favicon.ico');
    assert.deepStrictEqual(unknown, [], 'the page asked for files it does not have');
  } finally {
    await browser.close();
    await server.close();
    if (!keep) {
      fs.rmSync(work, {recursive: true, force: true});
    } else {
      console.log('kept ' + work);
    }
  }
  console.log('all ' + results.length + ' page scenarios passed');
}

main().catch((e) => {
  console.error('FAIL ' + e.message);
  process.exit(1);
});
