#pragma once
// The one pointer of the browser, from its touch and mouse events to one state per frame.
//
// Events arrive between frames, any number of them; the engine reads the pointer once a frame. A
// press that is released before the next frame (a quick tap) must still be seen: the latch then
// reports that frame as held and the next as released, so the engine sees a press and a release.
#include "platform/math/vec2.h"

namespace platform {

class PointerLatch {
public:
    struct State {
        bool held = false;
        Vec2 position;
    };

    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    // The pointer is gone for good (a cancelled touch, the page hidden): released where it was.
    void Cancel();

    bool down() const { return down_; }
    // The state for the coming frame; call once a frame.
    State NextFrame();

private:
    bool down_ = false;
    bool pressPending_ = false;  // pressed since the last frame, whatever happened after
    Vec2 position_;
};

}  // namespace platform
