// Headless Chromium for the page tests, driven through the DevTools protocol over a pipe (the
// browser's --remote-debugging-pipe: JSON messages ended by a NUL byte on fds 3 and 4), and a
// small static server for the page's folder.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const CHROMIUM = process.env.KW_CHROMIUM || '/usr/bin/chromium';

class Browser {
  // Starts a browser with a fresh profile (its own IndexedDB) unless `profile` names one.
  static async launch(profile) {
    const b = new Browser();
    b.profile = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'kw-chromium-'));
    b.ownProfile = !profile;
    const args = ['--headless', '--remote-debugging-pipe', '--no-first-run',
                  '--no-default-browser-check', '--disable-gpu', '--mute-audio',
                  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                  '--disable-backgrounding-occluded-windows', '--disable-extensions',
                  '--disable-component-update', '--disable-sync', '--metrics-recording-only',
                  '--no-pings', '--user-data-dir=' + b.profile, '--window-size=1024,800'];
    if (process.getuid && process.getuid() === 0) {
      args.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
    }
    b.proc = spawn(CHROMIUM, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    b.stderr = '';
    b.proc.stderr.on('data', (d) => {
      b.stderr = (b.stderr + d).slice(-20000);
    });
    b.out = b.proc.stdio[3];
    b.nextId = 1;
    b.pending = new Map();
    b.listeners = [];
    let buffer = Buffer.alloc(0);
    b.proc.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
        const msg = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        b.dispatch(msg);
      }
    });
    b.exited = new Promise((resolve) => b.proc.on('exit', resolve));
    await b.send('Browser.getVersion');
    return b;
  }

  dispatch(msg) {
    if (msg.id !== undefined && this.pending.has(msg.id)) {
      const {resolve, reject, method} = this.pending.get(msg.id);
      this.pending.delete(msg.id);
      if (msg.error) {
        reject(new Error(method + ': ' + msg.error.message));
      } else {
        resolve(msg.result);
      }
      return;
    }
    for (const l of this.listeners.slice()) {
      l(msg);
    }
  }

  send(method, params, sessionId) {
    const id = this.nextId++;
    const msg = {id, method, params: params || {}};
    if (sessionId) {
      msg.sessionId = sessionId;
    }
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.out.write(JSON.stringify(msg) + '\0');
    });
  }

  async newPage() {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), sleep(3000)]);
    } catch (e) { /* gone already */ }
    await Promise.race([this.exited, sleep(3000)]);
    this.proc.kill('SIGKILL');
    if (this.ownProfile) {
      fs.rmSync(this.profile, {recursive: true, force: true});
    }
  }
}

class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    browser.listeners.push((msg) => {
      if (msg.sessionId !== this.sessionId) {
        return;
      }
      if (msg.method === 'Runtime.consoleAPICalled') {
        this.console.push(msg.params.type + ': ' +
                          msg.params.args.map((a) => a.value !== undefined ? a.value : a.description).join(' '));
      } else if (msg.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + JSON.stringify(msg.params.exceptionDetails).slice(0, 2000));
      } else if (msg.method === 'Page.javascriptDialogOpening') {
        this.send('Page.handleJavaScriptDialog', {accept: true}).catch(() => {});
      }
    });
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate',
                              {expression, awaitPromise: true, returnByValue: true});
    if (r.exceptionDetails) {
      throw new Error('evaluate: ' + (r.exceptionDetails.exception
                                      ? r.exceptionDetails.exception.description
                                      : r.exceptionDetails.text));
    }
    return r.result.value;
  }

  // Waits until the expression is true (evaluated every 50 ms); throws after ms.
  async until(expression, ms, what) {
    const end = Date.now() + ms;
    for (;;) {
      let v = false;
      try {
        v = await this.evaluate(expression);
      } catch (e) {
        // the page may be between two documents
      }
      if (v) {
        return v;
      }
      if (Date.now() > end) {
        throw new Error('timed out waiting for ' + (what || expression));
      }
      await sleep(50);
    }
  }

  navigate(url) {
    return this.send('Page.navigate', {url});
  }

  reload() {
    return this.send('Page.reload', {});
  }
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.json': 'application/json',
  '.bin': 'application/octet-stream', '.png': 'image/png',
};

// Serves `root` on a free port of 127.0.0.1; resolves to {url, close, requests}.
function serve(root) {
  const requests = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    requests.push(url.pathname);
    const file = path.join(root, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const body = fs.readFileSync(file);
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'Content-Length': body.length, 'Cache-Control': 'no-store'});
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({url: 'http://127.0.0.1:' + server.address().port + '/', requests,
               close: () => new Promise((r) => server.close(r))});
    });
  });
}

module.exports = {Browser, serve, sleep};
