/*
 * Checks two ways of driving a particle effect: through a ParticleData, which pairs an effect with
 * a life time and can play it in place or as a temporary copy, and through the static helpers
 * SafePlay and SafeStop. The fixture builds a stopped effect with one child, and the tests run
 * engine frames where timed or deferred destruction has to happen. A Ref goes false once its
 * effect is destroyed, which is how they see a copy end. ParticleData logs an error for an absent
 * effect, while the static helpers pass over it silently.
 */
#include "support/engine_test.h"

#include "kestrix/pooling/particle_data.h"
#include "kestrix/pooling/particle_system_extensions.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene.h"

using namespace platform;
using Kestrix::ParticleData;
using Kestrix::ParticleSystemExtensions;

namespace {
constexpr const char* kNotAssigned = "Particle effect has not been assigned";
}

class ParticleHelpersTest : public tidyfold_test::EngineTest {
protected:
    // An effect with a child effect, neither playing.
    ParticleSystem& MakeEffect() {
        auto& root = SceneObject::Create("Effect");
        root.transform().localPosition = {0, 1, 0};
        auto& ps = root.AddComponent<ParticleSystem>();
        auto& child = SceneObject::Create("Glow");
        child.transform().SetParent(&root.transform());
        auto& childPs = child.AddComponent<ParticleSystem>();
        for (ParticleSystem* p : {&ps, &childPs}) {
            // Both objects are already active when their component is added, so a system may have
            // started by now. Each is stopped and emptied on its own, hence false for the
            // children.
            p->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
            // A copy inherits this setting, so it plays only if the code under test starts it.
            p->playOnAwake = false;
            // The burst comes at the moment of playing, so tests can expect 3 particles without
            // running a frame.
            p->burstCount = 3;
            // Longer than the 5 seconds the longest test here runs, so no particle dies of age.
            p->startLifetime = 10;
        }
        return ps;
    }
    // Takes an effect from MakeEffect or a copy of one: child 0 and its particle system are
    // dereferenced unchecked.
    static ParticleSystem& ChildOf(ParticleSystem& ps) {
        return *ps.transform().GetChild(0)->sceneObject().GetComponent<ParticleSystem>();
    }
    void Advance(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::RunFrame(dt);
    }
};

TEST_F(ParticleHelpersTest, PlayPlaysTheEffectAndItsChildrenInPlaceAndMakesNothing) {
    ParticleData data{&MakeEffect(), 2.0f};
    const size_t objects = Scene::Active().objectCount();
    data.Play();
    EXPECT_TRUE(data.effect->isPlaying());
    EXPECT_TRUE(ChildOf(*data.effect).isPlaying());
    // Twenty frames of 0.25 make 5 seconds, well past the life time of 2, so this also shows that
    // Play does not apply the life time to the effect itself.
    Advance(0.25f, 20);
    EXPECT_EQ(Scene::Active().objectCount(), objects);
    EXPECT_TRUE(data.effect);
}

TEST_F(ParticleHelpersTest, AbsentEffectIsReportedAndNothingIsMade) {
    auto& doomed = MakeEffect();
    Ref<ParticleSystem> dead(&doomed);
    Destroy(&doomed.sceneObject());
    // The frame carries out the destruction, so the loop below covers both a reference never set
    // and one whose effect is gone.
    Advance(0.25f);
    for (const Ref<ParticleSystem>& effect : {Ref<ParticleSystem>(), dead}) {
        ParticleData data{effect, 1.0f};
        const size_t objects = Scene::Active().objectCount();
        LogCapture log;
        data.Play();
        EXPECT_EQ(data.CreateAndPlay({1, 2, 3}, Quat::Identity()), nullptr);
        EXPECT_EQ(data.CreateAndPlay(), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, kNotAssigned), 3);
        // Three calls and three lines in total: each call logs its error once and nothing else.
        EXPECT_EQ(log.Lines().size(), 3u);
        EXPECT_EQ(Scene::Active().objectCount(), objects);
    }
}

