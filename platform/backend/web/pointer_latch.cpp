/*
 * Folds press, move and release calls into two flags and a position, which NextFrame samples.
 */
#include "platform/backend/web/pointer_latch.h"

namespace platform {

void PointerLatch::Press(Vec2 position) {
    down_ = true;
    pressPending_ = true;
    position_ = position;
}

void PointerLatch::Move(Vec2 position) { position_ = position; }

void PointerLatch::Release(Vec2 position) {
    down_ = false;
    position_ = position;
}

// pressPending_ stays set, so a press cancelled before the next frame is still reported once.
void PointerLatch::Cancel() { down_ = false; }

PointerLatch::State PointerLatch::NextFrame() {
    bool held = down_ || pressPending_;
    pressPending_ = false;
    return {held, position_};
}

}  // namespace platform
