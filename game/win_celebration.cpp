/*
 * Runs the won panel's entrance off one elapsed time. Awake saves the background's alpha and
 * creates the confetti pool; OnEnable then sets the title, poses the panel at time zero, fires the
 * first burst and starts IntroRoutine, which poses again each frame and adds the remaining bursts.
 * ScaleAt and DimAt derive their values from the seconds passed in, so no animation progress is
 * stored between frames.
 */
#include "game/win_celebration.h"

#include <algorithm>

#include "game/game_manager.h"
#include "kestrix/math/easing.h"
#include "kestrix/pooling/particle_system_extensions.h"
#include "kestrix/pooling/pooling_manager.h"
#include "platform/object/reflect.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"

using Kestrix::Easing;

namespace {

// Copies made at the first win (one burst per origin), and the most the pool keeps.
constexpr int kPooledBursts = 4;
constexpr int kMostBursts = 16;

}  // namespace

void WinCelebration::Awake() {
    // Has to be read before the first Pose, which overwrites this alpha; read after it, the base
    // would be zero and the background would stay clear.
    if (dim) dimAlpha_ = dim->color.a;
    if (confetti.effect)
        Kestrix::PoolingManager::Instance().CreatePool(platform::Ref<platform::SceneObject>(&confetti.effect->sceneObject()),
                                                       kPooledBursts, kMostBursts, false);
}

void WinCelebration::OnEnable() {
    const GameManager* manager = platform::FindObjectOfType<GameManager>();
    const int64_t level = manager ? manager->playedLevel() : 1;
    const bool group = EndsGroup(level);
    if (title && !lines.empty()) title->text = LineFor(level);
    Pose(0);
    BurstConfetti();
    StartRoutine(kIntroRoutine, IntroRoutine(group ? std::max(groupBursts, 1) : 1));
}

bool WinCelebration::EndsGroup(int64_t level) const { return groupEvery > 0 && level > 0 && level % groupEvery == 0; }

std::string WinCelebration::LineFor(int64_t level) const {
    if (EndsGroup(level) && !groupLine.empty()) return groupLine;
    if (lines.empty()) return {};
    // Kept signed so the remainder stays right for level 0: with three lines, -1 % 3 is -1, and
    // adding 3 gives index 2. Level 5 gives 4 % 3, index 1.
    const auto count = static_cast<int64_t>(lines.size());
    return lines[static_cast<size_t>((((level - 1) % count) + count) % count)];
}

float WinCelebration::ScaleAt(float seconds) const {
    if (seconds < landingDelay) return 0;
    // With the default times, 0.475 seconds gives (0.475 - 0.3) / 0.35 = 0.5. A popSeconds of zero
    // skips the division and goes to full size as soon as landingDelay is over.
    const float p = popSeconds > 0 ? std::min((seconds - landingDelay) / popSeconds, 1.0f) : 1.0f;
    return startScale + (1.0f - startScale) * Easing::Interpolate(p, Easing::EaseType::BackEaseOut);
}

float WinCelebration::DimAt(float seconds) const {
    if (seconds < landingDelay) return 0;
    const float p = popSeconds > 0 ? std::min((seconds - landingDelay) / popSeconds, 1.0f) : 1.0f;
    return Easing::Interpolate(p, Easing::EaseType::SineEaseOut);
}

void WinCelebration::Pose(float seconds) {
    const float scale = ScaleAt(seconds);
    if (content) content->transform().localScale = {scale, scale, 1};
    if (dim) dim->color.a = dimAlpha_ * DimAt(seconds);
}

platform::Routine WinCelebration::IntroRoutine(int bursts) {
    const float start = platform::Time::time();
    int burst = 1;  // the first went off with the panel
    for (;;) {
        const float elapsed = platform::Time::time() - start;
        Pose(elapsed);
        // Burst n, counted from 0, waits n times groupBurstSeconds: with the defaults, a group's
        // three go off at 0, 0.4 and 0.8 seconds. One pass fires at most one, so after a long
        // frame overdue bursts spread over the next frames.
        if (burst < bursts && elapsed >= groupBurstSeconds * static_cast<float>(burst)) {
            BurstConfetti();
            ++burst;
        }
        if (elapsed >= landingDelay + popSeconds && burst >= bursts) co_return;
        co_await platform::NextFrame{};
    }
}

void WinCelebration::BurstConfetti() {
    if (!confetti.effect) return;
    auto& pools = Kestrix::PoolingManager::Instance();
    const platform::Ref<platform::SceneObject> burst(&confetti.effect->sceneObject());
    const platform::Quat rotation = confetti.effect->transform().rotation();
    for (const auto& origin : confettiOrigins) {
        if (!origin) continue;
        auto copy = pools.GetObject(burst, origin->position(), rotation, nullptr);
        if (!copy) continue;
        Kestrix::ParticleSystemExtensions::SafePlay(
            platform::Ref<platform::ParticleSystem>(copy->sceneObject->GetComponent<platform::ParticleSystem>()));
        pools.QueueObjectRelease(copy, confetti.lifeTime);
    }
}

BOOST_DESCRIBE_STRUCT(WinCelebration, (platform::Behaviour),
                      (content, dim, landingDelay, popSeconds, startScale, confetti, confettiOrigins, title, lines,
                       groupLine, groupEvery, groupBursts, groupBurstSeconds))
TIDYFOLD_REFLECT_CLASS(WinCelebration)
