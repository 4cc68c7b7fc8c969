#pragma once
// WebAudio: the game's sound in the browser, through Emscripten's OpenAL (Web Audio).
//
// A browser keeps a page's AudioContext suspended until the page is touched, clicked or typed
// into. Listeners of the page itself (web_audio.js) resume it inside that first gesture, before
// the game sees the event, and at any later gesture should it have been interrupted. While the
// page is hidden the sound is suspended (Audio::SetSuspended: the device pauses, so the context
// is suspended too), and it comes back when the page shows again.
//
// For the page and its tests: Module.audio() is {context: "suspended" | "running" | "closed" |
// "none", started: sounds started by the game, suspended: whether the game has suspended it}.
namespace platform {

class WebAudio {
public:
    // Opens the audio device (Audio's backend from then on) and listens to the page.
    static void Start();
};

}  // namespace platform
