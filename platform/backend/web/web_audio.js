// The browser side of WebAudio (web_audio.h), an Emscripten JS library: the AudioContext of
// Emscripten's OpenAL resumed inside the page's first gesture, and the sound suspended while the
// page is hidden.
mergeInto(LibraryManager.library, {
  tidyfold_web_audio_listen__deps: ['$AL', 'TidyfoldWebAudioHidden', 'TidyfoldWebAudioStarted', 'TidyfoldWebAudioSuspended'],
  tidyfold_web_audio_listen: function() {
    var contexts = function() {
      var list = [];
      for (var id in AL.contexts) list.push(AL.contexts[id].audioCtx);
      return list;
    };
    // A gesture is the only moment a browser lets a page start its sound. Not while the game has
    // the device paused (the page hidden): it resumes itself when the page shows again.
    var resume = function() {
      if (AL.paused || document.visibilityState === 'hidden') return;
      contexts().forEach(function(context) {
        if (context.state !== 'running' && context.state !== 'closed') context.resume();
      });
    };
    ['touchstart', 'touchend', 'mousedown', 'pointerdown', 'pointerup', 'keydown', 'click'].forEach(function(name) {
      window.addEventListener(name, resume, true);
    });
    document.addEventListener('visibilitychange', function() {
      _TidyfoldWebAudioHidden(document.visibilityState === 'hidden' ? 1 : 0);
    });
    Module['audio'] = function() {
      var context = contexts()[0];
      return {context: context ? context.state : 'none', started: _TidyfoldWebAudioStarted(),
              suspended: _TidyfoldWebAudioSuspended() !== 0};
    };
  },
});
