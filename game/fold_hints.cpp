/*
 * Shows an arrow on the part to move next while an item is being folded on the desk. Each frame
 * Update finds that item and Follow compares its parts with the cells last seen; Learn turns each
 * change into gestures stored as done in the preferences. FoldPlan then names the next step, and
 * the arrow appears if the step needs a gesture not yet done, if the folds went wrong, or if the
 * player has been idle. Show places and animates the arrow, and Hide also resets its cycle.
 */
#include "game/fold_hints.h"

#include <cmath>

#include "game/desk.h"
#include "game/fold_plan.h"
#include "game/foldable.h"
#include "game/foldable_part.h"
#include "game/game_manager.h"
#include "game/item.h"
#include "platform/object/reflect.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"
#include "platform/storage/preferences.h"

using platform::Vec2i;
using platform::Vec3;

namespace {

using Gesture = FoldHints::Gesture;

// A part's situation before its first move.
const char* const kUnmoved = "00";

// x decides before y, and a negative y is up: {0, -1} gives SwipeUp, {1, -1} gives SwipeRight.
Gesture DirectionGesture(Vec2i d) {
    if (d.x > 0) return Gesture::SwipeRight;
    if (d.x < 0) return Gesture::SwipeLeft;
    return d.y < 0 ? Gesture::SwipeUp : Gesture::SwipeDown;
}

void MarkDone(Gesture g) {
    if (!FoldHints::Done(g)) platform::Preferences::SetInt(FoldHints::KeyOf(g), 1);
}

// The screen's right and up laid on the floor, as the player's swipe sees them.
void ScreenAxesOnFloor(Vec3& right, Vec3& up) {
    // These defaults stay when there is no camera, or when an axis has almost no length left once
    // flattened, as the up axis of a level camera, which could not be normalized.
    right = Vec3::Right();
    up = Vec3::Forward();
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    const platform::Quat r = camera->transform().rotation();
    Vec3 x = r * Vec3::Right(), y = r * Vec3::Up();
    x.y = 0;
    y.y = 0;
    if (x.SqrMagnitude() > 1e-6f) right = x.Normalized();
    if (y.SqrMagnitude() > 1e-6f) up = y.Normalized();
}

// Where a press reaches the part: the top of its first enabled box collider that the camera sees
// on the part itself, tried at its centre and then around it.
bool PressPoint(const FoldablePart& part, Vec3& point) {
    for (const platform::Collider* c : part.GetComponentsInChildren<platform::Collider>()) {
        const auto* box = ObjectCast<platform::BoxCollider>(c);
        if (!box || !c->enabled()) continue;
        // The centre comes first, then points 0.3 of the size away, still inside the edges at 0.5.
        // On a box 2 wide that is 0.6 to each side.
        for (float u : {0.0f, -0.3f, 0.3f})
            for (float v : {0.0f, -0.3f, 0.3f}) {
                const Vec3 top = box->transform().TransformPoint(
                    {box->center.x + u * box->size.x, box->center.y + box->size.y / 2, box->center.z + v * box->size.z});
                const platform::Camera* camera = platform::Camera::main();
                if (!camera) return false;
                platform::RaycastHit hit;
                // Going to the screen and back gives the ray a press at that pixel would cast, so
                // a point covered by another collider is passed over.
                if (!platform::Physics::Raycast(camera->ScreenPointToRay(camera->WorldToScreenPoint(top)), hit, 100))
                    continue;
                // The part is looked for on the collider's parent, then its grandparent, not on
                // the collider's own object.
                const platform::Transform* parent = hit.collider->transform().parent();
                const FoldablePart* pressed = parent ? parent->GetComponent<FoldablePart>() : nullptr;
                if (!pressed && parent && parent->parent()) pressed = parent->parent()->GetComponent<FoldablePart>();
                if (pressed != &part) continue;
                point = hit.point;
                return true;
            }
    }
    return false;
}

}  // namespace

