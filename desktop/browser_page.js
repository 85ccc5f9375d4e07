// Linked into the browser build (--pre-js): the game's config and data folders live in the
// page's memory and are kept in the browser's storage (IndexedDB), loaded before main() starts.
// The folders are the XDG ones under the program's HOME (desktop/standard_folders.cpp).
// A write (desktop/browser_page_web.cpp) first loads the folder again from the storage, so that
// it sees what another tab kept, and is kept right after; Web Locks hold other tabs off meanwhile.
(function () {
  var home = '/home/web_user';
  var folders = [home + '/.config/tavimo', home + '/.local/share/tavimo'];

  function mountOf(folder) {
    return FS.lookupPath(folder).node.mount;
  }
  // Without the browser's storage (turned off, full, a private window that refuses it) the game
  // goes on with the folders in memory; the player is told once.
  var warned = false;
  function sync(folder, load) {
    return new Promise(function (resolve) {
      IDBFS.syncfs(mountOf(folder), load, function (error) {
        if (error && !warned) {
          warned = true;
          err('tavimo: the browser\'s storage cannot ' + (load ? 'be read' : 'keep ' + folder) + ' (' + error +
              '); the sound switches and best times are kept for this tab only, until it closes');
        }
        resolve();
      });
    });
  }
  // One write at a time in this tab, and, where the browser has Web Locks, in all of them.
  var queue = Promise.resolve();
  function exclusive(folder, task) {
    if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request)
      return navigator.locks.request('tavimo ' + folder, task);
    return task();
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    addRunDependency('tavimo-lasting-folders');
    folders.forEach(function (folder) {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    });
    Promise.all(folders.map(function (folder) { return sync(folder, true); })).then(function () {
      removeRunDependency('tavimo-lasting-folders');
    });
  });

  Module['tavimoWriteLasting'] = function (folder, id) {
    if (folders.indexOf(folder) < 0) {
      Module['_tavimo_lasting_ready'](id);
      return;
    }
    queue = queue.then(function () {
      return exclusive(folder, function () {
        return sync(folder, true).then(function () {
          Module['_tavimo_lasting_ready'](id);
          return sync(folder, false);
        });
      });
    }).catch(function (error) { err('tavimo: ' + error); });
  };
})();
