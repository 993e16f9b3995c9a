// The page's side of a hiscore server. When the server that served the page
// answers /api/health, the page links its leaderboard and offers one choice,
// off until the player turns it on: put this browser's hiscores on the site's
// table. Each game that ends in a name entry is then sent in the background,
// and the game shows what came of it, as the desktop game does. A run that
// could not be sent waits in the browser's storage and goes with the next one.
(function () {
  'use strict';
  var choiceKey = 'kivora-send-scores', keptKey = 'kivora-unsent-runs';
  var keptAtMost = 5, keptLargest = 1 << 20;
  var box = document.getElementById('send-scores');
  var watching = new URLSearchParams(location.search).has('watch');

  function withTimeout(ms) {
    return window.AbortSignal && AbortSignal.timeout ? { signal: AbortSignal.timeout(ms) } : {};
  }
  function getJson(url) {
    return fetch(url, Object.assign({ cache: 'no-store' }, withTimeout(10000))).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.json();
    });
  }

  // Settled before the game starts: the page knows whether to have the game keep its runs. A Kivora
  // server marks the site's files; only then is the API asked (a plain site would answer it 404), and
  // not at all offline (the page came from the service worker).
  function servedByKivora() {
    if (navigator.onLine === false) return Promise.reject(new Error('offline'));
    return fetch('index.html', Object.assign({ method: 'HEAD', cache: 'no-store' }, withTimeout(10000)))
      .then(function (r) {
        if (!r.ok || r.headers.get('X-Kivora-Server') !== '1') throw new Error('no Kivora server here');
      });
  }
  window.kivoraServerCheck = servedByKivora().then(function () {
    return getJson('api/health');
  }).then(function (health) {
    if (!health || health.status !== 'ok') return;
    window.kivoraSiteServer = true;
    if (!watching) document.getElementById('site').hidden = false;
  }).catch(function () {});

  try { box.checked = localStorage.getItem(choiceKey) === 'on'; } catch (e) { box.checked = false; }
  box.addEventListener('change', function () {
    try { localStorage.setItem(choiceKey, box.checked ? 'on' : 'off'); } catch (e) { /* asked again next visit */ }
  });

  function tellGame(text) {
    if (window.Module && window.Module._kivora_send_notice) window.Module.ccall('kivora_send_notice', null, ['string'], [text]);
  }

  function kept() {
    try { return JSON.parse(localStorage.getItem(keptKey) || '[]').filter(function (s) { return typeof s === 'string'; }); }
    catch (e) { return []; }
  }
  function setKept(list) {
    try { localStorage.setItem(keptKey, JSON.stringify(list.slice(-keptAtMost))); } catch (e) { /* full: not kept */ }
  }
  function toText(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(s);
  }
  function fromText(text) {
    var s = atob(text), bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
    return bytes;
  }

  function post(bytes) {
    return fetch('api/runs', Object.assign({ method: 'POST', body: bytes,
      headers: { 'Content-Type': 'application/octet-stream' } }, withTimeout(10000)))
      .then(function (r) { return r.json().catch(function () { return {}; }).then(function (b) { return { status: r.status, body: b }; }); });
  }
  // Worth trying again later: no answer, a busy or failing server.
  function later(status) { return status === 0 || status === 408 || status === 429 || status >= 500; }

  function wait(ms) { return new Promise(function (done) { setTimeout(done, ms); }); }

  // The sent run's verdict, then its place on its table's first pages.
  function place(id) {
    var until = Date.now() + 30000;
    function poll() {
      return getJson('api/runs/' + id).then(function (run) {
        if (run.status === 'rejected') return 'NOT LISTED';
        if (run.status !== 'verified') return Date.now() > until ? 'SENT' : wait(1000).then(poll);
        var e = (run.entries || [])[0];
        if (!e) return 'SENT';
        function page(offset) {
          return getJson('api/leaderboard?players=' + e.players + '&set=' + e.pictureSet + '&limit=100&offset=' + offset)
            .then(function (board) {
              var row = board.entries.filter(function (r) { return r.runId === id; })[0];
              if (row) return 'SENT: #' + row.rank + ' OF ' + board.total;
              return board.entries.length === 100 && offset < 900 ? page(offset + 100) : 'SENT';
            });
        }
        return page(0);
      });
    }
    return poll().catch(function () { return 'SENT'; });
  }

  var sending = Promise.resolve();
  function send(bytes) {
    sending = sending.then(function () {
      return post(bytes).catch(function () { return { status: 0, body: {} }; }).then(function (sent) {
        if ((sent.status === 200 || sent.status === 202) && sent.body.id > 0) {
          var waiting = kept();
          setKept([]);
          waiting.forEach(function (text) {
            post(fromText(text)).then(function (r) { if (later(r.status)) setKept(kept().concat([text])); },
              function () { setKept(kept().concat([text])); });
          });
          return place(sent.body.id);
        }
        if (later(sent.status) && bytes.length <= keptLargest) setKept(kept().concat([toText(bytes)]));
        return 'NOT SENT';
      }).then(tellGame);
    });
  }

  // The game keeps the runs of finished games while the page was served by a hiscore server.
  setInterval(function () {
    var M = window.Module;
    if (!M || !M._kivora_take_run || !M.HEAPU8) return;
    for (var at = M._kivora_take_run(); at; at = M._kivora_take_run()) {
      var bytes = M.HEAPU8.slice(at, at + M._kivora_taken_run_size());
      if (box.checked) send(bytes);
    }
  }, 500);
})();