std::string FoldHints::KeyOf(Gesture gesture) {
    // Indexed by the enum's value, so the order must follow Gesture. The names are also saved
    // keys: renaming one makes a player learn that gesture again.
    static const char* const names[] = {"SwipeRight",  "SwipeLeft", "SwipeUp",      "SwipeDown",
                                        "SecondSwipe", "MoveBack",  "UndoWrongFold"};
    return std::string("Hint.") + names[static_cast<int>(gesture)];
}

bool FoldHints::Done(Gesture gesture) { return platform::Preferences::GetInt(KeyOf(gesture)) != 0; }

// True when each part has left its start and is either at its correct move or in a wrong branch,
// with at least one wrong. A part still under way on a right branch gives false, since the player
// can simply go on.
bool FoldHints::AllMovedButWrong(const Foldable& foldable, const std::vector<Vec2i>& starts) {
    bool wrong = false;
    for (size_t i = 0; i < foldable.foldables.size(); ++i) {
        const FoldablePart* part = foldable.foldables[i].get();
        if (!part) continue;
        const Vec2i start = i < starts.size() ? starts[i] : Vec2i{0, 0};
        if (part->situation == kUnmoved || part->progress == start) return false;
        if (part->situation == part->correctMove) continue;
        if (!FoldPlan::InWrongBranch(*part, start, part->progress)) return false;
        wrong = true;
    }
    return wrong;
}

void FoldHints::Start() {
    if (arrow)
        for (platform::MeshRenderer* r : arrow->GetComponentsInChildren<platform::MeshRenderer>(true)) r->drawInFront = true;
    Hide();
}

void FoldHints::OnDisable() { Hide(); }

void FoldHints::Update() {
    Foldable* foldable = nullptr;
    if (Desk* desk = GameManager::Instance().desk.get())
        if (Item* item = desk->item.get(); item && !item->placeable)
            if (Foldable* f = item->FoldController(); f && f->IsRoutineRunning(Foldable::kFoldRoutine)) foldable = f;
    // Runs before the early returns, so moves are learnt while the arrow is hidden too; a null
    // foldable makes it forget the parts.
    Follow(foldable);
    if (!foldable || foldable->moving || SecondLevelArrowShown(*foldable)) {
        Hide();
        return;
    }
    std::vector<Vec2i> starts;
    for (const PartSeen& seen : parts_) starts.push_back(seen.start);
    const auto step = FoldPlan::NextStep(*foldable, starts);
    const float now = platform::Time::time();
    const bool wanted =
        step && (NeedsTeaching(*step) || AllMovedButWrong(*foldable, starts) || now - lastProgress_ >= idleSeconds);
    if (!wanted) {
        Hide();
        return;
    }
    Show(*step);
}

// Starts following a new item's parts, or notes the moves its parts made since the last frame.
void FoldHints::Follow(Foldable* foldable) {
    const float now = platform::Time::time();
    // A new item's parts take their present progress as both start and last cell, so arriving on
    // the desk counts as no move. The idle time starts afresh as well.
    if (folding_.get() != foldable) {
        folding_ = foldable;
        parts_.clear();
        lastProgress_ = now;
        if (foldable)
            for (const auto& part : foldable->foldables)
                if (part) parts_.push_back({part, part->progress, part->progress});
        return;
    }
    for (PartSeen& seen : parts_) {
        if (!seen.part || seen.part->progress == seen.cell) continue;
        // Learn has to come before the two updates: it reads cell as where the move began, and
        // moved as whether the part had moved earlier.
        Learn(seen, seen.part->progress);
        seen.cell = seen.part->progress;
        seen.moved = true;
        lastProgress_ = now;
    }
}

// A finished move from seen.cell to `to`: the gestures it shows are done.
void FoldHints::Learn(const PartSeen& seen, Vec2i to) {
    const FoldablePart& part = *seen.part;
    const Vec2i direction = to - seen.cell;
    MarkDone(DirectionGesture(direction));
    // A move is back when it brings the part nearer its start. If the distance falls from 2 to 1,
    // MoveBack is marked and SecondSwipe is not.
    const bool back = FoldPlan::Distance(part, seen.start, to) < FoldPlan::Distance(part, seen.start, seen.cell);
    if (seen.moved && !back) MarkDone(Gesture::SecondSwipe);
    if (back) MarkDone(Gesture::MoveBack);
    // Out of a wrong branch: back on the fewest way (or at the start) from a cell off it.
    if (back && FoldPlan::InWrongBranch(part, seen.start, seen.cell) && !FoldPlan::InWrongBranch(part, seen.start, to))
        MarkDone(Gesture::UndoWrongFold);
}

