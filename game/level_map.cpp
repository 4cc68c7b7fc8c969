/*
 * Enabling the panel rebuilds the badge list from the stored number of wins, copies the templates,
 * picks a scroll offset and places everything. From then on a drag changes only scroll_ and calls
 * Place again, while Update only scales the last badge. objects_, when filled, runs parallel to
 * badges_, lowest level first and the next level last. Positions count in steps from the first
 * badge shown, which need not be level 1. A press on a badge ends in Replay or PlayNext.
 */
#include "game/level_map.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "game/game_manager.h"
#include "game/level_preference.h"
#include "game/level_replay.h"
#include "game/level_stars.h"
#include "game/star_rule.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/runtime/time.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/text.h"

namespace {

// Room kept above the highest badge for the map's title band.
constexpr float kTopRoom = 520;
// Where the next level sits when the map opens, as a share of the panel's height.
constexpr float kNextAt = 0.45f;

}  // namespace

void LevelMap::Open() { sceneObject().SetActive(true); }

void LevelMap::Close() { sceneObject().SetActive(false); }

void LevelMap::Replay(int64_t level) {
    // With 5 wins, level 5 is accepted and level 6 is ignored.
    if (level < 1 || level > LevelPreference::Get()) return;
    LevelReplay::Request(static_cast<int32_t>(level));
    if (GameManager* manager = platform::FindObjectOfType<GameManager>()) manager->RetryLevel();
    else platform::SceneManager::LoadScene(0);
}

void LevelMap::PlayNext() {
    GameManager* manager = platform::FindObjectOfType<GameManager>();
    // Closing the map is enough only while the room holds the next level, unfinished; a replay or
    // any other state needs a fresh load.
    const bool nextInRoom = manager && !manager->replaying() &&
                            (manager->state() == LevelState::WaitingForTap || manager->state() == LevelState::Playing);
    if (nextInRoom) Close();
    else if (manager) manager->RetryLevel();
    else platform::SceneManager::LoadScene(0);
}

void LevelMap::OnEnable() {
    Build();
    // The next level in view, a little below the middle.
    const auto* rect = GetComponent<platform::RectTransform>();
    const float panel = rect ? rect->rect().height : 0;
    // Build adds at least the next level, so size() - 1 cannot wrap around here.
    const float nextY = bottomMargin + spacing * static_cast<float>(badges_.size() - 1);
    scroll_ = std::clamp(nextY - panel * kNextAt, 0.0f, MostScroll());
    opened_ = platform::Time::time();
    Place();
}

void LevelMap::Build() {
    // Build runs at each enabling, so the copies of the last showing go first; otherwise they
    // would pile up under the path.
    for (auto& object : objects_)
        if (object) platform::Destroy(object);
    for (auto& dot : dots_)
        if (dot) platform::Destroy(dot);
    objects_.clear();
    dots_.clear();
    badges_.clear();
    const int64_t won = std::max<int64_t>(LevelPreference::Get(), 0);
    const int64_t shown = std::max(mostBadges, 1);
    // The window ends at the next level: 5 wins and room for 3 badges give 5 + 2 - 3 = 4, so
    // levels 4, 5 and 6.
    for (int64_t level = std::max<int64_t>(1, won + 2 - shown); level <= won + 1; ++level)
        badges_.push_back({level, level <= won ? LevelStars::Best(level) : 0, level <= won});
    // badges_ is complete by now, so badges() and the scroll range hold even when no objects can
    // be made.
    if (!badgeTemplate || !path) return;

    // Dots are made before the badges, so they come earlier among the path's children.
    if (dotTemplate)
        for (size_t gap = 1; gap < badges_.size(); ++gap)
            for (int d = 0; d < dotsBetween; ++d) {
                platform::SceneObject& dot = platform::Instantiate(*dotTemplate, &path->transform());
                dot.SetActive(true);
                dots_.emplace_back(&dot);
            }
    for (const Badge& badge : badges_) {
        platform::SceneObject& copy = platform::Instantiate(*badgeTemplate, &path->transform());
        copy.SetName("Level " + std::to_string(badge.level));
        copy.SetActive(true);
        if (auto* face = copy.GetComponent<platform::Image>()) face->color = badge.won ? wonColor : nextColor;
        if (auto* number = copy.transform().Find("Number"))
            if (auto* text = number->GetComponent<platform::Text>()) {
                text->text = std::to_string(badge.level);
                text->color = badge.won ? numberOnWon : numberOnNext;
            }
        for (int i = 0; i < StarRule::kMostStars; ++i)
            if (auto* star = copy.transform().Find("Star " + std::to_string(i + 1))) {
                star->sceneObject().SetActive(badge.won);
                if (auto* image = star->GetComponent<platform::Image>()) image->color = i < badge.stars ? starOn : starOff;
            }
        // The listener keeps its own copy of the badge, because badges_ is cleared by the next
        // Build.
        if (auto* button = copy.GetComponent<platform::Button>())
            button->onClick.AddListener([self = platform::Ref<LevelMap>(this), badge] {
                if (!self || !self->isActiveAndEnabled()) return;
                if (badge.won) self->Replay(badge.level);
                else self->PlayNext();
            });
        objects_.emplace_back(&copy);
    }
}

