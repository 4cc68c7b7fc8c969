#pragma once
// The browser backend: the page's canvas as the screen, one touch or the mouse as the pointer, a
// WebGL 2 context drawn by the GL renderer, and a frame at each animation frame of the page. A
// frame that changes nothing on the screen draws nothing (redraw.h); while drawn frames run over
// budget the 3D scene is drawn at a lower resolution. A lost WebGL context pauses the game until
// the browser restores it; then a new renderer draws on where the game was.
//
// Start() takes the assets from the page's data file, mounts the persistent data folder (kept in
// IndexedDB, see web_page_files.h), and once the folder has been read back (often at once: the
// read begins as the page starts) calls `begin` (set up the services, load the first scene) and
// runs the frame loop from then on. Nothing here blocks: the browser keeps control between frames.
#include <functional>
#include <string>

namespace platform {

class WebBackend {
public:
    struct Options {
        std::string canvas = "#canvas";
        std::string dataPath = "/data";
        // Files of the data folder that are also kept in the browser's local storage, written
        // there at once on each change and read back from it at start unless IndexedDB holds a
        // newer generation (a copy local storage refused).
        std::string localStorageFiles = "prefs.json";
        // The canvas resolution follows the page's device pixel ratio up to this factor (a phone's
        // 3 would triple the pixels to fill for little visible gain).
        double maxPixelRatio = 2.0;
    };

    // `begin` returns false when the game cannot start (the reason is logged and shown on the
    // page); then no frame runs.
    static void Start(Options options, std::function<bool()> begin);

    // For the page and its tests: a JSON object of frames run and drawn, pointer presses and
    // releases seen by the engine, the last pointer position, the screen size, the share of it
    // the 3D scene is drawn at, the last drawn frame's draw calls and whether the WebGL context
    // is lost.
    static std::string Status();
    // What the page reads as Module.probe(): a JSON text the program describes itself with (the
    // game tells its tests where things lie on the screen). "null" until one is set.
    static void SetProbe(std::function<std::string()> probe);
};

}  // namespace platform
