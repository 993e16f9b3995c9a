// Runs inside the game's module before it starts: the player's keys.dat and
// scores.dat live in the browser's IndexedDB, mounted at /saves, read before
// the first frame and written back after every save.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('kivora-saves');
  FS.syncfs(true, function (error) {
    if (error) {
      err('kivora: the browser keeps no saved files here (' + error + '); keys and scores are kept for this run only');
    }
    removeRunDependency('kivora-saves');
  });
});

// One store at a time: a save made while the last one is on its way follows it.
var kivoraStoring = Promise.resolve();
Module['kivoraStoreSave'] = function (path) {
  kivoraStoring = kivoraStoring.then(function () {
    return new Promise(function (resolve) {
      FS.syncfs(false, function (error) {
        if (error) {
          err('kivora: cannot write ' + path + ' to the browser\'s storage (' + error + '); kept for this run only');
          if (Module['kivoraSaveFailed']) Module['kivoraSaveFailed'](path, String(error));
        }
        resolve();
      });
    });
  });
};
