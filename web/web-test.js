// The web version in a real browser: headless Chromium (Debian's, driven by
// puppeteer-core; nothing downloads a browser) loads the served page and
// checks what a player and a publisher need: the menu as the native build
// draws it, the page's policy, manifest, validators and offline copy, the
// picture's scale at several window sizes and full screen, one game per
// browser, the notice on a touch-only device; then it makes a new player and
// plays a level from a walkthrough's keys (its pause played as the tab
// hidden behind another: the game clock must stand still and the level wait
// paused), checks the music, the live region against the native console
// and that the won level is saved before any key, reloads on the
// accomplished screen and finds the player at the next level and the
// sound switch kept, reloads with the network off, leaves by EXIT and
// starts again. Prints the figures of the run (bytes of a first visit, a
// reload and an offline start, time to the first menu frame, also at 20
// Mbit/s, frames per second and processor share in the level).
//
//   node web/web-test.js --url URL --native DIR --script FILE.kvp --out DIR [--server plain]
//
// DIR of --native holds menu.ppm, <level>.ppm and <level>-accomplished.ppm
// from `korvane-play --frames DIR`, and play.txt, its transcript.
// Screenshots (and the native frames as PNG) are written to --out.
// --server plain: a static server that sends no headers of its own
// (python3 -m http.server); the checks of web/serve.py's headers are left out.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['url', 'native', 'script', 'out']) {
  if (!args[need]) {
    console.error('web-test: --' + need + ' is missing');
    process.exit(2);
  }
}
const puppeteer = require(args.puppeteer || 'puppeteer-core');
const chromium = args.chromium || process.env.CHROMIUM || '/usr/bin/chromium';
const name = args.name || 'walker';
const BAR = 24;  // the page's bar above the game
const W = 800, H = 600;

// How much of a screen must match the native frame: the menu and the
// accomplished screen stand still but for small animations; the level
// screen has its clocks and the cursor running.
const MATCH = { menu: 0.95, level: 0.90, accomplished: 0.95 };

// ------------------------------------------------------------ pictures

function readPpm(file) {
  const data = fs.readFileSync(file);
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(data.toString('latin1', 0, 40));
  if (!header) throw new Error(file + ' is not a binary PPM');
  const w = Number(header[1]), h = Number(header[2]);
  const rgb = data.subarray(header[0].length, header[0].length + w * h * 3);
  return { w, h, rgb };
}

function crcTable() {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
}
const CRC = crcTable();
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function writePng(file, pic) {
  const raw = Buffer.alloc((pic.w * 3 + 1) * pic.h);
  for (let y = 0; y < pic.h; y++) pic.rgb.copy(raw, y * (pic.w * 3 + 1) + 1, y * pic.w * 3, (y + 1) * pic.w * 3);
  const chunk = (type, body) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(body.length);
    const tb = Buffer.concat([Buffer.from(type, 'latin1'), body]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(tb));
    return Buffer.concat([len, tb, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(pic.w, 0);
  ihdr.writeUInt32BE(pic.h, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}

// Chromium's screenshots: 8-bit RGB or RGBA, not interlaced.
function decodePng(buf) {
  let pos = 8, w = 0, h = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      w = body.readUInt32BE(0);
      h = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG layout');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('unexpected PNG colour type ' + body[9]);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = w * channels;
  const out = Buffer.alloc(stride * h);
  for (let y = 0; y < h; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 0xff;
    }
  }
  const rgb = Buffer.alloc(w * h * 3);
  for (let i = 0; i < w * h; i++) {
    rgb[i * 3] = out[i * channels];
    rgb[i * 3 + 1] = out[i * channels + 1];
    rgb[i * 3 + 2] = out[i * channels + 2];
  }
  return { w, h, rgb };
}

// The share of pixels whose colour is within a small distance of the
// reference's, and the box around the ones that are not.
function compare(pic, ref, x0 = 0, y0 = 0, x1 = W, y1 = H) {
  if (pic.w !== ref.w || pic.h !== ref.h) return { share: 0, box: 'sizes differ' };
  let same = 0, total = 0, bx0 = W, by0 = H, bx1 = -1, by1 = -1;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (y * pic.w + x) * 3;
      total++;
      if (Math.abs(pic.rgb[i] - ref.rgb[i]) <= 8 && Math.abs(pic.rgb[i + 1] - ref.rgb[i + 1]) <= 8 &&
          Math.abs(pic.rgb[i + 2] - ref.rgb[i + 2]) <= 8) {
        same++;
      } else {
        bx0 = Math.min(bx0, x); by0 = Math.min(by0, y); bx1 = Math.max(bx1, x); by1 = Math.max(by1, y);
      }
    }
  }
  return { share: same / total, differing: total - same, box: bx1 < 0 ? 'none' : `${bx0},${by0}-${bx1},${by1}` };
}

