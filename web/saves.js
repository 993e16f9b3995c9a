// Runs inside the game's module before it starts: the player's keys.dat and
// scores.dat live in the browser's IndexedDB (the database and records earlier
// builds made, so their saves still load), are read into /saves before the
// first frame, and are stored again after every save.
//
// Every store is an attempt of its own: one the browser refuses (a full site
// storage) is told on the page and in the game, and the next save stores every
// file still behind. A record that cannot be one of the game's files is set
// aside under another name and told; it never stops a save. Tabs of the game
// store one at a time (Web Locks); a tab reads what another stored meanwhile
// before it stores, and hands that file to the game to fold its change into.
(function () {
  var folder = '/saves';
  var databaseName = '/saves', storeName = 'FILE_DATA', databaseVersion = 21;
  // The game's files are a few hundred bytes; a record past this is damage.
  var largestFile = 1 << 20;
  var lockName = 'kivora-saves';
  // How long a store waits for another tab's.
  var lockWait = 10000;

  var known = {};     // path -> the bytes in storage as this tab last knew them
  var behind = {};    // path -> true: saved by the game, not yet stored
  var inFlight = {};  // path -> true: being stored now
  var usable = false; // false until the stored files were read: never store over what was not read
  var lastSaved = '';  // the game's latest save: its notice is the one shown
  var queue = Promise.resolve();
  var channel = typeof BroadcastChannel == 'function' ? new BroadcastChannel('kivora-saves') : null;
  var opened = null;

  function page(hook) {
    var f = Module[hook];
    if (typeof f != 'function') return;
    try {
      f.apply(null, Array.prototype.slice.call(arguments, 1));
    } catch (e) {
      err('kivora: the page\'s ' + hook + ' failed: ' + e);
    }
  }

  function why(error) {
    if (!error) return 'the browser gave no reason';
    if (error.name && error.message) return error.name + ': ' + error.message;
    return String(error.name || error.message || error);
  }

  function openDatabase() {
    if (opened) return opened;
    opened = new Promise(function (resolve, reject) {
      var request;
      try {
        request = indexedDB.open(databaseName, databaseVersion);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = function () {
        var db = request.result;
        var files = db.objectStoreNames.contains(storeName) ? request.transaction.objectStore(storeName)
                                                            : db.createObjectStore(storeName);
        // Earlier builds found their records by this index.
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = function () {
        var db = request.result;
        // A newer build in another tab may need the database: let go, and open again when next needed.
        db.onversionchange = function () { db.close(); opened = null; };
        db.onclose = function () { opened = null; };
        resolve(db);
      };
      request.onerror = function (e) {
        e.preventDefault();
        reject(request.error);
      };
    });
    opened.catch(function () { opened = null; });
    return opened;
  }

  // Resolves with what `work` gathered once the transaction has committed; rejects
  // with the reason when it did not, an abort (a refused quota) included.
  function transaction(db, mode, work) {
    return new Promise(function (resolve, reject) {
      var tx, gathered;
      try {
        tx = db.transaction([storeName], mode);
        gathered = work(tx.objectStore(storeName));
      } catch (e) {
        try { if (tx) tx.abort(); } catch (ignored) { /* already over */ }
        reject(e);
        return;
      }
      tx.oncomplete = function () { resolve(gathered); };
      tx.onabort = function () { reject(tx.error || new Error('the browser abandoned the transaction')); };
    });
  }

  function read(paths) {
    return function (files) {
      var records = {};
      paths.forEach(function (path) {
        files.get(path).onsuccess = function (e) { records[path] = e.target.result; };
      });
      return records;
    };
  }

  // Every record of the save folder, as [key, value] pairs.
  function readFolder(files) {
    var records = [];
    files.openCursor(IDBKeyRange.bound(folder + '/', folder + '/\uffff')).onsuccess = function (e) {
      var cursor = e.target.result;
      if (!cursor) return;
      records.push([cursor.key, cursor.value]);
      cursor.continue();
    };
    return records;
  }

  function inFolder(key) {
    if (typeof key != 'string' || key.indexOf(folder + '/') !== 0) return false;
    var name = key.slice(folder.length + 1);
    return name !== '' && name.indexOf('/') < 0 && name !== '.' && name !== '..';
  }

  // Why a stored record cannot be one of the game's files; '' when it can.
  function damage(key, value) {
    if (!inFolder(key)) return 'its name is no file of the save folder';
    if (!value || typeof value != 'object') return 'it holds no file';
    if (!(value.timestamp instanceof Date) || isNaN(value.timestamp.getTime())) return 'its timestamp is not a date';
    if (typeof value.mode != 'number' || !FS.isFile(value.mode)) return 'it is not a plain file';
    if (!(value.contents instanceof Uint8Array)) return 'its contents are not bytes';
    if (value.contents.length > largestFile) return 'it is larger than ' + largestFile + ' bytes';
    return '';
  }

  // Set-aside records have no timestamp, so no build reads them as files.
  function setAside(files, key, value, reason) {
    var name = 'set-aside ' + new Date().toISOString() + ' ' + key;
    files.put({ setAside: new Date(), from: key, reason: reason, record: value }, name);
    return name;
  }

  function tellSetAside(moved) {
    moved.forEach(function (m) {
      var text = 'kivora: the stored ' + m.key + ' was damaged (' + m.reason + '); set aside as "' + m.name +
        '" in the browser\'s storage, and the game goes on without it';
      err(text);
      page('kivoraSetAside', m.key, m.reason, text);
    });
  }

  function same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function local(path) {
    try {
      var stat = FS.stat(path);
      return { timestamp: new Date(stat.mtime), mode: stat.mode, contents: FS.readFile(path) };
    } catch (e) {
      return null;  // not there (never saved): nothing to store
    }
  }

  function put(path, contents) {
    FS.writeFile(path, contents);
    known[path] = contents.slice();
  }

  function withLock(work) {
    if (!navigator.locks) return work();
    var options = { mode: 'exclusive' };
    if (typeof AbortSignal != 'undefined' && AbortSignal.timeout) options.signal = AbortSignal.timeout(lockWait);
    return navigator.locks.request(lockName, options, work);
  }

  function callGame(name, path) {
    if (typeof Module['_' + name] != 'function') return 0;
    return ccall(name, 'number', ['string'], [path]);
  }

  // Under the lock: what another tab stored since this one read it goes into the
  // save folder and the game saves again over it; then every file still behind is stored.
  function store(paths) {
    return openDatabase().then(function (db) {
      return transaction(db, 'readonly', read(paths)).then(function (stored) {
        var damaged = [];
        paths.forEach(function (path) {
          var record = stored[path];
          if (record === undefined) return;
          var reason = damage(path, record);
          if (reason) damaged.push({ key: path, value: record, reason: reason });
          else if (!same(record.contents, known[path])) {
            put(path, record.contents);
            callGame('kivora_save_again', path);
          }
        });
        var records = {};
        paths.forEach(function (path) {
          var record = local(path);
          if (record && !same(record.contents, known[path])) records[path] = record;
        });
        var moved = [];
        return transaction(db, 'readwrite', function (files) {
          damaged.forEach(function (d) {
            moved.push({ key: d.key, reason: d.reason, name: setAside(files, d.key, d.value, d.reason) });
            files.delete(d.key);
          });
          Object.keys(records).forEach(function (path) { files.put(records[path], path); });
        }).then(function () {
          Object.keys(records).forEach(function (path) { known[path] = records[path].contents.slice(); });
          tellSetAside(moved);
          return Object.keys(records);
        });
      });
    });
  }

  function storeBehind() {
    var paths = Object.keys(behind);
    if (!paths.length) return Promise.resolve();
    behind = {};
    paths.forEach(function (path) { inFlight[path] = true; });
    return withLock(function () { return store(paths); }).then(function (kept) {
      if (channel && kept.length) channel.postMessage({ stored: kept });
      page('kivoraSaveKept', paths);
    }, function (error) {
      // Tried again with the next save, whichever file that is.
      paths.forEach(function (path) { behind[path] = true; });
      var reason = why(error);
      err('kivora: cannot write ' + paths.join(' and ') + ' to the browser\'s storage (' + reason +
        '); kept for this run only, and the next save tries again');
      page('kivoraSaveFailed', paths, reason);
      paths.sort(function (a, b) { return (a === lastSaved) - (b === lastSaved); });
      paths.forEach(function (path) { callGame('kivora_save_refused', path); });
    }).then(function () {
      paths.forEach(function (path) { delete inFlight[path]; });
    });
  }

  // The game saved `path` in the save folder.
  Module['kivoraStoreSave'] = function (path) {
    if (!usable) return;
    behind[path] = true;
    lastSaved = path;
    queue = queue.then(storeBehind).catch(function (e) { err('kivora: storing the saves failed: ' + e); });
  };

  // Another tab stored files: this tab's copies follow, unless it has its own change to store.
  if (channel) {
    channel.onmessage = function (event) {
      var paths = (event.data && Array.isArray(event.data.stored) ? event.data.stored : []).filter(inFolder);
      if (!paths.length || !usable) return;
      openDatabase().then(function (db) { return transaction(db, 'readonly', read(paths)); }).then(function (stored) {
        paths.forEach(function (path) {
          var record = stored[path];
          if (behind[path] || inFlight[path] || !record || damage(path, record)) return;
          if (!same(record.contents, known[path])) put(path, record.contents);
        });
      }).catch(function () { /* the next store reads them again under the lock */ });
    };
  }

  function load() {
    var damaged = [];
    return openDatabase().then(function (db) {
      return transaction(db, 'readonly', readFolder).then(function (records) {
        records.forEach(function (pair) {
          var reason = damage(pair[0], pair[1]);
          if (reason) damaged.push({ key: pair[0], reason: reason });
          else put(pair[0], pair[1].contents);
        });
        usable = true;
        if (!damaged.length) return;
        // Moved under the lock, once the game is on its way: a record changed meanwhile stays.
        withLock(function () {
          var moved = [];
          return transaction(db, 'readwrite', function (files) {
            damaged.forEach(function (d) {
              files.get(d.key).onsuccess = function (e) {
                var value = e.target.result;
                var reason = value === undefined ? '' : damage(d.key, value);
                if (!reason) return;
                moved.push({ key: d.key, reason: reason, name: setAside(files, d.key, value, reason) });
                files.delete(d.key);
              };
            });
          }).then(function () { tellSetAside(moved); });
        }).catch(function (error) {
          damaged.forEach(function (d) {
            var text = 'kivora: the stored ' + d.key + ' is damaged (' + d.reason + ') and could not be set aside (' +
              why(error) + '); the game goes on without it';
            err(text);
            page('kivoraSetAside', d.key, d.reason, text);
          });
        });
      });
    });
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(folder);
    addRunDependency('kivora-saves');
    load().catch(function (error) {
      var text = 'kivora: the browser\'s storage cannot be read (' + why(error) +
        '); keys and scores are kept for this run only';
      err(text);
      page('kivoraStorageUnusable', text);
    }).then(function () { removeRunDependency('kivora-saves'); });
  });
})();
