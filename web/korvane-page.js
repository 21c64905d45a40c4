// The page around the game: loading progress, the canvas scaled to the
// browser window (nearest-neighbour, letterboxed), and the log download.
'use strict';
(function () {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var progress = document.getElementById('progress');
  var logButton = document.getElementById('log');
  var stage = document.getElementById('stage');

  function fitCanvas() {
    var scale = Math.min(stage.clientWidth / 800, stage.clientHeight / 600);
    if (!(scale > 0)) scale = 1;
    canvas.style.setProperty('width', Math.floor(800 * scale) + 'px', 'important');
    canvas.style.setProperty('height', Math.floor(600 * scale) + 'px', 'important');
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

  // The right button belongs to the game.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  window.Module = {
    canvas: canvas,
    korvane: { startedAt: performance.now(), windowAt: 0, frames: 0, saves: 0 },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // The data loader reports "Downloading data... (loaded/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) {
        progress.max = Number(m[2]);
        progress.value = Number(m[1]);
        status.textContent = 'Loading the game: ' + Math.round(100 * m[1] / m[2]) + '%';
      } else if (text) {
        status.textContent = text;
      }
    },
    onGameWindow: function () {
      progress.classList.add('done');
      status.textContent = Module.korvane.storageFailed ? 'Saved players cannot be kept in this browser' : '';
      logButton.disabled = false;
      Module.korvane.windowAt = performance.now();
      fitCanvas();
    },
    // After each flush of the saved games to the browser's storage (false:
    // this browser keeps no storage for the page, or it failed).
    onSaved: function (ok) {
      if (ok) Module.korvane.saves += 1;
      else Module.korvane.storageFailed = true;
      if (!ok) status.textContent = 'Saved players cannot be kept in this browser';
    },
    onGameEnded: function () {
      status.textContent = 'The game has ended. Reload the page to play again.';
    },
    onAbort: function (what) {
      status.textContent = 'The game stopped: ' + what;
    }
  };

  logButton.addEventListener('click', function () {
    var text;
    try {
      text = Module.FS.readFile('/game/Korvane.log');
    } catch (e) {
      status.textContent = 'There is no log yet';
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
