// The page around the game: one running game per browser, the game's data
// fetched and unpacked here (any static server will do), the canvas scaled
// to the browser window, full screen, the screen reader's copy of the
// game's text, the log download, and what the page says when the game
// cannot run or has ended. The file names come from index.html (they carry
// a hash of their contents, so an old copy never pairs with a new one).
'use strict';
(function () {
  var W = 800, H = 600;
  var files = document.currentScript.dataset;
  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  var status = document.getElementById('status');
  var progress = document.getElementById('progress');
  var logButton = document.getElementById('log');
  var fullButton = document.getElementById('fullscreen');
  var notice = document.getElementById('notice');
  var noticeText = document.getElementById('notice-text');
  var restart = document.getElementById('restart');
  var reader = document.getElementById('reader');
  var kept = { startedAt: performance.now(), windowAt: 0, frames: 0, saves: 0, violations: 0,
    scale: 0, persisted: null, levelRunning: false, started: false, ended: false };

  // The page runs under a strict Content-Security-Policy; anything it
  // refuses is counted (the browser test wants none).
  document.addEventListener('securitypolicyviolation', function (e) {
    kept.violations += 1;
    console.warn('korvane: refused by the page\'s policy: ' + e.violatedDirective + ' ' + e.blockedURI);
  });

  function say(text) { status.textContent = text; }
  function showNotice(text, withRestart) {
    noticeText.textContent = text;
    restart.hidden = !withRestart;
    notice.hidden = false;
  }

  // ------------------------------------------------------------ the picture

  // The largest whole number of device pixels per picture pixel that fits,
  // placed on whole device pixels: fractional scales drop or thicken rows
  // of the 7x13 font. Only a window too small for the picture gets a
  // smaller, smoothed one (readable, if soft).
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var box = stage.getBoundingClientRect();
    var roomW = Math.floor(box.width * ratio), roomH = Math.floor(box.height * ratio);
    var scale = Math.floor(Math.min(roomW / W, roomH / H));
    var w, h;
    if (scale >= 1) {
      w = W * scale;
      h = H * scale;
      canvas.classList.remove('shrunk');
    } else {
      var s = Math.min(roomW / W, roomH / H);
      if (!(s > 0)) s = 1;
      scale = s;
      w = Math.max(1, Math.floor(W * s));
      h = Math.max(1, Math.floor(H * s));
      canvas.classList.add('shrunk');
    }
    // Device pixels from the stage's own (whole) device-pixel corner.
    var originX = Math.round(box.left * ratio), originY = Math.round(box.top * ratio);
    var left = Math.max(0, Math.floor((roomW - w) / 2)), top = Math.max(0, Math.floor((roomH - h) / 2));
    canvas.style.setProperty('width', (w / ratio) + 'px', 'important');
    canvas.style.setProperty('height', (h / ratio) + 'px', 'important');
    canvas.style.left = ((originX + left) / ratio - box.left) + 'px';
    canvas.style.top = ((originY + top) / ratio - box.top) + 'px';
    kept.scale = scale;
  }
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);
  fitCanvas();

  // Full screen: the button, and F11 (which the game's keyboard handling
  // would otherwise swallow). Esc stays the game's key where the browser
  // lets a page keep it.
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
      return;
    }
    if (!stage.requestFullscreen) { say('This browser has no full screen for pages'); return; }
    stage.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(function () {});
      canvas.focus();
    }).catch(function () { say('The browser refused the full screen'); });
  }
  fullButton.addEventListener('click', function () { toggleFullScreen(); fullButton.blur(); });
  window.addEventListener('keydown', function (e) {
    if (e.key === 'F11') {
      e.preventDefault();
      toggleFullScreen();
    }
  }, true);
  fullButton.disabled = !document.fullscreenEnabled;

  // The right button belongs to the game.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // The game is played with a keyboard: a device with only a touch screen
  // is told so rather than left at a menu it cannot work.
  var touchOnly = !matchMedia('(any-pointer: fine)').matches && navigator.maxTouchPoints > 0;
  kept.touchOnly = touchOnly;
  if (touchOnly) {
    document.getElementById('howto').textContent =
      'Korvane needs a keyboard: connect one to this device, or play on a computer.';
  }

  // ------------------------------------------------------------ reading along

  // Each new line of the console, the scan and the private messages, for a
  // screen reader (the newest few hundred kept).
  function announce(text) {
    var line = document.createElement('div');
    line.textContent = text;
    reader.appendChild(line);
    while (reader.childElementCount > 300) reader.removeChild(reader.firstElementChild);
  }

  // ------------------------------------------------------------ one game per browser

  // Two tabs would each copy their whole folder over the other's saved
  // players; the second one waits (and starts when the first one ends).
  var gameEnded;
  var endedPromise = new Promise(function (resolve) { gameEnded = resolve; });
  function takeTheGame() {
    if (!navigator.locks) return Promise.resolve('alone');
    return new Promise(function (resolve) {
      var hold = function (lock) {
        if (!lock) return null;
        resolve('held');
        return endedPromise;  // kept until the game ends or the tab closes
      };
      navigator.locks.request('korvane-game', { ifAvailable: true }, function (lock) {
        if (lock) return hold(lock);
        kept.waitingForTab = true;
        showNotice('Korvane is open in another tab of this browser. Play it there, or close that tab: ' +
          'the game starts here when it ends.', false);
        say('The game is open in another tab');
        navigator.locks.request('korvane-game', hold);
        return null;
      });
    });
  }

  // ------------------------------------------------------------ downloads

  // A file of the game, its bytes counted for the progress bar. Files are
  // shipped gzip-compressed and unpacked here; a server that sent one with
  // Content-Encoding has unpacked it already.
  var loading = { done: 0, total: 0 };
  function showProgress() {
    if (!loading.total) return;
    progress.max = loading.total;
    progress.value = loading.done;
    say('Loading the game: ' + Math.min(100, Math.round(100 * loading.done / loading.total)) + '%');
  }
  function fetchPacked(name, expected) {
    loading.total += expected;
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      var chunks = [], got = 0, readerOf = response.body.getReader();
      function pump() {
        return readerOf.read().then(function (part) {
          if (part.done) return;
          chunks.push(part.value);
          got += part.value.length;
          loading.done += part.value.length;
          showProgress();
          return pump();
        });
      }
      return pump().then(function () {
        loading.done += Math.max(0, expected - got);
        var blob = new Blob(chunks);
        var head = chunks.length && chunks[0].length >= 2 ? chunks[0] : new Uint8Array(2);
        if (head[0] !== 0x1f || head[1] !== 0x8b) return blob.arrayBuffer();
        if (typeof DecompressionStream === 'undefined') {
          throw new Error('this browser cannot unpack the game (no DecompressionStream); a current browser can');
        }
        return new Response(blob.stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
      });
    });
  }

  // The game folder: "KVPACK1\n", the length of a JSON index (4 bytes,
  // little-endian), the index ([path, bytes] of each file in order), then
  // the files one after the other. Unpacked into /game in the page's memory.
  function unpack(buffer) {
    var bytes = new Uint8Array(buffer);
    var magic = new TextDecoder().decode(bytes.subarray(0, 8));
    if (magic !== 'KVPACK1\n' || bytes.length < 12) throw new Error('the game\'s data is damaged');
    var indexBytes = new DataView(buffer, 8, 4).getUint32(0, true);
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(12, 12 + indexBytes)));
    var at = 12 + indexBytes;
    index.forEach(function (entry) {
      var path = '/game/' + entry[0], size = entry[1];
      if (at + size > bytes.length) throw new Error('the game\'s data is cut short');
      var dir = path.substring(0, path.lastIndexOf('/'));
      Module.FS.mkdirTree(dir);
      Module.FS.writeFile(path, bytes.subarray(at, at + size), { canOwn: true });
      at += size;
    });
  }

  function fail(what) {
    say('The game could not start');
    showNotice('The game could not start: ' + what, true);
    restart.textContent = 'Try again';
    console.warn('korvane: ' + what);
  }

  // ------------------------------------------------------------ the game

  var packPromise = fetchPacked(files.pack, Number(files.packBytes) || 0);
  var wasmPromise = fetchPacked(files.wasm, Number(files.wasmBytes) || 0);
  packPromise.catch(function () {});
  wasmPromise.catch(function () {});

  window.Module = {
    canvas: canvas,
    korvane: kept,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    preRun: [function () {
      Module.addRunDependency('korvane-data');
      packPromise.then(function (buffer) {
        unpack(buffer);
        Module.removeRunDependency('korvane-data');
      }).catch(function (e) { fail(e.message || String(e)); });
    }],
    instantiateWasm: function (imports, ready) {
      wasmPromise.then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports);
      }).then(function (result) {
        ready(result.instance, result.module);
      }).catch(function (e) { fail('the program could not be loaded (' + (e.message || e) + ')'); });
      return {};
    },
    setStatus: function () {},
    onGameWindow: function () {
      progress.classList.add('done');
      say(kept.storageFailed ? 'Saved players cannot be kept in this browser' : '');
      logButton.disabled = false;
      kept.windowAt = performance.now();
      fitCanvas();
      keepOffline();
    },
    // After each flush of the saved games to the browser's storage (false:
    // this browser keeps no storage for the page, or it failed).
    onSaved: function (ok) {
      if (ok) kept.saves += 1;
      else kept.storageFailed = true;
      if (!ok) say('Saved players cannot be kept in this browser');
    },
    onAnnounce: announce,
    onLeaveWarning: function (on) { kept.levelRunning = on; },
    onGameEnded: function () {
      kept.ended = true;
      kept.levelRunning = false;
      gameEnded();
      canvas.classList.add('ended');
      if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
      say('The game has ended');
      showNotice('Korvane has ended. Your players are saved in this browser.', true);
      restart.focus();
    },
    onAbort: function (what) {
      kept.levelRunning = false;
      gameEnded();
      fail('it stopped (' + what + ')');
    }
  };

  restart.addEventListener('click', function () { location.reload(); });

  // Closing or reloading the tab in the middle of a level asks first (the
  // level's progress is kept only once it is won).
  window.addEventListener('beforeunload', function (e) {
    if (!kept.levelRunning) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // While the page is hidden the game's clock stands still (and the level
  // waits paused); its sound waits too.
  document.addEventListener('visibilitychange', function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (document.hidden) audio.suspend().catch(function () {});
    else audio.resume().catch(function () {});
  });

  takeTheGame().then(function () {
    notice.hidden = true;
    kept.started = true;
    // Saved players are asked to outlive the browser's clean-ups.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (p) { kept.persisted = p; }).catch(function () {});
    }
    var script = document.createElement('script');
    script.src = files.game;
    script.onerror = function () { fail('the program could not be loaded'); };
    document.body.appendChild(script);
  });

  // The offline copy: a service worker keeps every file of this version.
  // It is asked for once the game has loaded, so that it finds the files
  // in the browser's cache instead of downloading them a second time.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) {
      kept.offline = 'unavailable';
      return;
    }
    navigator.serviceWorker.register('korvane-sw.js').then(function () {
      kept.offline = 'registered';
      return navigator.serviceWorker.ready;
    }).then(function () { kept.offline = 'ready'; })
      .catch(function (e) { kept.offline = 'failed: ' + e; });
  }

  logButton.addEventListener('click', function () {
    var text;
    try {
      text = Module.FS.readFile('/game/Korvane.log');
    } catch (e) {
      say('There is no log yet');
      return;
    }
    var url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = 'Korvane.log';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
  });
})();