// Asks for the same gestures that Learn marks, so a hint given for teaching stops once the player
// has made the move.
bool FoldHints::NeedsTeaching(const FoldStep& step) const {
    if (!Done(DirectionGesture(step.direction))) return true;
    if (step.again && !step.back && !Done(Gesture::SecondSwipe)) return true;
    if (step.back && !Done(Gesture::MoveBack)) return true;
    return step.undoesWrong && !Done(Gesture::UndoWrongFold);
}

bool FoldHints::SecondLevelArrowShown(const Foldable& foldable) const {
    const auto* sprite = foldable.GetComponentInChildren<platform::SpriteRenderer>(false);
    return sprite && sprite->sceneObject().activeInHierarchy();
}

void FoldHints::Show(const FoldStep& step) {
    if (!arrow) return;
    Vec3 at;
    // Without a visible point to press there is nothing to point at. Update calls again next
    // frame, so the arrow returns when the part comes into view.
    if (!PressPoint(*step.part, at)) {
        Hide();
        return;
    }
    // The cycle restarts for another part, another direction or a hidden arrow. This must be
    // tested before the fields are overwritten and the arrow is activated.
    const float now = platform::Time::time();
    if (hinted_.get() != step.part || !(direction_ == step.direction) || !arrow->sceneObject().activeSelf())
        shownSince_ = now;
    hinted_ = step.part;
    direction_ = step.direction;
    Vec3 right, up;
    ScreenAxesOnFloor(right, up);
    // The grid's y points down the screen.
    const Vec3 along =
        (right * static_cast<float>(step.direction.x) - up * static_cast<float>(step.direction.y)).Normalized();
    arrow->SetPosition(at + Vec3{0, lift, 0});
    arrow->SetRotation(platform::Quat::LookRotation(along, Vec3::Up()));
    arrow->sceneObject().SetActive(true);

    // With a cycle of 2 seconds, 2.5 seconds after showing gives phase 0.25, and eased is 1 - 0.75
    // * 0.75 = 0.4375 of the slide distance. A cycle of 0 keeps the arrow still and avoids the
    // division.
    const float phase = cycleSeconds > 0 ? std::fmod(now - shownSince_, cycleSeconds) / cycleSeconds : 0;
    const float eased = 1 - (1 - phase) * (1 - phase);  // out quad: quick at first, settling
    if (slide) slide->localPosition = Vec3{0, 0, slideDistance * eased};
    // Opaque up to phase 0.7, then fading towards 0.15: at phase 0.85 it is 1 - 0.5 * 0.85 =
    // 0.575.
    const float alpha = phase < 0.7f ? 1.0f : 1.0f - (phase - 0.7f) / 0.3f * 0.85f;
    for (platform::MeshRenderer* r : arrow->GetComponentsInChildren<platform::MeshRenderer>())
        if (platform::Material* m = r->material().get()) {
            platform::Color c = m->GetColor("_BaseColor");
            c.a = alpha < 1 ? std::max(alpha, 0.15f) : 0.999f;
            m->SetColor("_BaseColor", c);
        }
}

void FoldHints::Hide() {
    // Forgetting the part makes the next Show start its slide from the beginning.
    hinted_ = nullptr;
    if (arrow && arrow->sceneObject().activeSelf()) arrow->sceneObject().SetActive(false);
}

BOOST_DESCRIBE_STRUCT(FoldHints, (platform::Behaviour), (arrow, slide, idleSeconds, cycleSeconds, slideDistance, lift))
TIDYFOLD_REFLECT_CLASS(FoldHints)
