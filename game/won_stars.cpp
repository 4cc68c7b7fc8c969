/*
 * Settles the star count when enabled, records it for the played level, then lets CountRoutine
 * pose the fills each frame and play one sound per earned star. Pose and the sounds work out a
 * star's start from the same firstDelay and interval, so both stay in step.
 */
#include "game/won_stars.h"

#include <algorithm>

#include "game/game_manager.h"
#include "game/level_stars.h"
#include "game/play_tally.h"
#include "game/sound/game_sound_bank.h"
#include "kestrix/math/easing.h"
#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"

using Kestrix::Easing;

void WonStars::OnEnable() {
    const PlayTally* tally = platform::FindObjectOfType<PlayTally>();
    // Without a tally, the zero slips of a default PlaySlips earn three stars.
    earned_ = tally ? tally->stars() : StarRule::StarsFor({});
    if (const GameManager* manager = platform::FindObjectOfType<GameManager>())
        LevelStars::Record(manager->playedLevel(), earned_);
    // Comes after earned_ is set, since ScaleAt reads it.
    Pose(0);
    StartRoutine(kCountRoutine, CountRoutine());
}

float WonStars::ScaleAt(int index, float seconds) const {
    if (index < 0 || index >= earned_) return 0;
    const float start = firstDelay + interval * static_cast<float>(index);
    if (seconds < start) return 0;
    const float p = popSeconds > 0 ? std::min((seconds - start) / popSeconds, 1.0f) : 1.0f;
    return Easing::Interpolate(p, Easing::EaseType::BackEaseOut);
}

void WonStars::Pose(float seconds) {
    for (size_t i = 0; i < fills.size(); ++i)
        if (platform::Image* fill = fills[i].get()) {
            const float scale = ScaleAt(static_cast<int>(i), seconds);
            fill->transform().localScale = {scale, scale, 1};
        }
}

platform::Routine WonStars::CountRoutine() {
    const float start = platform::Time::time();
    int sounded = 0;
    float pitch = 1;
    for (;;) {
        const float elapsed = platform::Time::time() - start;
        Pose(elapsed);
        // A loop, so that a long frame still sounds each star that came due in it. With the
        // default step the pitches are 1, 1.26 and about 1.59.
        while (sounded < earned_ && elapsed >= firstDelay + interval * static_cast<float>(sounded)) {
            platform::Audio::Play(GameSoundBank::kStar, 1, pitch);
            pitch *= pitchStep;
            ++sounded;
        }
        // Three stars with the defaults end at 0.7 + 0.64 + 0.3 = 1.64 seconds.
        if (elapsed >= firstDelay + interval * static_cast<float>(std::max(earned_ - 1, 0)) + popSeconds) co_return;
        co_await platform::NextFrame{};
    }
}

BOOST_DESCRIBE_STRUCT(WonStars, (platform::Behaviour), (fills, firstDelay, interval, popSeconds, pitchStep))
TIDYFOLD_REFLECT_CLASS(WonStars)
