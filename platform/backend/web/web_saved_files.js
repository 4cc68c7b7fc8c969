// The data folder as IndexedDB keeps it, read as the page starts (an Emscripten --pre-js: this
// runs while the program downloads and compiles), for web_library.js to give to the program. One
// database, named after the data folder ("/data", WebBackend::Options), with one object store,
// "FILE_DATA", keyed by path: a file's value is {timestamp, mode, contents}, a folder's
// {timestamp, mode}, as Emscripten's IDBFS kept them for the page's earlier versions (the names
// quoted where they are stored or read, so that Closure Compiler keeps them).
// tidyfoldSaved.done once the read has ended: then `entries` holds [path, value] pairs, or `error`
// says why there are none (no IndexedDB, or it refused). A database made new holds nothing, so
// the read ends as it is made, before it has opened: until then `opening` is true; `db` is the
// open database, and `lost` the error of one that failed to open after the read had ended.
var tidyfoldSaved = {done: false, entries: null, error: null, ready: null, db: null, opening: true, lost: null, opened: null};
(function(saved) {
  var finish = function(error, entries) {
    if (saved.done) return;
    saved.done = true;
    saved.error = error;
    saved.entries = entries;
    if (saved.ready) saved.ready();
  };
  var opened = function(db, error) {
    saved.opening = false;
    saved.db = db;
    if (saved.done) saved.lost = error;
    finish(error, null);
    if (saved.opened) saved.opened();
  };
  try {
    var open = indexedDB.open('/data', 21);
    open.onupgradeneeded = function(event) {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {'unique': false});
      if (!event.oldVersion) finish(null, []);
    };
    open.onerror = function() { opened(null, open.error); };
    open.onsuccess = function() {
      var db = open.result;
      if (saved.done) return opened(db, null);
      try {
        var read = db.transaction('FILE_DATA'), files = read.objectStore('FILE_DATA');
        var keys = files.getAllKeys(), values = files.getAll();  // in the same order, from one transaction
        read.oncomplete = function() {
          finish(null, keys.result.map(function(key, i) { return [key, values.result[i]]; }));
          opened(db, null);
        };
        read.onabort = function() { opened(null, read.error); };
      } catch (e) {
        opened(null, e);
      }
    };
  } catch (e) {  // no IndexedDB in this browser, or not for this page
    opened(null, e);
  }
})(tidyfoldSaved);
