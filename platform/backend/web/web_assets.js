// The assets, preloaded into /assets of the in-memory file system before the program starts (an
// Emscripten --pre-js). tidyfold.data (web/pack_assets.mjs) holds its own index: the index's
// length (4 bytes, little-endian), a line "path size" for each file, then the files' bytes in that
// order. The download starts as the glue runs; its progress goes to Module.onDataProgress(loaded,
// total), which the page's loading bar follows (not to the glue's Module.setStatus: given one,
// the glue starts main() a timer later than it could). The total is tidyfoldDataBytes, from the
// pre-js that web/pack_assets.mjs writes: a server that compresses the file does not tell it.
(function() {
  var data = null, waiting = null;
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
    data = request.response;
    if (waiting) waiting();
  };
  request.send(null);

  var unpack = function() {
    var bytes = new Uint8Array(data), indexLength = new DataView(data).getUint32(0, true);
    var at = 4 + indexLength, folders = {};  // made already: each folder once, not once a file
    new TextDecoder().decode(bytes.subarray(4, at)).split('\n').forEach(function(line) {
      if (!line) return;
      var space = line.lastIndexOf(' '), file = '/assets/' + line.slice(0, space), size = +line.slice(space + 1);
      var folder = file.slice(0, file.lastIndexOf('/'));
      if (!folders[folder]) FS.mkdirTree(folder);
      folders[folder] = true;
      FS.writeFile(file, bytes.subarray(at, at + size), {canOwn: true});
      at += size;
    });
    removeRunDependency('tidyfold.data');
  };
  Module['preRun'] = [].concat(Module['preRun'] || [], function() {
    addRunDependency('tidyfold.data');
    if (data) unpack();
    else waiting = unpack;
  });
})();
