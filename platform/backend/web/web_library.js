// The browser side of the web backend (an Emscripten JS library: --js-library).
//
// The program's files live in its own in-memory store (web_files.h); the page gives it the assets
// (the data file, web_assets.js) and the persistent data folder. That folder is read back from
// IndexedDB once, before the game starts (the read begins as the page starts: web_saved_files.js),
// and each change to it is written there at the page's next tick (changes coming together in one
// transaction), and at once when the page is hidden. Only keys that lie in the data folder as
// they are written are read back (WebFiles::IsPlainPathIn); any other is left out, said so, and
// taken out of the database. A few small files (the preferences store) are also kept in the
// browser's local storage: copied there at once on each change, so that they survive even when
// the page closes before IndexedDB has caught up. Each change of such a file counts a generation,
// kept beside both copies (local storage: the key "tidyfold/NAME#generation"; IndexedDB: the
// record's "generation"); at start the copy of the newer generation wins, local storage's when
// they are the same (a copy of an earlier page, without generations, counts as 0). A copy that
// local storage refuses (full) leaves its older copy there at its older generation, so that
// IndexedDB's newer one wins: the newest write that succeeded is the one read back.

mergeInto(LibraryManager.library, {
  $TidyfoldData__deps: ['TidyfoldWebStart', 'TidyfoldWebFilesLoad', 'TidyfoldWebFilesFlush', 'TidyfoldWebFilesChanged',
                        'TidyfoldWebFilesWritten', 'TidyfoldWebLocalCopyWritten', 'TidyfoldWebStoredEntriesLeftOut'],
  $TidyfoldData: {
    root: '',
    localFiles: [],
    generations: {},  // name: the generation of the local storage file's latest change
    discarded: [],    // stored keys outside the data folder, to take out of the database
    timer: 0,
    batch: [],  // [path, kind, bytes, generation or null] of the flush under way
    transactions: 0,  // the flushes' transactions, counted
    lastFailed: 0,    // the number of the last one that failed

    storage: function() {
      try {
        return window.localStorage || null;
      } catch (e) {  // blocked by the browser's settings
        return null;
      }
    },
    storageKey: function(name) { return 'tidyfold/' + name; },
    generationKey: function(name) { return 'tidyfold/' + name + '#generation'; },
    // A stored generation, or 0 for one that is missing or not a count.
    generationOf: function(value) {
      if (typeof value === 'string') value = /^[0-9]{1,15}$/.test(value) ? Number(value) : 0;
      return typeof value === 'number' && value >= 0 && value <= 1e15 && Math.floor(value) === value ? value : 0;
    },

    // Whether a stored key names the data folder or lies in it as written (as
    // WebFiles::IsPlainPathIn: no empty, "." or ".." part, at most 4096 characters).
    inside: function(key) {
      var root = TidyfoldData.root;
      if (typeof key !== 'string' || key.length > 4096 || key.indexOf('\0') >= 0) return false;
      if (key === root) return true;
      if (key.lastIndexOf(root + '/', 0) !== 0) return false;
      return key.substring(root.length + 1).split('/').every(function(part) { return part !== '' && part !== '.' && part !== '..'; });
    },

    // Calls use(pointer) with the texts as C strings on the stack, for one call.
    withStrings: function(texts, use) {
      var top = stackSave();
      try {
        return use.apply(null, texts.map(function(text) { return text === null ? 0 : allocateUTF8OnStack(String(text)); }));
      } finally {
        stackRestore(top);
      }
    },

    // A file's bytes (or a folder: bytes null) into the program's store, without telling its
    // watcher; false when the store has no place for it.
    load: function(path, bytes) {
      return TidyfoldData.withStrings([path], function(name) {
        if (!bytes) return _TidyfoldWebFilesLoad(name, -1) || true;  // a file in a folder's place: its files say so
        var at = _TidyfoldWebFilesLoad(name, bytes.length);
        if (at) HEAPU8.set(bytes, at);  // HEAPU8 as it is after the call, which may grow the memory
        return at !== 0;
      });
    },

    start: function() {
      var saved = tidyfoldSaved, root = TidyfoldData.root;
      if (typeof performance !== 'undefined' && performance.mark) performance.mark('tidyfold:data-ready');
      if (saved.error) console.warn('tidyfold: the saved data could not be read from IndexedDB:', saved.error);
      var databaseGenerations = {}, leftOut = [];
      (saved.entries || []).forEach(function(entry) {
        // Stored names, quoted: Closure Compiler keeps them.
        var path = entry[0], value = entry[1] || {}, contents = value['contents'], loaded = true;
        if (!TidyfoldData.inside(path)) {
          TidyfoldData.discarded.push(path);
          leftOut.push(String(path));
          return;
        }
        var name = path.substring(root.length + 1);
        if (TidyfoldData.localFiles.indexOf(name) >= 0 && contents) databaseGenerations[name] = TidyfoldData.generationOf(value['generation']);
        if (contents) loaded = TidyfoldData.load(path, ArrayBuffer.isView(contents) ? contents : new Uint8Array(contents));
        else if ((value['mode'] & 61440) === 16384) loaded = TidyfoldData.load(path, null);  // a folder
        if (!loaded) leftOut.push(path);  // no room, or a file where its folder should be: kept in the database
      });
      saved.entries = null;
      TidyfoldData.restoreLocalFiles(databaseGenerations);
      if (leftOut.length) {  // named in the log, each at most 200 characters, at most 20 of them
        var named = leftOut.slice(0, 20).map(function(key) { return JSON.stringify(key.slice(0, 200)); }).join(', ');
        if (leftOut.length > 20) named += ' and ' + (leftOut.length - 20) + ' more';
        TidyfoldData.withStrings([named], _TidyfoldWebStoredEntriesLeftOut);
      }
      if (TidyfoldData.discarded.length && !TidyfoldData.timer) TidyfoldData.timer = setTimeout(TidyfoldData.flush, 0);
      window.addEventListener('pagehide', TidyfoldData.flush);
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') TidyfoldData.flush();
      });
      _TidyfoldWebStart(saved.error ? 0 : 1);
    },

    // The local storage files over IndexedDB's copies (their generations in `databaseGenerations`)
    // where theirs is as new or newer.
    restoreLocalFiles: function(databaseGenerations) {
      var storage = TidyfoldData.storage();
      TidyfoldData.localFiles.forEach(function(name) {
        var database = name in databaseGenerations ? databaseGenerations[name] : -1, text = null, local = -1;
        try {
          text = storage ? storage.getItem(TidyfoldData.storageKey(name)) : null;
          if (text !== null) local = TidyfoldData.generationOf(storage.getItem(TidyfoldData.generationKey(name)));
        } catch (e) {  // blocked meanwhile: IndexedDB's copy stands
          text = null;
        }
        TidyfoldData.generations[name] = Math.max(local, database, 0);
        if (text !== null && local >= database) TidyfoldData.load(TidyfoldData.root + '/' + name, new TextEncoder().encode(text));
      });
    },

    // The file's copy in local storage (text null: removed), with its generation after it: a
    // copy refused leaves the older one at its older generation.
    copyToLocalStorage: function(name, text, generation) {
      var storage = TidyfoldData.storage();
      if (!storage) return;
      var error = null;
      try {
        if (text !== null) {
          storage.setItem(TidyfoldData.storageKey(name), text);
          storage.setItem(TidyfoldData.generationKey(name), String(generation));
        } else {
          storage.removeItem(TidyfoldData.storageKey(name));
          storage.removeItem(TidyfoldData.generationKey(name));
        }
      } catch (e) {  // full or blocked: IndexedDB's copy, newer, wins at the next start
        error = e;
      }
      var full = error && error.name === 'QuotaExceededError' ? 1 : 0;
      TidyfoldData.withStrings([name, error && (error.name + ': ' + error.message)], function(file, reason) {
        _TidyfoldWebLocalCopyWritten(file, reason, full);
      });
    },

    flush: function() {
      if (TidyfoldData.timer) clearTimeout(TidyfoldData.timer);
      TidyfoldData.timer = 0;
      _TidyfoldWebFilesFlush();  // tidyfold_web_file_put for each change, then tidyfold_web_files_commit
    },

    // The stored keys to take out of the database again, after a transaction that did not.
    keepDiscarded: function(discarded) { TidyfoldData.discarded = discarded.concat(TidyfoldData.discarded); },

    // The end of transaction number `number`; a failed one's files are written again with the next
    // flush. Only a transaction begun after the last failed one tells that the writes work again
    // (an earlier one can end after a later one fails).
    written: function(number, batch, error) {
      if (error) {
        console.warn('tidyfold: the saved data could not be written to IndexedDB:', error);
        TidyfoldData.lastFailed = number;
        // Changed again for the program, which writes them as they are by then with the next flush.
        batch.forEach(function(entry) { TidyfoldData.withStrings([entry[0]], _TidyfoldWebFilesChanged); });
      } else if (number < TidyfoldData.lastFailed) {
        return;
      }
      TidyfoldData.withStrings(error ? [batch.map(function(entry) { return entry[0]; }).join(', '), error] : [null, null],
                               _TidyfoldWebFilesWritten);
    },
  },

  tidyfold_web_assets_size: function() { return tidyfoldAssets.byteLength; },

  // The data file into the program's memory, where the store keeps it; the page lets go of its copy.
  tidyfold_web_assets_copy: function(to) {
    HEAPU8.set(new Uint8Array(tidyfoldAssets), to);
    tidyfoldAssets = null;
  },

  tidyfold_web_mount_data__deps: ['$TidyfoldData'],
  tidyfold_web_mount_data: function(path, localFiles) {
    TidyfoldData.root = UTF8ToString(path);
    TidyfoldData.localFiles = UTF8ToString(localFiles).split(',').filter(Boolean);
    if (tidyfoldSaved.done) TidyfoldData.start();
    else tidyfoldSaved.ready = TidyfoldData.start;
  },

  // A change in the data folder (kind 0: removed, 1: a file, 2: a folder).
  tidyfold_web_file_changed__deps: ['$TidyfoldData'],
  tidyfold_web_file_changed: function(path, bytes, size, kind) {
    path = UTF8ToString(path);
    var name = path.substring(TidyfoldData.root.length + 1);
    if (TidyfoldData.localFiles.indexOf(name) >= 0) {
      var generation = TidyfoldData.generations[name] = (TidyfoldData.generations[name] || 0) + 1;
      TidyfoldData.copyToLocalStorage(name, kind === 1 ? UTF8ToString(bytes, size) : null, generation);
    }
    if (!TidyfoldData.timer) TidyfoldData.timer = setTimeout(TidyfoldData.flush, 0);
  },

  tidyfold_web_file_put__deps: ['$TidyfoldData'],
  tidyfold_web_file_put: function(path, bytes, size, kind) {
    path = UTF8ToString(path);
    var name = path.substring(TidyfoldData.root.length + 1);  // a local storage file goes with its generation
    var generation = TidyfoldData.localFiles.indexOf(name) >= 0 ? TidyfoldData.generations[name] || 0 : null;
    TidyfoldData.batch.push([path, kind, kind === 1 ? HEAPU8.slice(bytes, bytes + size) : null, generation]);
  },

  tidyfold_web_files_commit__deps: ['$TidyfoldData'],
  tidyfold_web_files_commit: function() {
    var batch = TidyfoldData.batch, discarded = TidyfoldData.discarded, db = tidyfoldSaved.db, transaction = null, failure = null;
    var number = ++TidyfoldData.transactions;
    TidyfoldData.batch = [];
    TidyfoldData.discarded = [];
    if (!batch.length && !discarded.length) return;
    if (!db) {
      if (tidyfoldSaved.opening) {  // a database made new, not open yet: written once it is
        batch.forEach(function(entry) { TidyfoldData.withStrings([entry[0]], _TidyfoldWebFilesChanged); });
        TidyfoldData.keepDiscarded(discarded);
        tidyfoldSaved.opened = TidyfoldData.flush;
      } else if (tidyfoldSaved.lost && batch.length) {  // it failed to open after the game had started
        TidyfoldData.written(number, batch, tidyfoldSaved.lost);
      }
      return;  // without IndexedDB the folder lasts as long as the page
    }
    try {
      transaction = db.transaction('FILE_DATA', 'readwrite');
      transaction.oncomplete = function() { TidyfoldData.written(number, batch, null); };
      transaction.onabort = function() {
        TidyfoldData.keepDiscarded(discarded);
        TidyfoldData.written(number, batch, transaction.error || failure || new Error('the write was aborted'));
      };
      var files = transaction.objectStore('FILE_DATA'), now = new Date();
      discarded.forEach(function(key) { files.delete(key); });
      batch.forEach(function(entry) {
        var record = entry[1] === 1 ? {'timestamp': now, 'mode': 33188, 'contents': entry[2]} : {'timestamp': now, 'mode': 16877};
        if (entry[1] === 1 && entry[3] !== null) record['generation'] = entry[3];
        if (!entry[1]) files.delete(entry[0]);
        else files.put(record, entry[0]);
      });
    } catch (e) {
      failure = e;
      if (!transaction) {
        TidyfoldData.keepDiscarded(discarded);
        return TidyfoldData.written(number, batch, e);
      }
      try {
        transaction.abort();  // reported by onabort
      } catch (ignored) {  // already ended: it reported itself
      }
    }
  },

  // The page's handles on the program, for its console and the tests.
  tidyfold_web_page_api__deps: ['$TidyfoldData', 'TidyfoldWebStatus', 'TidyfoldWebProbe', 'TidyfoldWebGetPreference',
                                'TidyfoldWebSetPreference'],
  tidyfold_web_page_api: function() {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark('tidyfold:main');
    Module['status'] = function() { return JSON.parse(UTF8ToString(_TidyfoldWebStatus())); };
    Module['probe'] = function() { return JSON.parse(UTF8ToString(_TidyfoldWebProbe())); };
    Module['preference'] = function(key) { return TidyfoldData.withStrings([key], _TidyfoldWebGetPreference); };
    Module['setPreference'] = function(key, value) {
      TidyfoldData.withStrings([key], function(text) { _TidyfoldWebSetPreference(text, value | 0); });
    };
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

  // The page's line about the browser's stores ('' for none): web_storage_report.h.
  tidyfold_web_storage_line: function(line) {
    if (Module['onStorageLine']) Module['onStorageLine'](UTF8ToString(line));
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
