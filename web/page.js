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

  // /?watch=ID: the page replays a run from this site's hiscore server instead of starting a game.
  var query = new URLSearchParams(location.search);
  var watchId = /^[1-9][0-9]{0,17}$/.test(query.get('watch') || '') ? query.get('watch') : null;
  var watched = null;  // the run's bytes and the entries its table lists
  var runFetched = Promise.resolve();
  if (watchId) {
    // Only a way back into this site: the table the viewer came from, else the leaderboard.
    var back = query.get('back') || '';
    if (/^\/(?![\/\\])[^\\]*$/.test(back)) document.getElementById('watch-back').href = back;
    document.getElementById('watch-download').href = 'api/runs/' + watchId + '/file';
    document.getElementById('watch-download').setAttribute('download', 'kivora-run-' + watchId + '.krun');
    function need(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response;
    }
    runFetched = Promise.all([
      fetch('api/runs/' + watchId).then(need).then(function (r) { return r.json(); }),
      fetch('api/runs/' + watchId + '/file').then(need).then(function (r) { return r.arrayBuffer(); })
    ]).then(function (got) {
      watched = { listed: got[0].entries || [], bytes: new Uint8Array(got[1]) };
    });
  }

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
      Promise.all([runFetched, window.kivoraServerCheck]).then(function () {
        say(watchId ? 'Run #' + watchId + ' is ready to watch.' : 'Ready.');
        if (watchId) start.textContent = 'Watch';
        start.hidden = false;
        start.focus();
      }, function (e) {
        say('Run #' + watchId + ' could not be fetched from this site (' + e.message + ').');
      });
    },
    kivoraEnded: function (exitCode) {
      if (watchId) return watchEnded();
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
    if (watchId) {
      window.Module.FS.writeFile('/watch.krun', watched.bytes);
      document.getElementById('watchbar').hidden = false;
      window.Module.callMain(['--watch', '/watch.krun']);
    } else {
      window.Module.callMain(window.kivoraSiteServer ? ['--send-runs'] : []);
    }
  });

  // Pause, and 1x, 2x or 4x: how many game frames each displayed frame runs.
  var speed = 1, paused = false;
  var pause = document.getElementById('watch-pause');
  function setSpeed() {
    window.Module.ccall('kivora_watch_speed', null, ['number'], [paused ? 0 : speed]);
    pause.textContent = paused ? 'Play' : 'Pause';
    document.querySelectorAll('#watchbar .speed').forEach(function (b) {
      b.setAttribute('aria-pressed', String(Number(b.dataset.speed) === speed));
    });
  }
  pause.addEventListener('click', function () { paused = !paused; setSpeed(); });
  document.querySelectorAll('#watchbar .speed').forEach(function (b) {
    b.addEventListener('click', function () { speed = Number(b.dataset.speed); paused = false; setSpeed(); });
  });

  // The score the replay reached beside the one the table lists: they must agree.
  function watchEnded() {
    document.getElementById('watchbar').hidden = true;
    cover.hidden = false;
    document.getElementById('progress').hidden = true;
    var result = JSON.parse(window.Module.ccall('kivora_watch_result', 'string', [], []));
    var reached = result.players === 2 ? [result.score1, result.score2] : [result.score1];
    var listed = watched.listed.map(function (e) { return e.score; });
    var agree = result.kept && listed.length > 0 && listed.every(function (s) { return reached.indexOf(s) >= 0; });
    var end = document.getElementById('watch-end');
    end.dataset.reached = reached.join(' ');
    end.dataset.listed = listed.join(' ');
    end.dataset.agree = String(agree);
    end.textContent = 'The replay reached ' + reached.join(' and ') + '; the table lists ' +
      watched.listed.map(function (e) { return e.score + ' (' + e.name + ')'; }).join(' and ') +
      (agree ? ': they agree.' : ': they do not agree.');
    end.hidden = false;
    say('The run is over.');
    again.textContent = 'Watch again';
    again.hidden = false;
    var back = document.getElementById('watch-back').cloneNode(true);
    back.removeAttribute('id');
    end.appendChild(document.createElement('br'));
    end.appendChild(back);
  }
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
