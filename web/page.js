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

  // The game reads arrows and Space itself; the page must not scroll with them.
  var gameKeys = { ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1, ' ': 1, Spacebar: 1, Tab: 1, Backspace: 1 };
  window.addEventListener('keydown', function (e) {
    if (gameKeys[e.key] && e.target.tagName !== 'BUTTON') e.preventDefault();
  }, { capture: true });

  function say(text) { status.textContent = text; }
  function warn(text) { notice.textContent = text; notice.hidden = false; }

  window.Module = {
    canvas: firstCanvas,
    noInitialRun: true,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); if (/^kivora: cannot write /.test(text)) warn(text); },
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
    kivoraSaveFailed: function () {}
  };

  // The click is the gesture the browser wants before a page may make sound.
  start.addEventListener('click', function () {
    start.hidden = true;
    cover.hidden = true;
    canvas().focus();
    window.Module.callMain([]);
  });
  again.addEventListener('click', function () { location.reload(); });

  document.getElementById('fullscreen').addEventListener('click', function () {
    var stage = document.getElementById('stage');
    if (document.fullscreenElement) document.exitFullscreen(); else stage.requestFullscreen();
    canvas().focus();
  });
  document.addEventListener('fullscreenchange', fit);
})();