TEST_F(ParticleHelpersTest, CreateAndPlayPlacesAPlayingCopyThatLivesForLifeTime) {
    ParticleData data{&MakeEffect(), 0.5f};
    auto& holder = SceneObject::Create("Holder");
    holder.transform().localPosition = {10, 0, 0};

    Ref<ParticleSystem> first = data.CreateAndPlay({1, 2, 3}, Quat::Identity(), &holder.transform());
    ASSERT_TRUE(first);
    EXPECT_NE(first.get(), data.effect.get());
    EXPECT_EQ(first->transform().parent(), &holder.transform());
    // The position is a world value: under a holder at x = 10 the copy's local x must come out as
    // -9.
    EXPECT_EQ(first->transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(ChildOf(*first).particleCount(), 3);  // played with its children
    EXPECT_FALSE(data.effect->isPlaying());         // the template is left alone

    Advance(0.25f);
    Ref<ParticleSystem> second = data.CreateAndPlay(&holder.transform());  // at 0.25
    ASSERT_TRUE(second);
    EXPECT_EQ(second->transform().localPosition, Vec3(0, 1, 0));  // the effect's local pose
    EXPECT_EQ(second->transform().position(), Vec3(10, 1, 0));
    Advance(0.25f);  // 0.5: the first is due and goes at the end of this frame
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    Advance(0.25f);  // 0.75: the second, a half second after its own creation
    EXPECT_FALSE(second);
    EXPECT_TRUE(data.effect);
}

// The position and rotation given are world values, also under a turned parent.
TEST_F(ParticleHelpersTest, CreateAndPlayPlacesTheCopyAtTheWorldRotationGiven) {
    ParticleData data{&MakeEffect(), 1.0f};
    auto& holder = SceneObject::Create("Holder");
    holder.transform().localPosition = {10, 0, 0};
    holder.transform().localRotation = Quat::Euler(0, 0, 30);
    const Quat turned = Quat::Euler(0, 90, 45);
    // The cast gives both list elements the same pointer type, without which the list's type could
    // not be deduced.
    for (Transform* parent : {static_cast<Transform*>(nullptr), &holder.transform()}) {
        SCOPED_TRACE(parent ? "under a turned parent" : "at the root");
        Ref<ParticleSystem> copy = data.CreateAndPlay({1, 2, 3}, turned, parent);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->transform().parent(), parent);
        const Vec3 at = copy->transform().position();
        // Converting into the turned parent's space and back rounds, so the values are compared
        // with a tolerance.
        EXPECT_NEAR(at.x, 1, 1e-5f);
        EXPECT_NEAR(at.y, 2, 1e-5f);
        EXPECT_NEAR(at.z, 3, 1e-5f);
        // Same rotation: it turns the axes the same way.
        for (Vec3 axis : {Vec3::Forward(), Vec3::Up()}) {
            // A quaternion and its negative are the same rotation, so the effect on two axes is
            // compared rather than the components.
            const Vec3 got = copy->transform().rotation() * axis, want = turned * axis;
            EXPECT_NEAR(got.x, want.x, 1e-5f);
            EXPECT_NEAR(got.y, want.y, 1e-5f);
            EXPECT_NEAR(got.z, want.z, 1e-5f);
        }
    }
}

TEST_F(ParticleHelpersTest, CreateAndPlayWithLifeTimeZeroIsGoneAtTheEndOfTheFrame) {
    ParticleData data{&MakeEffect(), 0.0f};
    Ref<ParticleSystem> copy = data.CreateAndPlay();
    // Even with no life time the caller gets a live, usable copy until a frame is run.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    Advance(0.25f);
    EXPECT_FALSE(copy);
}

TEST_F(ParticleHelpersTest, SafePlayAndSafeStop) {
    ParticleSystem& effect = MakeEffect();
    ParticleSystem& child = ChildOf(effect);
    ParticleSystemExtensions::SafePlay(&effect, false);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    ParticleSystemExtensions::SafePlay(&effect);
    EXPECT_TRUE(child.isPlaying());
    Advance(0.25f);

    // By default it stops the effect and its children and clears their particles.
    ParticleSystemExtensions::SafeStop(&effect);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    EXPECT_EQ(effect.particleCount() + child.particleCount(), 0);

    ParticleSystemExtensions::SafePlay(&effect);
    ParticleSystemExtensions::SafeStop(&effect, false, ParticleSystemStopBehavior::StopEmitting);
    // These are the burst of the SafePlay just above: StopEmitting keeps living particles, and
    // passing false leaves the child playing.
    EXPECT_EQ(effect.particleCount(), 3);
    EXPECT_TRUE(child.isPlaying());

    Ref<ParticleSystem> dead(&effect);
    Destroy(&effect.sceneObject());
    Advance(0.25f);
    LogCapture log;
    ParticleSystemExtensions::SafePlay(dead);
    ParticleSystemExtensions::SafeStop(dead);
    ParticleSystemExtensions::SafePlay(nullptr);
    ParticleSystemExtensions::SafeStop(nullptr, true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_TRUE(log.Lines().empty());
}
