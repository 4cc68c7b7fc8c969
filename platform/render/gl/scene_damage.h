#pragma once
// SceneDamage: the part of the 3D scene's picture that can differ from the last one drawn, when
// the picture is kept between frames (the scene's own framebuffer). Each drawn item is noted
// with a key that stays the same from frame to frame (its renderer, its batch), a hash of what
// its pixels depend on and the screen rectangle it can touch (its bounds, and for a shadow
// caster the receivers its shadow can reach). Where an item came, went or changed, its old and
// new rectangles are drawn again; anything that changes every pixel (the camera, the light, the
// shadow map's frame, the size) makes the whole viewport due. Software GL spends its time
// filling pixels: a fold moving on the desk redraws the desk, not the room.
#include <cstdint>
#include <unordered_map>

namespace platform::gl {

// Pixels [x0, x1) x [y0, y1) of the framebuffer, GL's way up.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void Join(const PixelRect& r);
    PixelRect Within(const PixelRect& bounds) const;
};

class SceneDamage {
public:
    // Starts a frame over `viewport`: `view` hashes whatever changes every pixel; `keep` says
    // whether the framebuffer still holds the last picture noted here.
    void Begin(const PixelRect& viewport, uint64_t view, bool keep);
    // One item of the frame: `key` names it across frames, `state` hashes what its pixels depend
    // on, `rect` is where they can be.
    void Note(uint64_t key, uint64_t state, const PixelRect& rect);
    // What to draw again: the whole viewport, a part of it, or nothing. The frame's items become
    // the ones to compare the next frame with.
    PixelRect End();
    // The next frame is drawn whole (the picture was not kept).
    void Forget();

private:
    struct Entry {
        uint64_t state = 0;
        PixelRect rect;
        int frame = 0;
    };
    std::unordered_map<uint64_t, Entry> items_;
    PixelRect viewport_, damage_;
    uint64_t view_ = 0;
    bool whole_ = true;
    int frame_ = 0;
};

}  // namespace platform::gl
