// The browser side of the web backend (an Emscripten JS library: --js-library).
//
// The persistent data folder is an in-memory folder mounted from IndexedDB (IDBFS). It is read
// back once at start, before the game starts, and written back shortly after each file in it is
// written, closed, renamed or removed (writes coming close together are written back together),
// and when the page is hidden. A few small files (the preferences store) are also kept in the
// browser's local storage: copied there at once on each change, and put back over IndexedDB's
// copy at start, so that they survive even when the page closes before IndexedDB has caught up.

mergeInto(LibraryManager.library, {
  $TidyfoldData__deps: ['$FS', '$IDBFS', '$PATH', 'TidyfoldWebStart'],
  $TidyfoldData: {
    root: '',
    localFiles: [],
    timer: 0,
    syncing: false,
    pending: false,

    storage: function() {
      try {
        return window.localStorage || null;
      } catch (e) {  // blocked by the browser's settings
        return null;
      }
    },
    storageKey: function(name) { return 'tidyfold/' + name; },

    mount: function(root, localFiles) {
      TidyfoldData.root = root;
      TidyfoldData.localFiles = localFiles;
      FS.mkdirTree(root);
      var kept = true;
      try {
        FS.mount(IDBFS, {}, root);
      } catch (e) {
        kept = false;
      }
      var start = function(ok) {
        if (typeof performance !== 'undefined' && performance.mark) performance.mark('tidyfold:data-ready');
        TidyfoldData.restoreLocalFiles();
        TidyfoldData.watch();
        window.addEventListener('pagehide', TidyfoldData.sync);
        document.addEventListener('visibilitychange', function() {
          if (document.visibilityState === 'hidden') TidyfoldData.sync();
        });
        _TidyfoldWebStart(ok ? 1 : 0);
      };
      // The start always comes after this call, as IndexedDB's answer does: the program makes
      // its renderer in the meantime.
      if (!kept) return setTimeout(function() { start(false); }, 0);
      FS.syncfs(true, function(error) {
        if (error) console.warn('tidyfold: the saved data could not be read from IndexedDB:', error);
        start(!error);
      });
    },

    restoreLocalFiles: function() {
      var storage = TidyfoldData.storage();
      if (!storage) return;
      TidyfoldData.localFiles.forEach(function(name) {
        var text = storage.getItem(TidyfoldData.storageKey(name));
        if (text !== null) FS.writeFile(TidyfoldData.root + '/' + name, text);
      });
    },

    copyToLocalStorage: function(name) {
      var storage = TidyfoldData.storage();
      if (!storage) return;
      var path = TidyfoldData.root + '/' + name;
      try {
        if (FS.analyzePath(path).exists) {
          storage.setItem(TidyfoldData.storageKey(name), FS.readFile(path, {encoding: 'utf8'}));
        } else {
          storage.removeItem(TidyfoldData.storageKey(name));
        }
      } catch (e) {  // full or blocked: IndexedDB still has the file
        console.warn('tidyfold: could not keep ' + name + ' in local storage:', e);
      }
    },

    changed: function(path) {
      var root = TidyfoldData.root;
      if (typeof path !== 'string') return;
      path = PATH.normalize(path);
      if (path.lastIndexOf(root + '/', 0) !== 0) return;
      var name = path.substring(root.length + 1);
      if (TidyfoldData.localFiles.indexOf(name) >= 0) TidyfoldData.copyToLocalStorage(name);
      if (!TidyfoldData.timer) TidyfoldData.timer = setTimeout(TidyfoldData.sync, 50);
    },

    // Notices every change to the data folder through the file system's own operations.
    watch: function() {
      var close = FS.close, write = FS.write, rename = FS.rename, unlink = FS.unlink;
      FS.close = function(stream) {
        var path = stream.path, writing = (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
        var result = close.apply(null, arguments);
        if (writing) TidyfoldData.changed(path);
        return result;
      };
      FS.write = function(stream) {
        var result = write.apply(null, arguments);
        TidyfoldData.changed(stream.path);
        return result;
      };
      FS.rename = function(from, to) {
        var result = rename.apply(null, arguments);
        TidyfoldData.changed(from);
        TidyfoldData.changed(to);
        return result;
      };
      FS.unlink = function(path) {
        var result = unlink.apply(null, arguments);
        TidyfoldData.changed(path);
        return result;
      };
    },

    sync: function() {
      if (TidyfoldData.timer) clearTimeout(TidyfoldData.timer);
      TidyfoldData.timer = 0;
      if (TidyfoldData.syncing) {
        TidyfoldData.pending = true;
        return;
      }
      TidyfoldData.syncing = true;
      FS.syncfs(false, function(error) {
        TidyfoldData.syncing = false;
        if (error) console.warn('tidyfold: the saved data could not be written to IndexedDB:', error);
        if (TidyfoldData.pending) {
          TidyfoldData.pending = false;
          TidyfoldData.sync();
        }
      });
    },
  },

  tidyfold_web_mount_data__deps: ['$TidyfoldData', 'TidyfoldWebStatus', 'TidyfoldWebProbe', 'TidyfoldWebGetPreference',
                                   'TidyfoldWebSetPreference'],
  tidyfold_web_mount_data: function(path, localFiles) {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark('tidyfold:main');
    Module['status'] = function() { return JSON.parse(UTF8ToString(_TidyfoldWebStatus())); };
    Module['probe'] = function() { return JSON.parse(UTF8ToString(_TidyfoldWebProbe())); };
    var withKey = function(key, use) {  // the key as a C string on the stack, for one call
      var top = stackSave();
      try {
        return use(allocateUTF8OnStack(String(key)));
      } finally {
        stackRestore(top);
      }
    };
    Module['preference'] = function(key) {
      return withKey(key, function(text) { return _TidyfoldWebGetPreference(text); });
    };
    Module['setPreference'] = function(key, value) {
      withKey(key, function(text) { _TidyfoldWebSetPreference(text, value | 0); });
    };
    TidyfoldData.mount(UTF8ToString(path), UTF8ToString(localFiles).split(',').filter(Boolean));
  },

  // The canvas's box in CSS pixels of the page: left, top, width, height into out[0..3].
  tidyfold_web_canvas_rect: function(selector, out) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
  },

  tidyfold_web_first_frame: function() {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark('tidyfold:first-frame');
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },

  tidyfold_web_fail: function(message) {
    if (Module['onFail']) Module['onFail'](UTF8ToString(message));
  },

  tidyfold_web_console_info: function(text) {
    console.info(UTF8ToString(text));
  },

  // Haptic pulses: the vibration call where the browser has one, nothing where it does not.
  tidyfold_web_vibrate: function(milliseconds) {
    try {
      if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
  },
});
