/*
 * Pins down how the engine's ParticleSystem behaves over time: emission, ageing, looping,
 * stopping, copying and hiding. Tests configure a system on an inactive object, activate it, and
 * then step the engine by frame lengths that are exact in binary, so that particle counts can be
 * worked out by hand. Playing, emitting and being alive are separate states, and several tests
 * check the moments when they differ.
 */
#include "support/engine_test.h"

#include "platform/object/transform.h"
#include "platform/render/particle_system.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"

using namespace platform;

class ParticleSystemTest : public tidyfold_test::EngineTest {
protected:
    // The object comes back inactive. Set the fields first and activate it afterwards, as
    // activation is what starts a system with playOnAwake and fires its burst.
    ParticleSystem& MakeSystem(const std::string& name = "Sparks") {
        auto& so = SceneObject::Create(name);
        so.SetActive(false);  // set up before it plays on awake
        auto& ps = so.AddComponent<ParticleSystem>();
        // Without spread the particles fly straight along the forward axis, so their positions can
        // be predicted.
        ps.spreadAngle = 0;
        return ps;
    }
    void Advance(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::RunFrame(dt);
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateForItsDurationThenFinishesWhenTheLastParticleDies) {
    ParticleSystem& ps = MakeSystem();
    ps.looping = false;
    ps.duration = 1;
    ps.rateOverTime = 8;
    ps.startLifetime = 0.5f;
    ps.burstCount = 3;
    ps.sceneObject().SetActive(true);  // plays on awake, with its burst
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 3);

    Advance(0.25f);  // the burst ages, two more come
    // A rate of 8 over 0.25 seconds adds 2 to the burst of 3.
    EXPECT_EQ(ps.particleCount(), 5);
    Advance(0.25f);  // the burst dies at 0.5
    // 5 less the 3 of the burst, plus 2 new ones.
    EXPECT_EQ(ps.particleCount(), 4);
    Advance(0.25f, 2);  // at 1.0 the cycle is over: no more emission
    EXPECT_FALSE(ps.isEmitting());
    // A system that ran out its duration still counts as playing while particles live; the 4 left
    // came in the last two frames and die in the next two.
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 4);
    Advance(0.25f, 2);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesCarrySpeedSizeColourAndFallWithGravity) {
    ParticleSystem& ps = MakeSystem();
    ps.playOnAwake = false;
    ps.startSpeed = 2;
    ps.startSize = 0.5f;
    ps.startColor = Color::Red();
    ps.gravityModifier = 1;
    ps.rateOverTime = 0;
    ps.transform().SetPosition({1, 0, 0});
    ps.transform().SetRotation(Quat::Euler(0, 90, 0));  // forward becomes +x
    ps.sceneObject().SetActive(true);
    EXPECT_FALSE(ps.isPlaying());
    // Emit works on a system that is not playing, and its particle still ages and moves.
    ps.Emit(1);
    Advance(0.5f);
    ASSERT_EQ(ps.particleCount(), 1);
    const Particle& p = ps.particles()[0];
    // Starts at x = 1 and flies at speed 2 for 0.5 seconds: 1 + 2 * 0.5 = 2.
    EXPECT_NEAR(p.position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
    // Only the direction of the fall is checked, as its exact size depends on how a step is
    // integrated.
    EXPECT_LT(p.position.y, 0.0f);
    EXPECT_EQ(p.size, 0.5f);
    EXPECT_EQ(p.color, Color::Red());
    EXPECT_EQ(p.age, 0.5f);
}

TEST_F(ParticleSystemTest, LoopingRestartsItsCycleWithABurstAndMaxParticlesCaps) {
    ParticleSystem& ps = MakeSystem();
    ps.duration = 0.5f;
    ps.rateOverTime = 0;
    ps.burstCount = 4;
    ps.maxParticles = 10;
    // Nothing dies during the test, so the count only grows by bursts.
    ps.startLifetime = 100;
    ps.sceneObject().SetActive(true);
    Advance(0.25f, 2);
    // One burst of 4 on activation and another when the 0.5 second cycle restarts.
    EXPECT_EQ(ps.particleCount(), 8);
    Advance(0.25f, 4);
    // Two more cycles would bring 16 particles, but maxParticles holds the count at 10.
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(ParticleSystemTest, StopWithAndWithoutChildrenAndBothStopBehaviours) {
    ParticleSystem& parent = MakeSystem("Parent");
    ParticleSystem& child = MakeSystem("Child");
    for (ParticleSystem* ps : {&parent, &child}) {
        ps->playOnAwake = false;
        ps->startLifetime = 1;
        ps->rateOverTime = 4;
    }
    child.transform().SetParent(&parent.transform());
    // The child becomes active in the hierarchy only once its parent is activated on the next
    // line.
    child.sceneObject().SetActive(true);
    parent.sceneObject().SetActive(true);

    parent.Play(false);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    parent.Play();  // with children; the playing parent goes on unchanged
    EXPECT_TRUE(child.isPlaying());
    Advance(0.5f);
    // A rate of 4 over 0.5 seconds gives 2 in each system.
    EXPECT_EQ(parent.particleCount(), 2);
    EXPECT_EQ(child.particleCount(), 2);

    // StopEmitting (the engine's default): living particles run out.
    parent.Stop(false);
    // An explicit Stop ends playing at once, although 2 particles are still alive; IsAlive tells
    // about those.
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    Advance(0.25f);
    EXPECT_EQ(parent.particleCount(), 2);
    EXPECT_TRUE(parent.IsAlive(false));
    Advance(0.75f);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive(true));  // the child still plays

    // StopEmittingAndClear with children: everything is gone at once.
    parent.Play();
    Advance(0.5f);
    parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());
    Advance(0.5f);
    // At a rate of 4 a child still emitting would have made 2 more by now.
    EXPECT_EQ(child.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ACopyTakesTheSettingsButNotThePlayState) {
    ParticleSystem& ps = MakeSystem();
    ps.playOnAwake = false;
    ps.startSpeed = 7;
    ps.burstCount = 2;
    ps.sceneObject().SetActive(true);
    ps.Play();
    ParticleSystem& copy = Instantiate(ps);
    EXPECT_EQ(copy.startSpeed, 7);
    EXPECT_EQ(copy.burstCount, 2);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.particleCount(), 0);
    // The list holds both systems although the copy is not playing: what counts is being active,
    // not playing.
    EXPECT_EQ(ParticleSystem::ActiveSystems().size(), 2u);
}

TEST_F(ParticleSystemTest, HidingClearsAndShowingReplaysOnAwake) {
    ParticleSystem& ps = MakeSystem();
    ps.burstCount = 5;
    ps.sceneObject().SetActive(true);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.sceneObject().SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ParticleSystem::ActiveSystems().empty());
    ps.sceneObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5);
    Destroy(&ps.sceneObject());
    // The destroyed system has left the list once this frame has run.
    Advance(0.25f);
    EXPECT_TRUE(ParticleSystem::ActiveSystems().empty());
}
