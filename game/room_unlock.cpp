/*
 * Decides from the stored level whether a reward is hidden, simply present or celebrated. Awake
 * makes that choice and shrinks a celebrated object to nothing; Start then runs the routine that
 * waits out the delay, fires the chime and sparkle once, and scales the object up to the size
 * Awake saved.
 */
#include "game/room_unlock.h"

#include <algorithm>
#include <cmath>

#include "game/level_preference.h"
#include "game/sound/game_sound_bank.h"
#include "kestrix/math/easing.h"
#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/runtime/time.h"

using Kestrix::Easing;

namespace {

constexpr float kChimeVolume = 0.9f;
constexpr float kLongestSeconds = 10.0f;
constexpr float kSparkleHeight = 0.4f;  // about the middle of a small prop

}  // namespace

float RoomUnlock::ScaleAt(float seconds) const {
    if (seconds < delay) return 0;
    // With the default timings, 0.825 s gives half the pop; a zero popSeconds skips the division
    // and goes straight to full size.
    const float p = popSeconds > 0 ? std::min((seconds - delay) / popSeconds, 1.0f) : 1.0f;
    // Only the lower end is held, since this easing overshoots 1 before settling, which makes the
    // object briefly larger than its own scale.
    return std::max(0.0f, Easing::Interpolate(p, Easing::EaseType::BackEaseOut));
}

void RoomUnlock::Awake() {
    GameSoundBank::Load();
    // A scene file's timings, kept to what a pop can be (a damaged value would never end it).
    delay = std::isfinite(delay) ? std::clamp(delay, 0.0f, kLongestSeconds) : 0.0f;
    popSeconds = std::isfinite(popSeconds) ? std::clamp(popSeconds, 0.0f, kLongestSeconds) : 0.0f;
    const int won = LevelPreference::Get();
    if (!ShownAfter(won)) {
        sceneObject().SetActive(false);
        return;
    }
    // With levelsWon at 5, 4 wins hide it, 5 celebrate it and 6 just show it.
    celebrating_ = CelebratedAfter(won);
    // Saved before the scale is zeroed, because the routine multiplies by it and restores it at
    // the end.
    fullScale_ = transform().localScale;
    if (celebrating_) transform().localScale = {0, 0, 0};
}

void RoomUnlock::Start() {
    if (celebrating_) StartRoutine(kPopRoutine, PopRoutine());
}

void RoomUnlock::Burst() const {
    if (!sparkle.effect) return;
    // The effect's template waits inactive in the scene, so its copy is woken before it plays.
    const auto copy = sparkle.CreateAndPlay(transform().position() + platform::Vec3{0, kSparkleHeight, 0},
                                            sparkle.effect->transform().rotation());
    // Without a copy there is no sparkle, but the pop goes on.
    if (!copy) return;
    copy->sceneObject().SetActive(true);
    copy->Play(true);
}

platform::Routine RoomUnlock::PopRoutine() {
    const float start = platform::Time::time();
    // The delay stays passed on later frames, so this flag keeps the chime and sparkle to one go.
    bool burst = false;
    for (;;) {
        const float elapsed = platform::Time::time() - start;
        if (!burst && elapsed >= delay) {
            burst = true;
            platform::Audio::Play(GameSoundBank::kUnlock, kChimeVolume);
            Burst();
        }
        const float share = ScaleAt(elapsed);
        transform().localScale = {fullScale_.x * share, fullScale_.y * share, fullScale_.z * share};
        // Tested after scaling, so the routine ends on the first frame at or past 1.05 s by
        // default.
        if (elapsed >= delay + popSeconds) break;
        co_await platform::NextFrame{};
    }
    // Sets the exact saved scale, whatever rounding the easing left.
    transform().localScale = fullScale_;
    celebrating_ = false;
}

BOOST_DESCRIBE_STRUCT(RoomUnlock, (platform::Behaviour), (levelsWon, delay, popSeconds, sparkle))
TIDYFOLD_REFLECT_CLASS(RoomUnlock)
