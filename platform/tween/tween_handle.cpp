/*
 * Looks the tween up by id on every call, so a handle may outlive its tween: the lookup then gives
 * null and nothing happens.
 */
#include "platform/tween/tween_handle.h"

#include "platform/tween/tween_runner.h"

namespace platform {

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenState* t = TweenRunner::Find(id_)) t->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType loopType) const {
    if (TweenState* t = TweenRunner::Find(id_)) {
        // So 0 becomes 1, and -5 becomes -1.
        t->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        t->loopType = loopType;
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenState* t = TweenRunner::Find(id_)) t->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const {
    TweenState* t = TweenRunner::Find(id_);
    // A destroyed target makes the tween inactive at once, even before the next step drops it.
    return t && t->target;
}

void TweenHandle::Kill(bool complete) const { TweenRunner::Kill(id_, complete); }

}  // namespace platform
