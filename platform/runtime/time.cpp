/*
 * Keeps the frame clock in one shared struct that BeginFrame advances and the getters read.
 */
#include "platform/runtime/time.h"

namespace platform {
namespace {
struct Clock {
    float time = 0, delta = 0, unscaledDelta = 0, unscaledTime = 0, scale = 1;
    int frame = 0;
};
Clock clock_;

}  // namespace

float Time::time() { return clock_.time; }
float Time::deltaTime() { return clock_.delta; }
float Time::unscaledDeltaTime() { return clock_.unscaledDelta; }
float Time::unscaledTime() { return clock_.unscaledTime; }
float Time::timeScale() { return clock_.scale; }
void Time::setTimeScale(float scale) { clock_.scale = scale > 0 ? scale : 0; }
int Time::frameCount() { return clock_.frame; }

void Time::BeginFrame(float unscaledDelta) {
    clock_.unscaledDelta = unscaledDelta;
    clock_.unscaledTime += unscaledDelta;
    // The scale is read once per frame, so one set mid-frame first shows in the next delta: 0.02 s
    // at scale 0.5 gives 0.01, and at scale 0 game time stands still.
    clock_.delta = unscaledDelta * clock_.scale;
    clock_.time += clock_.delta;
    ++clock_.frame;
}

void Time::Reset() { clock_ = Clock{}; }

}  // namespace platform
