#pragma once
// LevelMap: the screen of the levels, a panel over the room (with a PointerCapture, so that its
// presses never reach the game). It shows a calm vertical path of round badges from the first
// level upwards: each level won with its best stars (LevelStars), then the next level, which
// pulses gently. A drag scrolls the path when it is longer than the screen. A press on a won
// level replays it (LevelReplay, then the scene is loaded again); a press on the next level, or
// the back control, returns to the game: straight back when the level in the room is the next
// one and not yet won, else by loading the scene, which builds the next level.
//
// The badges are copies of badgeTemplate (an inactive object with an Image, a Button, a child
// "Number" with a Text and children "Star 1" ... "Star 3" with Images), made when the map is
// shown, under `path`, over a trail of dots. A map holds at most mostBadges levels, the latest ones.
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"

class LevelMap : public platform::Behaviour, public platform::IDragHandler {
public:
    TIDYFOLD_CLASS(LevelMap)
    void* AsInterface(platform::TypeKey key) override { return platform::PointerHandlersOf(this, key); }

    LevelMap() = default;
    LevelMap(const LevelMap& other) = default;

    platform::Ref<platform::RectTransform> path;
    platform::Ref<platform::SceneObject> badgeTemplate;
    // A small disc laid along the path between two levels (dotsBetween of them), under the badges.
    platform::Ref<platform::SceneObject> dotTemplate;
    int dotsBetween = 2;
    float spacing = 300;       // canvas units between two levels along the path
    float sway = 240;          // how far the path swings left and right
    float bottomMargin = 420;  // below the first level (clear of the play control)
    int mostBadges = 120;
    float pulseSeconds = 1.6f;
    float pulseScale = 0.07f;
    platform::Color wonColor{0.89f, 0.79f, 0.65f, 1};
    platform::Color nextColor{0.88f, 0.51f, 0.36f, 1};
    platform::Color starOn{0.88f, 0.69f, 0.29f, 1};
    platform::Color starOff{0.55f, 0.47f, 0.42f, 0.35f};
    platform::Color numberOnWon{0.3f, 0.22f, 0.19f, 1};
    platform::Color numberOnNext{1, 0.98f, 0.94f, 1};

    struct Badge {
        int64_t level = 0;  // 1-based
        int stars = 0;      // the best kept, 0..3
        bool won = false;   // else: the next level
        bool operator==(const Badge&) const = default;
    };

    void OnEnable() override;
    void Update() override;
    void OnDrag(platform::PointerEventData& eventData) override;

    // Shows the map / hides it (the buttons of the room and of the won panel call Open).
    void Open();
    void Close();
    // Replays won level `level` (1-based): remembered for the next load, and the scene loaded.
    void Replay(int64_t level);
    // Back to the game: the next level.
    void PlayNext();

    // What the map shows, from the lowest badge up.
    const std::vector<Badge>& badges() const { return badges_; }
    // How far the path is scrolled (canvas units: 0 shows the first level at the bottom).
    float scroll() const { return scroll_; }
    // The badge objects made, in the order of badges().
    const std::vector<platform::Ref<platform::SceneObject>>& badgeObjects() const { return objects_; }

private:
    void Build();
    void Place();
    float MostScroll() const;
    // Where the path passes at `step` levels above the first shown (canvas units, before scrolling).
    platform::Vec2 PathAt(float step) const;

    std::vector<Badge> badges_;
    std::vector<platform::Ref<platform::SceneObject>> objects_;
    std::vector<platform::Ref<platform::SceneObject>> dots_;
    float scroll_ = 0;
    float opened_ = 0;
};
