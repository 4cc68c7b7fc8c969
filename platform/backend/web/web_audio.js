// The browser side of WebAudio (web_audio.h), an Emscripten JS library: the page's AudioContext,
// the sounds as AudioBuffers, a gain node per voice, the context resumed inside the page's first
// gesture and suspended while the page is hidden.
mergeInto(LibraryManager.library, {
  $TidyfoldAudio: {
    context: null,
    master: null,
    buffers: [],  // by sound number; null where a sound has no samples
    voices: [],   // {gain: GainNode, source: AudioBufferSourceNode or null}
    paused: false,  // suspended by the game (the page hidden)
  },

  tidyfold_audio_open__deps: ['$TidyfoldAudio', 'TidyfoldWebAudioHidden', 'TidyfoldWebAudioStarted',
                              'TidyfoldWebAudioSuspended'],
  tidyfold_audio_open: function(voiceCount) {
    var A = TidyfoldAudio;
    // Read by the page's console and the tests: names quoted, which Closure Compiler keeps.
    Module['audio'] = function() {
      return {'context': A.context ? A.context.state : 'none', 'started': _TidyfoldWebAudioStarted(),
              'suspended': _TidyfoldWebAudioSuspended() !== 0};
    };
    document.addEventListener('visibilitychange', function() {
      _TidyfoldWebAudioHidden(document.visibilityState === 'hidden' ? 1 : 0);
    });
    // A gesture is the only moment a browser lets a page start its sound. Not while the game has
    // the sound suspended (the page hidden): it resumes itself when the page shows again.
    ['touchstart', 'touchend', 'mousedown', 'pointerdown', 'pointerup', 'keydown', 'click'].forEach(function(name) {
      window.addEventListener(name, function() {
        var context = A.context;
        if (context && !A.paused && document.visibilityState !== 'hidden' && context.state === 'suspended') context.resume();
      }, true);
    });
    try {
      A.context = new (window.AudioContext || window.webkitAudioContext)();
    } catch (e) {
      return 0;
    }
    A.master = A.context.createGain();
    A.master.connect(A.context.destination);
    for (var i = 0; i < voiceCount; i++) {
      var gain = A.context.createGain();
      gain.connect(A.master);
      A.voices.push({gain: gain, source: null});
    }
    return voiceCount;
  },

  tidyfold_audio_close__deps: ['$TidyfoldAudio', 'tidyfold_audio_stop'],
  tidyfold_audio_close: function() {
    var A = TidyfoldAudio;
    A.voices.forEach(function(voice, i) { _tidyfold_audio_stop(i); });
    if (A.context) A.context.close();
    A.context = A.master = null;
    A.buffers = [];
    A.voices = [];
  },

  tidyfold_audio_load__deps: ['$TidyfoldAudio'],
  tidyfold_audio_load: function(sound, samples, count, sampleRate) {
    var A = TidyfoldAudio;
    A.buffers[sound] = null;
    if (!count) return 1;
    try {
      var buffer = A.context.createBuffer(1, count, sampleRate);
    } catch (e) {  // a sample rate the browser does not take
      return 0;
    }
    var data = buffer.getChannelData(0), first = samples >> 1;
    for (var i = 0; i < count; i++) data[i] = HEAP16[first + i] / 32768;
    A.buffers[sound] = buffer;
    return 1;
  },

  tidyfold_audio_start__deps: ['$TidyfoldAudio', 'tidyfold_audio_stop'],
  tidyfold_audio_start: function(voiceIndex, sound, gain, pitch, loop) {
    var A = TidyfoldAudio, voice = A.voices[voiceIndex], buffer = A.buffers[sound];
    _tidyfold_audio_stop(voiceIndex);
    if (!buffer) return;
    var source = A.context.createBufferSource();
    source.buffer = buffer;
    source.loop = !!loop;
    source.playbackRate.value = pitch;
    voice.gain.gain.value = gain;
    source.connect(voice.gain);
    source.start();
    voice.source = source;
  },

  tidyfold_audio_change__deps: ['$TidyfoldAudio'],
  tidyfold_audio_change: function(voiceIndex, gain, pitch) {
    var voice = TidyfoldAudio.voices[voiceIndex];
    voice.gain.gain.value = gain;
    if (voice.source) voice.source.playbackRate.value = pitch;
  },

  tidyfold_audio_stop__deps: ['$TidyfoldAudio'],
  tidyfold_audio_stop: function(voiceIndex) {
    var voice = TidyfoldAudio.voices[voiceIndex], source = voice && voice.source;
    if (!source) return;
    voice.source = null;
    source.stop();
    source.disconnect();
  },

  // A mono voice plays centred at equal power: 1/√2 on each of the two channels.
  tidyfold_audio_master__deps: ['$TidyfoldAudio'],
  tidyfold_audio_master: function(gain) {
    TidyfoldAudio.master.gain.value = gain * Math.SQRT1_2;
  },

  tidyfold_audio_suspend__deps: ['$TidyfoldAudio'],
  tidyfold_audio_suspend: function(suspended) {
    var A = TidyfoldAudio;
    A.paused = !!suspended;
    if (suspended) A.context.suspend();
    else A.context.resume();
  },
});
