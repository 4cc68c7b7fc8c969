#pragma once
// WebAudio: the game's sound in the browser, played by Web Audio itself (web_audio.js).
//
// The page owns one AudioContext. Each sound is uploaded once, as the backend receives it, into
// an AudioBuffer; each voice is a gain node, and a voice started plays its sound's buffer through
// a new buffer source node there (the pitch is the node's playback rate, a loop the node's own
// loop); the master gain is one gain node before the output. Every voice plays centred at equal
// power (1/√2 of the mono signal on each of the two channels), as it always has in the browser.
//
// A browser keeps a page's AudioContext suspended until the page is touched, clicked or typed
// into. Listeners of the page itself resume it inside that first gesture, before the game sees
// the event, and at any later gesture should it have been interrupted. While the page is hidden
// the sound is suspended (Audio::SetSuspended: the context is suspended), and it comes back when
// the page shows again.
//
// For the page and its tests: Module.audio() is {context: "suspended" | "running" | "closed" |
// "none", started: sounds started by the game, suspended: whether the game has suspended it}.
namespace platform {

class WebAudio {
public:
    // Opens the page's AudioContext (Audio's backend from then on: SilentAudio, after one
    // warning, where the browser has none) and listens to the page.
    static void Start();
};

}  // namespace platform
