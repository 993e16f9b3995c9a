// The page around the game: loading progress, the click that starts it (and
// unlocks sound), the canvas letterboxed at 4:3, full screen, and another go
// after the game ends.
(function () {
  'use strict';
  // The game swaps in a fresh canvas for each window it opens; Module.canvas is the one shown.
  var firstCanvas = document.getElementById('canvas');
  function canvas() { return (window.Module && window.Module.canvas) || firstCanvas; }
  var cover = document.getElementById('cover');
  var bar = document.getElementById('bar');
  var status = document.getElementById('status');
  var start = document.getElementById('start');
  var again = document.getElementById('again');
  var notice = document.getElementById('notice');

  // Scales the canvas to the largest 4:3 box the window holds, in whole device pixels.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var w = window.innerWidth, h = window.innerHeight;
    if (w * 3 > h * 4) w = h * 4 / 3; else h = w * 3 / 4;
    canvas().style.width = Math.floor(w * ratio) / ratio + 'px';
    canvas().style.height = Math.floor(h * ratio) / ratio + 'px';
  }
  window.addEventListener('resize', fit);
  fit();
  // The touch layout changes the room around the picture.
  window.kivoraFit = fit;

  // The game reads arrows and Space itself; the page must not scroll with them.
  var gameKeys = { ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1, ' ': 1, Spacebar: 1, Tab: 1, Backspace: 1 };
  window.addEventListener('keydown', function (e) {
    if (gameKeys[e.key] && e.target.tagName !== 'BUTTON') e.preventDefault();
  }, { capture: true });

  function say(text) { status.textContent = text; }

  // What the page has to tell about the saves, by topic, one line each; a tap on the notice puts it away.
  var told = {};
  var unsaved = {}, unsavedWhy = '';
  function tell(topic, text) {
    if (text) told[topic] = text; else delete told[topic];
    var lines = Object.keys(told).map(function (k) { return told[k]; });
    notice.textContent = lines.join('\n');
    notice.hidden = lines.length === 0;
  }
  notice.addEventListener('click', function () {
    told = {};
    notice.hidden = true;
  });
  function fileName(path) { return path.slice(path.lastIndexOf('/') + 1); }
  function tellUnsaved() {
    var names = Object.keys(unsaved).map(function (path) {
      var name = fileName(path);
      return name === 'keys.dat' ? 'Keys' : name === 'scores.dat' ? 'Hiscores' : name;
    }).sort().reverse();
    tell('unsaved', names.length ? names.join(' and ') + ' not saved in this browser (' + unsavedWhy +
      '): kept while the game runs, and the next save tries again.' : '');
  }

  window.Module = {
    canvas: firstCanvas,
    noInitialRun: true,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
    onRuntimeInitialized: function () {
      window.Module.kivoraReady = performance.now();
      bar.style.width = '100%';
      say('Ready.');
      start.hidden = false;
      start.focus();
    },
    kivoraEnded: function (exitCode) {
      cover.hidden = false;
      document.getElementById('progress').hidden = true;
      say(exitCode === 0 ? 'Thanks for playing.' : 'The game could not go on (see the console).');
      again.hidden = false;
      again.focus();
    },
    // A store the browser refused: the game keeps the file, and its next save tries again.
    kivoraSaveFailed: function (paths, reason) {
      paths.forEach(function (path) { unsaved[path] = true; });
      unsavedWhy = reason;
      tellUnsaved();
    },
    kivoraSaveKept: function (paths) {
      paths.forEach(function (path) { delete unsaved[path]; });
      tellUnsaved();
    },
    kivoraSetAside: function (path, reason) {
      tell('aside ' + path, 'The saved ' + fileName(path) + ' in this browser was damaged (' + reason +
        '); it is set aside, and the game goes on without it.');
    },
    kivoraStorageUnusable: function (text) {
      var plain = text.replace(/^kivora: /, '');
      tell('storage', plain.charAt(0).toUpperCase() + plain.slice(1) + '.');
    }
  };

  var stage = document.getElementById('stage');
  // On a phone the game gets the whole screen, turned sideways where the phone allows it.
  function fullScreen() {
    if (!stage.requestFullscreen) return;
    stage.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function (e) { console.log('kivora: the page stays as it is (' + e + ')'); });
  }

  // The click is the gesture the browser wants before a page may make sound.
  var started = false;
  start.addEventListener('click', function () {
    started = true;
    start.hidden = true;
    cover.hidden = true;
    if (document.body.classList.contains('touch')) fullScreen();
    canvas().focus();
    window.Module.callMain([]);
  });
  again.addEventListener('click', function () { location.reload(); });

  document.getElementById('fullscreen').addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen(); else fullScreen();
    canvas().focus();
  });
  document.addEventListener('fullscreenchange', fit);

  // Offline play: the service worker keeps this build's files. A newer build takes
  // over only before the game starts, and the page then loads again from it.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service_worker.js').then(function (registration) {
      function offer(worker) {
        if (worker && navigator.serviceWorker.controller && !started) worker.postMessage('take over');
      }
      offer(registration.waiting);
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        worker.addEventListener('statechange', function () { if (worker.state === 'installed') offer(worker); });
      });
    }).catch(function (e) { console.log('kivora: no offline copy of the game (' + e + ')'); });
    navigator.serviceWorker.addEventListener('controllerchange', function () { if (!started) location.reload(); });
  }
})();
