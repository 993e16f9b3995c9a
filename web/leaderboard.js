// The four hiscore tables of the server this page came from, a page of rows at
// a time, each row with a Watch button that replays its run in the game's page.
(function () {
  'use strict';
  var pageSize = 100;
  var tables = [
    { players: 1, set: 1, label: '1 player, pictures 1' }, { players: 2, set: 1, label: '2 players, pictures 1' },
    { players: 1, set: 2, label: '1 player, pictures 2' }, { players: 2, set: 2, label: '2 players, pictures 2' }
  ];
  var params = new URLSearchParams(location.search);
  var state = {
    players: params.get('players') === '2' ? 2 : 1,
    set: params.get('set') === '2' ? 2 : 1,
    offset: Math.max(0, Math.floor(Number(params.get('offset')) || 0))
  };
  var rows = document.getElementById('rows');
  var status = document.getElementById('status');
  var nav = document.getElementById('tables');

  function cell(row, className, text) {
    var td = row.insertCell();
    td.className = className;
    td.textContent = text;
    return td;
  }

  function show(board) {
    rows.textContent = '';
    board.entries.forEach(function (e) {
      var tr = rows.insertRow();
      cell(tr, 'rank', e.rank);
      cell(tr, 'name', e.name);
      cell(tr, 'score', e.score);
      cell(tr, 'date', new Date(e.verifiedAt * 1000).toLocaleDateString());
      var watch = cell(tr, 'watch', '');
      var button = document.createElement('button');
      button.textContent = 'Watch';
      button.addEventListener('click', function () {
        location.href = './?watch=' + encodeURIComponent(e.runId) + '&back=' +
          encodeURIComponent(location.pathname + location.search);
      });
      watch.appendChild(button);
      var download = document.createElement('a');
      download.href = 'api/runs/' + encodeURIComponent(e.runId) + '/file';
      download.textContent = 'download';
      download.setAttribute('download', 'kivora-run-' + e.runId + '.krun');
      watch.appendChild(download);
    });
    var last = Math.min(board.total, board.offset + board.entries.length);
    document.getElementById('where').textContent =
      board.total === 0 ? '' : (board.offset + 1) + '-' + last + ' of ' + board.total;
    status.textContent = board.total === 0 ? 'No scores on this table yet.' : '';
    document.getElementById('previous').disabled = board.offset === 0;
    document.getElementById('next').disabled = last >= board.total;
  }

  function load() {
    nav.querySelectorAll('button').forEach(function (b) {
      b.setAttribute('aria-pressed', String(b.dataset.players === String(state.players) &&
        b.dataset.set === String(state.set)));
    });
    history.replaceState(null, '', '?players=' + state.players + '&set=' + state.set +
      (state.offset ? '&offset=' + state.offset : ''));
    status.textContent = 'Loading...';
    fetch('api/leaderboard?players=' + state.players + '&set=' + state.set + '&offset=' + state.offset +
      '&limit=' + pageSize).then(function (response) {
      return response.json().then(function (body) {
        if (!response.ok) throw new Error(body.error || 'HTTP ' + response.status);
        return body;
      });
    }).then(show).catch(function (e) {
      rows.textContent = '';
      status.textContent = 'The table could not be read: ' + e.message;
    });
  }

  tables.forEach(function (t) {
    var b = document.createElement('button');
    b.textContent = t.label;
    b.dataset.players = t.players;
    b.dataset.set = t.set;
    b.addEventListener('click', function () {
      state.players = t.players;
      state.set = t.set;
      state.offset = 0;
      load();
    });
    nav.appendChild(b);
  });
  document.getElementById('previous').addEventListener('click', function () {
    state.offset = Math.max(0, state.offset - pageSize);
    load();
  });
  document.getElementById('next').addEventListener('click', function () {
    state.offset += pageSize;
    load();
  });
  load();
})();
