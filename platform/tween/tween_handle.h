#pragma once
// TweenHandle: a value that names one tween. Its setters configure the tween while it runs and
// return the handle again, so that calls chain:
//
//     Tween::Scale(item.transform(), 1.3f, 0.3f)
//         .SetEase(Ease::InOutSine)
//         .SetLoops(2, LoopType::Yoyo)
//         .OnComplete([] { ... });
//
// Once the tween has finished or been killed every call on its handle does nothing (and
// IsActive is false); a default-constructed handle names no tween.
#include <cstdint>
#include <functional>

#include "platform/tween/ease.h"
#include "platform/tween/loop_type.h"

namespace platform {

class TweenHandle {
public:
    TweenHandle() = default;

    // The curve of each play; Ease::OutQuad unless set.
    TweenHandle SetEase(Ease ease) const;
    // `loops` is the number of plays: 1 (the default) plays once, 2 with Yoyo goes out and back,
    // -1 (any negative number) plays for ever. 0 counts as 1.
    TweenHandle SetLoops(int loops, LoopType loopType = LoopType::Restart) const;
    // Runs once, after the last play has applied its final value. Replaces an earlier callback.
    TweenHandle OnComplete(std::function<void()> callback) const;

    bool IsActive() const;
    // Stops the tween where it is; with `complete`, applies its final value and runs its
    // completion callback first.
    void Kill(bool complete = false) const;

    uint64_t id() const { return id_; }
    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenRunner;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

}  // namespace platform
