#pragma once
// Redraw: whether the picture of this frame can differ from the one last drawn, so that a backend
// whose screen keeps its picture (the browser's canvas) draws nothing while nothing changes: the
// start screen, a player thinking.
//
// Two sources, read after a frame's logic and GUI passes:
//   - the screen's fingerprint: a hash of everything the renderer reads (the enabled cameras,
//     mesh renderers and their meshes and materials, sprites, living particles with their turn,
//     image and aspect, the canvas' graphics, the immediate-mode GUI's commands, the screen
//     size), each object's pose through its parents. Whatever moves or changes colour (a tween,
//     an animator, a routine, an effect, a behaviour's Update) changes it; so does time on a
//     material that pulses. Meshes take part by their change counters (Mesh::version), so the
//     check costs the same whatever their size;
//   - Request(): anything else that changes the picture (a texture replaced, the GL context
//     restored, the renderer's own light or scene resolution set anew), for this frame.
#include <cstdint>

namespace platform {

class Redraw {
public:
    // The next frame must be drawn, whatever the fingerprint says.
    static void Request();

    // Whether this frame needs drawing: requested, or the fingerprint differs from the last
    // drawn one. Computes the fingerprint (call once per frame, after the GUI passes).
    static bool Due();
    // The frame was drawn: its fingerprint is the one to compare with, requests are done.
    static void Drawn();

    // The hash of what the screen shows now (see above).
    static uint64_t Fingerprint();
    // Forgets the last drawn frame: the next Due() is true (tests, a new renderer).
    static void Reset();
};

}  // namespace platform
