#pragma once
// FoldRefusal: answers, kindly, the swipes on the desk that fold nothing. A swipe on a part that
// no move of its table takes (the fold controller hands the direction on and the part starts no
// move) shakes that part a little and sounds a low, muted "refuse". An item whose parts have all
// moved but which is not folded (a part went down a wrong branch) shakes whole and sounds
// "wrong-fold" once, as its last move ends; FoldHints then shows the move back.
// Only the drawing and the sound change: the parts' moves and cells stay as the controller has them.
#include <vector>

#include "platform/math/vec2i.h"
#include "platform/math/vec3.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

class Foldable;
class FoldablePart;

class FoldRefusal : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(FoldRefusal)

    FoldRefusal() = default;
    FoldRefusal(const FoldRefusal& other) = default;

    float seconds = 0.25f;
    int cycles = 3;
    float amplitude = 0.05f;  // world units at the start of the shake

    void Update() override;
    void OnDisable() override;

    // The swipes refused and the wrong folds answered since the level started.
    int refusedSwipes() const { return refused_; }
    int wrongFoldsAnswered() const { return wrongAnswered_; }
    // The sideways offset (in amplitudes) `t` seconds into a shake: 0 at its start and end.
    float OffsetAt(float t) const;

private:
    struct Shake {
        platform::Ref<platform::Transform> body;
        platform::Vec3 rest;
        platform::Vec3 sideways;
        float started = 0;
    };
    void Begin(platform::Transform& body);
    void StepShakes();

    platform::Ref<Foldable> watched_;
    std::vector<platform::Vec2i> starts_;  // the watched item's parts' cells when it came on the desk
    platform::Ref<FoldablePart> lastSelected_;
    bool pressedLastFrame_ = false;
    bool wasWrong_ = false;
    int refused_ = 0, wrongAnswered_ = 0;
    std::vector<Shake> shakes_;
};
