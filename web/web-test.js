// The web version in a real browser: headless Chromium (Debian's, driven by
// puppeteer-core; nothing downloads a browser) loads the served page, waits
// for the menu, makes a new player, plays a level from a walkthrough's keys
// until it is accomplished, compares screenshots with the native build's
// frames of the same moments, reloads the page and finds the saved player
// again. Prints the figures of the run (bytes transferred, time to the
// first menu frame, frames per second and processor share in the level).
//
//   node web/web-test.js --url URL --native DIR --script FILE.kvp --out DIR
//
// DIR of --native holds menu.ppm, <level>.ppm and <level>-accomplished.ppm
// from `korvane-play --frames DIR`. Screenshots (and the native frames as
// PNG) are written to --out.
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
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => console.log('page error: ' + e.message));
    page.on('console', (m) => { if (m.type() === 'error') console.log('page console: ' + m.text()); });
    await page.setViewport({ width: W, height: H + BAR, deviceScaleFactor: 1 });
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Performance.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });

    const shot = async (label) => {
      const png = await page.screenshot({ clip: { x: 0, y: BAR, width: W, height: H } });
      fs.writeFileSync(path.join(args.out, label + '.png'), png);
      return decodePng(png);
    };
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

    // Page load to the first menu frame.
    await page.goto(args.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.korvane && Module.korvane.frames > 0,
      { timeout: 60000, polling: 20 });
    const firstFrameMs = await page.evaluate(() => Module.korvane.firstFrameAt);
    await waitFrames(3, 10000);
    const loadBytes = bytes;
    await matchScreen('menu', native.menu, MATCH.menu);

    // A new player: CONNECT, the first slot, the login screen's name, Enter.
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

    // The walkthrough, in real time; frames and processor time measured
    // over the level.
    const metrics = async () => {
      const m = (await cdp.send('Performance.getMetrics')).metrics;
      const get = (n) => (m.find((x) => x.name === n) || { value: 0 }).value;
      return { task: get('TaskDuration'), cpu: treeCpuSeconds(browser.process().pid), at: Date.now(),
        frames: await frames() };
    };
    const before = await metrics();
    for (const step of steps.slice(1)) {
      const r = step.rest;
      switch (step.kind) {
        case 'wait': await sleep(Number(r) * 1000); break;
        case 'type': await typeText(r); await press('Enter'); break;
        case 'text': await typeText(r); break;
        case 'key':
          if (!KEYS[r]) throw new Error(step.where + ': unknown key ' + r);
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
    const after = await metrics();

    // The level ends 20 s after its goals are met.
    let accomplished = null;
    for (let i = 0; i < 90 && !accomplished; i++) {
      const c = compare(await shot('accomplished'), native.accomplished);
      if (c.share >= MATCH.accomplished) accomplished = c;
      else await sleep(1000);
    }
    await matchScreen('accomplished', native.accomplished, MATCH.accomplished);
    // A mod's players live in a folder of kvn-profiles: it is kept too.
    const modProfile = '/game/kvn-profiles/+kvn-mission-extra+tidewater/profile2.pro';
    await page.evaluate((file) => {
      try { Module.FS.mkdir(file.substring(0, file.lastIndexOf('/'))); } catch (e) {}
      Module.FS.writeFile(file, '1\nmodplayer\n1\n');
    }, modProfile);
    await sleep(SCREEN_MOMENT_MS);
    await press('Enter');  // on to the next level's intro: the game is saved
    await sleep(500);
    const saves = await page.evaluate(() => Module.korvane.saves);
    check(saves > 0, `the saved game was flushed to the browser's storage (${saves} time(s))`);

    // Reload: the player is in the CONNECT list again.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.korvane && Module.korvane.frames > 0,
      { timeout: 60000, polling: 20 });
    await waitFrames(3, 10000);
    await press('Enter');
    const list = await shot('connect-list-saved');
    const diff = compare(list, emptyList);
    const profile1 = await page.evaluate(() => {
      try { return new TextDecoder().decode(Module.FS.readFile('/game/kvn-profiles/profile1.pro')); } catch (e) { return ''; }
    });
    const lines = profile1.split('\n');
    check(lines[0] === '1' && lines[1] === name,
      `after the reload the first slot holds the player '${name}' (profile: ${JSON.stringify(lines.slice(0, 3))})`);
    const modPlayer = await page.evaluate((file) => {
      try { return new TextDecoder().decode(Module.FS.readFile(file)); } catch (e) { return ''; }
    }, modProfile);
    check(modPlayer === '1\nmodplayer\n1\n', `after the reload a mod's profile folder is there (${JSON.stringify(modPlayer)})`);
    check(diff.differing > 20, `the CONNECT list shows the saved player (${diff.differing} pixels differ from ` +
      `the empty list, in ${diff.box})`);
    const log = await page.evaluate(() => {
      try { return Module.FS.readFile('/game/Korvane.log').length; } catch (e) { return -1; }
    });
    check(log > 0, `the log is kept in memory for the page's download button (${log} bytes)`);

    const seconds = (after.at - before.at) / 1000;
    const fps = (after.frames - before.frames) / seconds;
    const share = (after.task - before.task) / seconds;
    const browserShare = (after.cpu - before.cpu) / seconds;
    console.log('');
    console.log('web figures:');
    console.log(`  bytes transferred (page load):   ${loadBytes} (${(loadBytes / 1e6).toFixed(2)} MB; goal at most 15 MB)`);
    console.log(`  page load to first menu frame:   ${(firstFrameMs / 1000).toFixed(2)} s (goal at most 5 s)`);
    console.log(`  frames per second, level screen: ${fps.toFixed(1)} (over ${seconds.toFixed(0)} s)`);
    console.log(`  share of a core, level screen:   ${(100 * share).toFixed(1)} % (the page's main thread); ` +
      `${(100 * browserShare).toFixed(1)} % (all of the browser's processes)`);
    fs.writeFileSync(path.join(args.out, 'figures.json'),
      JSON.stringify({ bytes: loadBytes, firstFrameMs, fps, share, browserShare }, null, 1));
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
