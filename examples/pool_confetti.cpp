// A cannon fires pooled bullets at a wall, headless, for two seconds of game time.
//
// Bullets come from the PoolingManager: a pool of 4 (at most 6) that releases each bullet on its
// own one second after it went out. A bullet that reaches the wall is given back at once and
// leaves a short-lived confetti burst (ParticleData.CreateAndPlay); its queued release later
// finds it idle and leaves it alone - unless the bullet went out again meanwhile: a queued release
// is never withdrawn, so it then ends that later flight early. Every hand-out and give-back is
// printed.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "kestrix/pooling/particle_data.h"
#include "kestrix/pooling/pooling_manager.h"
#include "platform/engine/engine.h"
#include "platform/object/behaviour.h"
#include "platform/object/reflect.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"

using namespace platform;
using Kestrix::PoolableObject;
using Kestrix::PoolingManager;

// Flies straight ahead.
struct BulletFlight : Behaviour {
    TIDYFOLD_CLASS(BulletFlight)

    float speed = 12;
    void Update() override { transform().Translate(transform().forward() * speed * Time::deltaTime()); }
};
BOOST_DESCRIBE_STRUCT(BulletFlight, (Behaviour), (speed))
TIDYFOLD_REFLECT_CLASS(BulletFlight)

// Fires a bullet every `interval` seconds and turns bullets that reach the wall into confetti.
struct Cannon : Behaviour {
    static constexpr float kAutoRelease = 1.0f;

    Ref<SceneObject> bulletTemplate;
    Kestrix::ParticleData confetti;
    float interval = 0.25f;
    float wallZ = 8;

    int fired = 0, hits = 0, autoReleased = 0;
    std::vector<Ref<ParticleSystem>> bursts;

    void Start() override { PoolingManager::Instance().CreatePool(bulletTemplate, 4, 6, false, kAutoRelease); }

    void Update() override {
        if (Time::time() >= nextShot_) {
            nextShot_ += interval;
            Fire();
        }
        // Copy: a release changes the list.
        auto flying = flying_;
        for (auto& bullet : flying) {
            if (!(bullet->transform().position().z >= wallZ)) continue;
            const Vec3 at = bullet->transform().position();
            std::printf("  %5.2fs  bullet %d hits the wall at x=%.2f: confetti\n", Time::time(),
                        bullet->sceneObject->GetInstanceID(), at.x);
            PoolingManager::Instance().ReleaseObject(bullet);
            ++hits;
            bursts.push_back(confetti.CreateAndPlay(at, Quat::Euler(-90, 0, 0)));
        }
    }

private:
    void Fire() {
        const float spread = Random::Range(-1.0f, 1.0f);
        auto bullet = PoolingManager::Instance().GetObject(bulletTemplate, {spread, 1, 0}, Quat::Identity());
        if (!bullet) return;
        ++fired;
        const float speed = Random::Range(5.0f, 12.0f);
        bullet->sceneObject->GetComponent<BulletFlight>()->speed = speed;
        std::printf("  %5.2fs  bullet %d out at %.1f units/s\n", Time::time(), bullet->sceneObject->GetInstanceID(), speed);
        outAt_[bullet.get()] = Time::time();
        if (watched_.insert(bullet.get()).second) Watch(bullet);
        if (std::find(flying_.begin(), flying_.end(), bullet) == flying_.end()) flying_.push_back(bullet);
    }

    void Watch(const std::shared_ptr<PoolableObject>& bullet) {
        PoolableObject* raw = bullet.get();
        const int id = bullet->sceneObject->GetInstanceID();
        bullet->OnReleasedEvent.AddListener([this, raw, id] {
            const bool hit = raw->transform().position().z >= wallZ;
            if (!hit) ++autoReleased;
            const bool early = Time::time() - outAt_[raw] < kAutoRelease;
            std::printf("  %5.2fs  bullet %d back in the pool%s\n", Time::time(), id,
                        hit     ? ""
                        : early ? " (the queued release of an earlier flight)"
                                : " (its queued release)");
            std::erase_if(flying_, [raw](const auto& b) { return b.get() == raw; });
        });
    }

    float nextShot_ = 0;
    std::vector<std::shared_ptr<PoolableObject>> flying_;
    std::set<PoolableObject*> watched_;
    std::map<PoolableObject*, float> outAt_;
};

int main() {
    Random::InitState(7);
    Engine::Reset();

    // The bullet template: a body with a trail effect, kept inactive in the scene.
    auto& bullet = SceneObject::Create("Bullet");
    bullet.SetActive(false);
    bullet.AddComponent<BulletFlight>();
    auto& trail = SceneObject::Create("Trail");
    trail.transform().SetParent(&bullet.transform());
    auto& trailEffect = trail.AddComponent<ParticleSystem>();
    trailEffect.rateOverTime = 30;
    trailEffect.startLifetime = 0.2f;
    trailEffect.startSpeed = 0.5f;

    // The confetti burst: 40 falling particles, once, from copies of an idle effect.
    auto& confetti = SceneObject::Create("Confetti");
    confetti.SetActive(false);
    auto& burst = confetti.AddComponent<ParticleSystem>();
    burst.playOnAwake = false;
    burst.looping = false;
    burst.duration = 0.1f;
    burst.rateOverTime = 0;
    burst.burstCount = 40;
    burst.startLifetime = 0.6f;
    burst.startSpeed = 4;
    burst.spreadAngle = 60;
    burst.gravityModifier = 1;
    burst.startColor = Color::Yellow();
    confetti.SetActive(true);

    auto& cannon = SceneObject::Create("Cannon").AddComponent<Cannon>();
    cannon.bulletTemplate = &bullet;
    cannon.confetti = {&burst, 0.5f};

    std::printf("Firing for 2 seconds at 60 frames per second:\n");
    int mostParticles = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Engine::RunFrame(1.0f / 60);
        int alive = 0;
        for (ParticleSystem* ps : ParticleSystem::ActiveSystems()) alive += ps->particleCount();
        mostParticles = std::max(mostParticles, alive);
    }

    auto& manager = PoolingManager::Instance();
    const Kestrix::ObjectPool& pool = *manager.FindPool(PoolingManager::PoolIdOf(bullet));
    std::printf(
        "\nFired %d bullets from a pool of %d objects (at most %d): %d hit the wall, %d came back by a queued release.\n",
        cannon.fired, pool.CurrentSize(), pool.MaxSize(), cannon.hits, cannon.autoReleased);
    std::printf("In use now: %d, idle: %d, releases still queued: %zu.\n", pool.InUseCount(), pool.AvailableCount(),
                manager.QueuedReleases().size());
    const auto burstsAlive = std::count_if(cannon.bursts.begin(), cannon.bursts.end(), [](auto& b) { return bool(b); });
    std::printf("Most particles alive in one frame: %d; confetti bursts made: %zu, still alive: %td.\n", mostParticles,
                cannon.bursts.size(), burstsAlive);
    Engine::Reset();
    return 0;
}
