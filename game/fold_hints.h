#pragma once
// FoldHints: teaches the folding gestures, each once, when a level first asks for it. While an
// item is being folded on the desk, the next useful swipe (FoldPlan) is shown by an arrow lying
// on that part, pointing the way of the swipe, sliding that way and fading (a second a cycle):
//   - at once when the swipe needs a gesture the player has not done yet: a swipe right, left,
//     up or down, a second swipe on a part that has moved, a move back, the undoing of a wrong
//     branch (a gesture is done when the player makes such a move, hinted or not; it is kept in
//     the preferences under its key, "Hint.SwipeDown" and the like);
//   - when the item has every part moved but is not folded (a wrong branch): the move back;
//   - after idleSeconds without a finished move: whatever the next useful swipe is.
// It stays away while a part moves and while the second level's own arrow under the item shows.
// Only the drawing changes: the folding rules stay as the item's fold controller has them.
#include <array>
#include <string>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/math/vec2i.h"
#include "platform/math/vec3.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

class Foldable;
class FoldablePart;
struct FoldStep;

class FoldHints : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(FoldHints)

    enum class Gesture { SwipeRight, SwipeLeft, SwipeUp, SwipeDown, SecondSwipe, MoveBack, UndoWrongFold, Count };
    // The preferences key that records a gesture as done: "Hint.SwipeRight" and so on.
    static std::string KeyOf(Gesture gesture);
    static bool Done(Gesture gesture);

    FoldHints() = default;
    FoldHints(const FoldHints& other) = default;

    // The arrow: an inactive object pointing along its forward axis, its child `slide` moving.
    platform::Ref<platform::Transform> arrow;
    platform::Ref<platform::Transform> slide;
    float idleSeconds = 4.0f;
    float cycleSeconds = 1.0f;
    float slideDistance = 0.22f;  // world units along the swipe in one cycle
    float lift = 0.06f;           // above the part's surface

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // What the arrow shows now: its part and the grid direction of the swipe, or none.
    FoldablePart* hintedPart() const { return hinted_.get(); }
    platform::Vec2i hintedDirection() const { return direction_; }
    // The item cannot be folded on: every part has moved from its start cell (`starts`, in the
    // order of its parts), each is correct or in a wrong branch, and one at least is not correct.
    static bool AllMovedButWrong(const Foldable& foldable, const std::vector<platform::Vec2i>& starts);

private:
    struct PartSeen {
        platform::Ref<FoldablePart> part;
        platform::Vec2i start, cell;
        bool moved = false;
    };
    void Follow(Foldable* foldable);
    void Learn(const PartSeen& seen, platform::Vec2i to);
    void Show(const FoldStep& step);
    void Hide();
    bool NeedsTeaching(const FoldStep& step) const;
    bool SecondLevelArrowShown(const Foldable& foldable) const;

    platform::Ref<Foldable> folding_;
    std::vector<PartSeen> parts_;
    float lastProgress_ = 0;
    platform::Ref<FoldablePart> hinted_;
    platform::Vec2i direction_;
    float shownSince_ = 0;
};
