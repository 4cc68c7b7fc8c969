// The assets' download (an Emscripten --pre-js): tidyfold.data (web/pack_assets.mjs) holds its own
// index: the index's length (4 bytes, little-endian), a line "path size" for each file, then the
// files' bytes in that order. The program takes the bytes whole into its memory, where its store
// reads each file in place (web_page_files.cpp). The download starts as the glue runs, and the
// program starts once it has ended; its progress goes to Module.onDataProgress(loaded, total), the
// whole of it at the end, which the page's loading bar follows (not to the glue's Module.setStatus:
// given one, the glue starts main() a timer later than it could). The total is tidyfoldDataBytes, from the pre-js that
// web/pack_assets.mjs writes: a server that compresses the file does not tell it.
var tidyfoldAssets = null;  // the data file's bytes, until the program takes them
(function() {
  var waiting = null;
  var request = new XMLHttpRequest();
  request.open('GET', 'tidyfold.data', true);
  request.responseType = 'arraybuffer';
  request.onprogress = function(event) {
    if (event.loaded && Module['onDataProgress']) Module['onDataProgress'](event.loaded, tidyfoldDataBytes);
  };
  // A download that fails stops the start (abort: the page says so, as for the program itself).
  request.onerror = function() {
    abort('tidyfold.data could not be downloaded');
  };
  request.onload = function() {
    if (request.status !== 200 && request.status !== 304) return abort('tidyfold.data: ' + request.status + ' ' + request.statusText);
    tidyfoldAssets = request.response;
    // All of it: a browser need not report the last bytes as progress (Firefox reports none for a
    // download this quick), and counts them before their transfer compression is undone.
    if (Module['onDataProgress']) Module['onDataProgress'](tidyfoldDataBytes, tidyfoldDataBytes);
    if (waiting) waiting();
  };
  request.send(null);

  Module['preRun'] = [].concat(Module['preRun'] || [], function() {
    if (tidyfoldAssets) return;
    addRunDependency('tidyfold.data');
    waiting = function() { removeRunDependency('tidyfold.data'); };
  });
})();