float LevelMap::MostScroll() const {
    const auto* panel = GetComponent<platform::RectTransform>();
    const float height = panel ? panel->rect().height : 0;
    // Ten badges at the default spacing reach 420 + 300 * 9 + 520 = 3640, so a panel 2000 high
    // scrolls by up to 1640; three reach 1540 and do not scroll. The result is never negative, as
    // the clamps on scroll_ require.
    const float top = bottomMargin + spacing * static_cast<float>(std::max<size_t>(badges_.size(), 1) - 1) + kTopRoom;
    return std::max(top - height, 0.0f);
}

platform::Vec2 LevelMap::PathAt(float step) const {
    // The swing follows the level's own number, so a level keeps its place as the map grows.
    const float level = static_cast<float>(badges_.empty() ? 1 : badges_.front().level) + step;
    // The angle is in radians, so a full swing takes about 8.4 levels. Fractional steps put the
    // dots on the same curve as the badges.
    return {sway * std::sin(level * 0.75f), bottomMargin + spacing * step};
}

void LevelMap::Place() {
    const auto put = [&](const platform::Ref<platform::SceneObject>& object, float step) {
        auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) return;
        // Both anchors sit at the panel's bottom centre, so positions are measured from there and
        // a larger scroll_ moves the path down.
        rect->anchorMin = rect->anchorMax = {0.5f, 0};
        rect->anchoredPosition = PathAt(step) - platform::Vec2{0, scroll_};
    };
    for (size_t i = 0; i < objects_.size(); ++i) put(objects_[i], static_cast<float>(i));
    const auto between = static_cast<size_t>(std::max(dotsBetween, 1));
    // With two dots to a gap, dots 0 and 1 stand at steps 1/3 and 2/3, and dot 2 opens the next
    // gap at 1 1/3.
    for (size_t i = 0; i < dots_.size(); ++i)
        put(dots_[i],
            static_cast<float>(i / between) + static_cast<float>(i % between + 1) / static_cast<float>(between + 1));
}

void LevelMap::Update() {
    if (objects_.empty() || !objects_.back()) return;
    // The next level breathes: a slow swell and back.
    const float t = (platform::Time::time() - opened_) / std::max(pulseSeconds, 0.01f);
    // The cosine term runs from 0 to 1 and back in one pulse, so at the defaults the badge grows
    // from 1 to 1.07 in 0.8 s and shrinks again.
    const float scale = 1 + pulseScale * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * t));
    objects_.back()->transform().localScale = {scale, scale, 1};
}

void LevelMap::OnDrag(platform::PointerEventData& eventData) {
    const auto* panel = GetComponent<platform::RectTransform>();
    const float height = panel ? panel->rect().height : 0;
    const float pixels = panel ? panel->screenRect().height : 0;
    if (height <= 0 || pixels <= 0) return;
    // The path follows the finger, as a page does.
    scroll_ = std::clamp(scroll_ - eventData.delta.y * height / pixels, 0.0f, MostScroll());
    Place();
}

BOOST_DESCRIBE_STRUCT(LevelMap, (platform::Behaviour),
                      (path, badgeTemplate, dotTemplate, dotsBetween, spacing, sway, bottomMargin, mostBadges, pulseSeconds,
                       pulseScale, wonColor, nextColor, starOn, starOff, numberOnWon, numberOnNext, Open, Close, PlayNext))
TIDYFOLD_REFLECT_CLASS(LevelMap)
