// The data folder as IndexedDB keeps it, read as the page starts (an Emscripten --pre-js: this
// runs while the program downloads and compiles), for web_library.js to give to the program. One
// database, named after the data folder ("/data", WebBackend::Options), with one object store,
// "FILE_DATA", keyed by path: a file's value is {timestamp, mode, contents}, a folder's
// {timestamp, mode}, as Emscripten's IDBFS kept them for the page's earlier versions (the names
// quoted where they are stored or read, so that Closure Compiler keeps them).
// tidyfoldSaved.done once the read has ended: then `entries` holds [path, value] pairs and `db`
// the open database, or `error` says why there is none (no IndexedDB, or it refused).
var tidyfoldSaved = {done: false, db: null, entries: null, error: null, ready: null};
(function(saved) {
  var finish = function(error, db, entries) {
    saved.done = true;
    saved.error = error;
    saved.db = db;
    saved.entries = entries;
    if (saved.ready) saved.ready();
  };
  try {
    var open = indexedDB.open('/data', 21);
    open.onupgradeneeded = function() {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {'unique': false});
    };
    open.onerror = function() { finish(open.error, null, null); };
    open.onsuccess = function() {
      var db = open.result;
      try {
        var read = db.transaction('FILE_DATA'), files = read.objectStore('FILE_DATA');
        var keys = files.getAllKeys(), values = files.getAll();  // in the same order, from one transaction
        read.oncomplete = function() {
          finish(null, db, keys.result.map(function(key, i) { return [key, values.result[i]]; }));
        };
        read.onabort = function() { finish(read.error, null, null); };
      } catch (e) {
        finish(e, null, null);
      }
    };
  } catch (e) {  // no IndexedDB in this browser, or not for this page
    finish(e, null, null);
  }
})(tidyfoldSaved);