// ------------------------------------------------------------ the script

const KEYS = { enter: 'Enter', esc: 'Escape', tab: 'Tab', backspace: 'Backspace', space: 'Space',
  delete: 'Delete', home: 'Home', end: 'End', left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp',
  down: 'ArrowDown', pgup: 'PageUp', pgdn: 'PageDown', pause: 'Pause',
  f1: 'F1', f2: 'F2', f3: 'F3', f4: 'F4', f5: 'F5', f6: 'F6' };
// The console's punctuation sits where a US keyboard has ; = , - . /
const TYPED = { '*': 'Semicolon', '+': 'Equal', ',': 'Comma', '-': 'Minus', '.': 'Period', '/': 'Slash', ' ': 'Space' };

function readScript(file) {
  const steps = [];
  fs.readFileSync(file, 'utf8').split('\n').forEach((raw, n) => {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) return;
    const m = /^(\S+)\s*(.*)$/.exec(line);
    steps.push({ kind: m[1], rest: m[2], where: `${path.basename(file)}:${n + 1}` });
  });
  return steps;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// A screen between levels (intro, result) drops the keys of its first half
// second; a player looks at it a little longer than that.
const SCREEN_MOMENT_MS = 800;

// Processor seconds used so far by a process and all its descendants
// (Linux /proc; clock ticks of 1/100 s).
function treeCpuSeconds(rootPid) {
  const stats = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const text = fs.readFileSync(`/proc/${entry}/stat`, 'latin1');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.set(Number(entry), { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch (e) { /* the process ended meanwhile */ }
  }
  let ticks = 0;
  for (const [pid, st] of stats) {
    for (let p = pid, guard = 0; p > 1 && guard < 64; p = (stats.get(p) || { ppid: 0 }).ppid, guard++) {
      if (p === rootPid) { ticks += st.ticks; break; }
    }
  }
  return ticks / 100;
}

// ------------------------------------------------------------ the run

// The console's lines of the native run's transcript (korvane-play without
// --quiet): its rows at the start of a line; steps, other windows and the
// results are marked or indented.
function nativeConsoleLines(file) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'latin1').split('\n').map((l) => l.replace(/\s+$/, '')).filter((l) =>
    l && !/^\s/.test(l) && !l.startsWith('>>>') && !/^(UEngine::|New player |=== |ACCOMPLISHED|CLOSEST TRACE|RESULT|LOST|NOT ACC|LEFT)/.test(l));
}

async function main() {
  fs.mkdirSync(args.out, { recursive: true });
  const steps = readScript(args.script);
  if (!steps.length || steps[0].kind !== 'level') throw new Error('the script begins with a level line');
  const level = steps[0].rest;
  const native = {
    menu: readPpm(path.join(args.native, 'menu.ppm')),
    level: readPpm(path.join(args.native, level + '.ppm')),
    accomplished: readPpm(path.join(args.native, level + '-accomplished.ppm')),
  };
  for (const [k, pic] of Object.entries(native)) writePng(path.join(args.out, `native-${k}.png`), pic);
  const consoleLines = nativeConsoleLines(path.join(args.native, 'play.txt'));
  // A plain static server (python3 -m http.server) sends no compressed
  // copies and no ETag: the checks of make web-serve's own headers are left out.
  const plainServer = args.server === 'plain';

  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'korvane-web-test-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: 'new',
    userDataDir: profile,
    args: ['--headless=new', '--no-sandbox', '--force-color-profile=srgb', '--no-first-run',
      '--disable-extensions'],
  });
  let failures = 0;
  const check = (ok, what) => {
    console.log((ok ? 'ok   ' : 'FAIL ') + what);
    if (!ok) failures++;
  };
  const figures = {};
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => console.log('page error: ' + e.message));
    page.on('console', (m) => { if (m.type() === 'error') console.log('page console: ' + m.text()); });
    await page.setViewport({ width: W, height: H + BAR, deviceScaleFactor: 1 });
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Performance.enable');
    // Bytes that came over the network (answers a service worker gave from
    // its copy cost nothing), and the main document's answer headers.
    let bytes = 0;
    const fromWorker = new Set();
    let documentHeaders = {};
    cdp.on('Network.responseReceived', (e) => {
      if (e.response.fromServiceWorker) fromWorker.add(e.requestId);
      if (e.type === 'Document' && !e.response.fromServiceWorker) {
        documentHeaders = {};
        for (const [k, v] of Object.entries(e.response.headers)) documentHeaders[k.toLowerCase()] = v;
      }
    });
    cdp.on('Network.loadingFinished', (e) => { if (!fromWorker.has(e.requestId)) bytes += e.encodedDataLength; });

    const shot = async (label) => {
      const png = await page.screenshot({ clip: { x: 0, y: BAR, width: W, height: H } });
      fs.writeFileSync(path.join(args.out, label + '.png'), png);
      return decodePng(png);
    };
    const kept = (what) => page.evaluate((w) => Module.korvane[w], what);
    const frames = () => page.evaluate(() => Module.korvane.frames);
    const waitFrames = async (n, timeoutMs) => {
      const start = Date.now(), first = await frames();
      while ((await frames()) < first + n) {
        if (Date.now() - start > timeoutMs) throw new Error('the game drew no frames for ' + timeoutMs + ' ms');
        await sleep(10);
      }
    };
    const press = async (key) => {
      await page.keyboard.press(key);
      await waitFrames(2, 10000);
    };
    const typeText = async (text) => {
      for (const c of text) await press(TYPED[c] || c);
    };
    const matchScreen = async (label, ref, threshold) => {
      const c = compare(await shot(label), ref);
      check(c.share >= threshold, `${label}: ${(100 * c.share).toFixed(1)} % of the pixels as in the native ` +
        `frame (at least ${100 * threshold} %; differing ${c.differing}, in ${c.box})`);
      return c;
    };
    const waitForMenu = async (p = page) => {
      await p.waitForFunction(() => window.Module && Module.korvane && Module.korvane.frames > 0,
        { timeout: 60000, polling: 20 });
    };
    const readGameFile = (name) => page.evaluate((n) => {
      try { return new TextDecoder().decode(Module.FS.readFile('/game/' + n)); } catch (e) { return ''; }
    }, name);
    const wouldAsk = () => page.evaluate(() => {
      const e = new Event('beforeunload', { cancelable: true });
      window.dispatchEvent(e);
      return e.defaultPrevented;
    });

    // ---- First visit: page load to the first menu frame.
    await page.goto(args.url, { waitUntil: 'load' });
    await waitForMenu();
    const firstFrameMs = await kept('firstFrameAt');
    await waitFrames(3, 10000);
    const loadBytes = bytes;
    await matchScreen('menu', native.menu, MATCH.menu);
    await page.waitForFunction(() => Module.korvane.offline === 'ready' || /failed|unavailable/.test(Module.korvane.offline || ''),
      { timeout: 60000, polling: 100 }).catch(() => {});
    const offlineState = await kept('offline');
    check(offlineState === 'ready', `the service worker keeps the game for offline play (${offlineState})`);
    const visitBytes = bytes;
    check(await kept('violations') === 0, 'the page runs under its Content-Security-Policy with nothing refused');
    const policy = await page.evaluate(() => {
      const m = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
      return m ? m.content : '';
    });
    check(/script-src 'self' 'wasm-unsafe-eval'/.test(policy) && /object-src 'none'/.test(policy) &&
      (plainServer || /default-src 'self'/.test(documentHeaders['content-security-policy'] || '')),
      'the policy is in the page (and in the server\'s answer)');
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const m = await (await fetch(link.href)).json();
      const icons = await Promise.all(m.icons.map(async (i) => (await fetch(new URL(i.src, link.href))).ok));
      return { name: m.name, icons: m.icons.length, fetched: icons.every(Boolean),
        favicon: !!document.querySelector('link[rel=icon]') };
    });
    check(manifest.name === 'Korvane' && manifest.icons >= 3 && manifest.fetched && manifest.favicon,
      `a web app manifest with its icons and a favicon (${JSON.stringify(manifest)})`);
    if (!plainServer) {
      const revalidated = await page.evaluate(async () => {
        const first = await fetch('index.html', { cache: 'no-store' });
        const etag = first.headers.get('ETag');
        return { etag, modified: !!first.headers.get('Last-Modified') };
      });
      check(!!revalidated.etag && revalidated.modified, `make web-serve sends validators (ETag ${revalidated.etag})`);
    }

    // ---- The picture: whole-number scales on whole pixels, smoothed only
    // below 1x.
    const placement = () => page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { w: r.width, h: r.height, x: r.left, y: r.top, scale: Module.korvane.scale,
        shrunk: document.getElementById('canvas').classList.contains('shrunk'),
        rendering: getComputedStyle(document.getElementById('canvas')).imageRendering };
    });
    // Sizes in device pixels: a screen of 1.5 device pixels to the CSS
    // pixel gets 2 of its own pixels per picture pixel, not 1.5.
    const sizes = [
      { vw: 800, vh: H + BAR, dpr: 1, scale: 1 },
      { vw: 1100, vh: 900, dpr: 1, scale: 1 },  // 1.37x would drop rows: 1x, centred
      { vw: 1700, vh: 1300, dpr: 1, scale: 2 },
      { vw: 1100, vh: 900, dpr: 1.5, scale: 2 },
    ];
    for (const s of sizes) {
      await page.setViewport({ width: s.vw, height: s.vh, deviceScaleFactor: s.dpr });
      await sleep(100);
      const p = await placement();
      // Layout keeps sixty-fourths of a CSS pixel: within those, whole.
      const whole = (v) => Math.abs(v * s.dpr - Math.round(v * s.dpr)) < 0.05;
      check(p.scale === s.scale && Math.abs(p.w * s.dpr - W * s.scale) < 0.05 && whole(p.x) && whole(p.y) &&
        p.rendering === 'pixelated', `at ${s.vw}x${s.vh} (${s.dpr} device pixels a pixel) the picture is ` +
        `${s.scale}x, sharp, at a whole device pixel (${JSON.stringify(p)})`);
    }
    await page.setViewport({ width: 700, height: 500, deviceScaleFactor: 1 });
    await sleep(100);
    const small = await placement();
    check(small.shrunk && small.rendering !== 'pixelated' && small.w <= 700 && small.h <= 476 && small.w / small.h > 1.3,
      `a window too small for the picture shrinks it smoothly, keeping its shape (${JSON.stringify(small)})`);
    await page.setViewport({ width: W, height: H + BAR, deviceScaleFactor: 1 });
    await sleep(100);
    await page.click('#fullscreen');
    await sleep(300);
    const full = await page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id);
    check(full === 'stage', `the full-screen button puts the game on the whole screen (${full})`);
    await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
    await sleep(300);
    await page.setViewport({ width: W, height: H + BAR, deviceScaleFactor: 1 });
    await sleep(100);

    // ---- One game per browser; a device with no keyboard is told so.
    const second = await browser.newPage();
    await second.goto(args.url, { waitUntil: 'load' });
    await second.waitForFunction(() => window.Module && Module.korvane && Module.korvane.waitingForTab,
      { timeout: 15000, polling: 50 }).catch(() => {});
    await sleep(1000);
    const secondTab = await second.evaluate(() => ({ waiting: !!(window.Module && Module.korvane.waitingForTab),
      frames: window.Module ? Module.korvane.frames : -1, text: document.getElementById('notice-text').textContent,
      shown: !document.getElementById('notice').hidden }));
    check(secondTab.waiting && secondTab.frames === 0 && secondTab.shown && /another tab/.test(secondTab.text),
      `a second tab does not start a second game and says why (${JSON.stringify(secondTab)})`);
    await second.close();
    const touch = await browser.newPage();
    const touchCdp = await touch.target().createCDPSession();
    await touchCdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await touch.goto(args.url, { waitUntil: 'load' });
    const touchText = await touch.evaluate(() => document.getElementById('howto').textContent);
    check(/needs a keyboard/.test(touchText), `a touch-only device is told the game needs a keyboard ("${touchText}")`);
    await touch.close();
    await page.bringToFront();
    const persisted = await kept('persisted');
    console.log(`note the browser was asked to keep the storage (navigator.storage.persist: ${persisted})`);
    check(!(await wouldAsk()), 'on the menu, closing the tab does not ask');

    // A mod's players live in a folder of kvn-profiles: it is kept too (the
    // new player's save below flushes the whole folder).
    const modProfile = '/game/kvn-profiles/+kvn-mission-extra+tidewater/profile2.pro';
    await page.evaluate((file) => {
      const folder = file.substring(0, file.lastIndexOf('/'));
      for (const f of [folder.substring(0, folder.lastIndexOf('/')), folder]) {
        try { Module.FS.mkdir(f); } catch (e) {}
      }
      Module.FS.writeFile(file, '1\nmodplayer\n1\n');
    }, modProfile);

    // ---- A new player: CONNECT, the first slot, the login screen's name, Enter.
    await press('Enter');
    const emptyList = await shot('connect-list-empty');
    await press('Enter');
    await typeText(name);
    await press('Enter');
    await sleep(300 + SCREEN_MOMENT_MS);
    await press('Enter');  // through the intro
    await waitFrames(2, 10000);
    await matchScreen('level', native.level, MATCH.level);
    const audio = await page.evaluate(() => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      return ctx ? ctx.state : 'none';
    });
    check(audio === 'running', `sound runs after the first key (audio context: ${audio})`);
    check(await wouldAsk(), 'while a level runs, closing the tab asks first');
    // The sound switch, saved at once (checked after the reload).
    await press('F6');
    const soundIni = await readGameFile('KorvaneSound.ini');

    // The walkthrough, in real time; frames and processor time measured
    // over the level. Its pause is played as the tab hidden behind another
    // one: the game clock must stand still (the crack outlasts its trace
    // otherwise) and the player comes back to the pause screen.
    const metrics = async () => {
      const m = (await cdp.send('Performance.getMetrics')).metrics;
      const get = (n) => (m.find((x) => x.name === n) || { value: 0 }).value;
      return { task: get('TaskDuration'), cpu: treeCpuSeconds(browser.process().pid), at: Date.now(),
        frames: await frames() };
    };
    let cover = null, hiddenSeen = null, beforeHiding = null;
    const before = await metrics();
    let measured = null;
    for (const step of steps.slice(1)) {
      const r = step.rest;
      switch (step.kind) {
        case 'wait': await sleep(Number(r) * 1000); break;
        case 'type': await typeText(r); await press('Enter'); break;
        case 'text': await typeText(r); break;
        case 'key':
          if (!KEYS[r]) throw new Error(step.where + ': unknown key ' + r);
          if (r === 'pause' && !cover) {
            measured = await metrics();  // the hidden time is no level screen
            beforeHiding = await shot('before-hidden');
            cover = await browser.newPage();
            await cover.goto('about:blank');
            await cover.bringToFront();
            await sleep(200);
            hiddenSeen = await page.evaluate(() => document.visibilityState);
            break;
          }
          if (r === 'pause' && cover) {
            await page.bringToFront();
            await cover.close();
            await waitFrames(3, 10000);
            // The paused window (200,200 to 600,400) over what was there.
            const back = compare(await shot('back-from-hidden'), beforeHiding, 200, 200, 600, 400);
            check(back.share < 0.85, `back from the hidden tab, the level waits paused ` +
              `(${(100 * (1 - back.share)).toFixed(0)} % of the pause window's place changed)`);
          }
          await press(KEYS[r]);
          break;
        case 'move': case 'click': case 'rclick': {
          const [x, y] = r.split(/\s+/).map(Number);
          await page.mouse.move(x, y + BAR);
          if (step.kind !== 'move') await page.mouse.click(x, y + BAR, { button: step.kind === 'click' ? 'left' : 'right' });
          await waitFrames(2, 10000);
          await shot(`pointer-${step.where.replace(/\W+/g, '-')}`);
          break;
        }
        // A browser shows pixels, not the game's text: a waitfor gives the
        // game the time such a step takes in the walkthroughs.
        case 'waitfor': await sleep(Number(args.waitfor || 15) * 1000); break;
        default: throw new Error(step.where + ': the browser test cannot play "' + step.kind + '" steps');
      }
    }
    check(hiddenSeen === 'hidden', `the tab was hidden for the script's pause (${hiddenSeen})`);
    const after = measured || await metrics();

    // The level ends 20 s after its goals are met.
    let accomplished = null;
    for (let i = 0; i < 90 && !accomplished; i++) {
      const c = compare(await shot('accomplished'), native.accomplished);
      if (c.share >= MATCH.accomplished) accomplished = c;
      else await sleep(1000);
    }
    await matchScreen('accomplished', native.accomplished, MATCH.accomplished);
    check(!(await wouldAsk()), 'on the accomplished screen, closing the tab does not ask');
    const savedAtOnce = (await readGameFile('kvn-profiles/profile1.pro')).split('\n');
    const saves = await kept('saves');
    check(saves > 0 && savedAtOnce[2] === '1',
      `the won level is saved (and flushed to the browser's storage, ${saves} time(s)) before any key ` +
      `(profile: ${JSON.stringify(savedAtOnce.slice(0, 3))})`);

    // The music (Ogg Vorbis on the page, decoded by the game) played.
    const gameLog = await readGameFile('Korvane.log');
    const musicFailed = gameLog.split('\n').filter((l) => /Failed to play.*kvn-music/.test(l));
    check(gameLog.length > 0 && musicFailed.length === 0,
      `the music plays from its Ogg files (${musicFailed.length ? musicFailed[0] : 'no track failed'})`);

    // What a screen reader heard: the console's lines of the native run.
    const heard = (await page.evaluate(() => Array.from(document.getElementById('reader').children,
      (line) => line.textContent))).map((l) => l.replace(/\s+$/, '')).filter(Boolean);
    const heardSet = new Set(heard);
    const missing = consoleLines.filter((l) => !heardSet.has(l));
    const typed = consoleLines.filter((l) => l.startsWith(`[${name}@localhost]`));
    check(consoleLines.length > 10 && missing.length <= consoleLines.length / 10 && typed.every((l) => heardSet.has(l)),
      `the live region holds the console's lines (${consoleLines.length - missing.length} of ${consoleLines.length}; ` +
      `missing ${JSON.stringify(missing.slice(0, 5))})`);
    const labelled = await page.evaluate(() => ({
      canvas: document.getElementById('canvas').getAttribute('aria-label') || '',
      status: document.getElementById('status').getAttribute('role'),
      live: document.getElementById('reader').getAttribute('aria-live') }));
    check(labelled.canvas.length > 10 && labelled.status === 'status' && labelled.live === 'polite',
      `the canvas and the status line are labelled, the live region is polite (${JSON.stringify(labelled)})`);

    // ---- The tab closed on the accomplished screen (no Enter): the player
    // and the level are there after a reload, served by the offline copy.
    bytes = 0;
    await page.reload({ waitUntil: 'load' });
    await waitForMenu();
    await waitFrames(3, 10000);
    const reloadBytes = bytes;
    await press('Enter');
    const list = await shot('connect-list-saved');
    const diff = compare(list, emptyList);
    const profile1 = (await readGameFile('kvn-profiles/profile1.pro')).split('\n');
    check(profile1[0] === '1' && profile1[1] === name && profile1[2] === '1',
      `after the reload the first slot holds the player '${name}' at the next level (profile: ${JSON.stringify(profile1.slice(0, 3))})`);
    const modPlayer = await page.evaluate((file) => {
      try { return new TextDecoder().decode(Module.FS.readFile(file)); } catch (e) { return ''; }
    }, modProfile);
    check(modPlayer === '1\nmodplayer\n1\n', `after the reload a mod's profile folder is there (${JSON.stringify(modPlayer)})`);
    check(diff.differing > 20, `the CONNECT list shows the saved player (${diff.differing} pixels differ from ` +
      `the empty list, in ${diff.box})`);
    const soundAfter = await readGameFile('KorvaneSound.ini');
    check(soundIni.startsWith('1\n0\n') && soundAfter.startsWith('1\n0\n'),
      `F6 in the level wrote KorvaneSound.ini at once, and it was kept (${JSON.stringify(soundAfter.slice(0, 4))})`);
    const log = await page.evaluate(() => {
      try { return Module.FS.readFile('/game/Korvane.log').length; } catch (e) { return -1; }
    });
    check(log > 0, `the log is kept in memory for the page's download button (${log} bytes)`);
    check(reloadBytes < 20000, `a reload downloads (almost) nothing: ${reloadBytes} bytes`);
    check(visitBytes <= 6e6, `a first visit transfers at most 6 MB (${(visitBytes / 1e6).toFixed(2)} MB)`);
    await press('Escape');

    // ---- Offline: the network gone, a reload still reaches the menu.
    await page.setOfflineMode(true);
    bytes = 0;
    await page.reload({ waitUntil: 'load' });
    let offlineOk = true;
    await waitForMenu().catch(() => { offlineOk = false; });
    const offlineBytes = bytes;
    if (offlineOk) await waitFrames(3, 10000);
    check(offlineOk, 'with the network off, a reload starts the game from the offline copy');
    if (offlineOk) await matchScreen('menu-offline', native.menu, MATCH.menu);
    await page.setOfflineMode(false);

    // ---- EXIT: the page says the game has ended and starts it again.
    if (offlineOk) {
      for (let i = 0; i < 5; i++) await press('ArrowDown');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => Module.korvane.ended, { timeout: 10000, polling: 50 }).catch(() => {});
      const ended = await page.evaluate(() => ({ ended: Module.korvane.ended,
        notice: !document.getElementById('notice').hidden, text: document.getElementById('notice-text').textContent,
        button: !document.getElementById('restart').hidden }));
      await page.screenshot({ path: path.join(args.out, 'ended.png') });
      check(ended.ended && ended.notice && ended.button && /ended/.test(ended.text),
        `after EXIT the page says the game has ended, with a button to start it again (${JSON.stringify(ended)})`);
      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#restart')]);
      let again = true;
      await waitForMenu().catch(() => { again = false; });
      check(again, 'the button starts the game again');
    }

    // ---- Figures: a first visit at 20 Mbit/s, in a browser context of its
    // own (nothing cached).
    const fresh = await browser.createBrowserContext();
    const slow = await fresh.newPage();
    await slow.setViewport({ width: W, height: H + BAR, deviceScaleFactor: 1 });
    const slowCdp = await slow.target().createCDPSession();
    await slowCdp.send('Network.enable');
    await slowCdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20,
      downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8 });
    await slow.goto(args.url, { waitUntil: 'load' });
    await waitForMenu(slow);
    const slowFirstFrameMs = await slow.evaluate(() => Module.korvane.firstFrameAt);
    await fresh.close();

    const seconds = (after.at - before.at) / 1000;
    const fps = (after.frames - before.frames) / seconds;
    const share = (after.task - before.task) / seconds;
    const browserShare = (after.cpu - before.cpu) / seconds;
    Object.assign(figures, { loadBytes, visitBytes, reloadBytes, offlineBytes, firstFrameMs, slowFirstFrameMs,
      fps, share, browserShare });
    console.log('');
    console.log('web figures:');
    console.log(`  bytes transferred, first visit:  ${visitBytes} (${(visitBytes / 1e6).toFixed(2)} MB; ` +
      `${(loadBytes / 1e6).toFixed(2)} MB to the first menu frame)`);
    console.log(`  bytes transferred, reload:       ${reloadBytes}`);
    console.log(`  bytes transferred, offline start: ${offlineBytes}`);
    console.log(`  page load to first menu frame:   ${(firstFrameMs / 1000).toFixed(2)} s here, ` +
      `${(slowFirstFrameMs / 1000).toFixed(2)} s at 20 Mbit/s`);
    console.log(`  frames per second, level screen: ${fps.toFixed(1)} (over ${seconds.toFixed(0)} s)`);
    console.log(`  share of a core, level screen:   ${(100 * share).toFixed(1)} % (the page's main thread); ` +
      `${(100 * browserShare).toFixed(1)} % (all of the browser's processes)`);
    fs.writeFileSync(path.join(args.out, 'figures.json'), JSON.stringify(figures, null, 1));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failures) {
    console.log(`web-test: ${failures} check(s) failed; screenshots in ${args.out}`);
    process.exit(1);
  }
  console.log(`web-test: passed; screenshots in ${args.out}`);
}

main().catch((e) => {
  console.error('web-test: ' + (e && e.stack || e));
  process.exit(1);
});
