// Pooled objects against fresh copies: a hand-out plus give-back through the PoolingManager, and
// an Instantiate plus Destroy of the same template. Each side runs in batches of 64 followed by
// one frame (the frame carries out the destroys); BM_PoolingSpeedup times both sides in the same
// run and reports instantiate time / pooling time as "speedup". The hand-out leaves the object
// under the manager (GetObject without a parent), so the give-back does not re-parent it. The
// argument is the template's number of parts: 1 (a bullet and its trail) or 8 (a confetti burst).
#include <benchmark/benchmark.h>

#include <chrono>

#include "kestrix/pooling/pooling_manager.h"
#include "platform/engine/engine.h"
#include "platform/object/behaviour.h"
#include "platform/object/reflect.h"
#include "platform/render/particle_system.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"

using namespace platform;

namespace {

struct BulletMotion : Behaviour {
    TIDYFOLD_CLASS(BulletMotion)

    float speed = 20;
    Ref<Transform> trail;
    void Update() override { transform().Translate(transform().forward() * speed * 0.001f); }
};
BOOST_DESCRIBE_STRUCT(BulletMotion, (Behaviour), (speed, trail))

constexpr int kBatch = 64;
constexpr float kFrame = 1.0f / 60;

// A root with a behaviour and `parts` children, each carrying a particle effect: 1 is a bullet
// with its trail, 8 a confetti burst.
SceneObject& MakeTemplate(int parts) {
    auto& root = SceneObject::Create("Bullet");
    auto& motion = root.AddComponent<BulletMotion>();
    for (int i = 0; i < parts; ++i) {
        auto& part = SceneObject::Create("Part");
        part.transform().SetParent(&root.transform());
        part.transform().localPosition = {0, 0, -0.5f * static_cast<float>(i + 1)};
        part.AddComponent<ParticleSystem>().playOnAwake = false;
        motion.trail = &part.transform();
    }
    return root;
}

void PoolBatch(Kestrix::PoolingManager& manager, SceneObject& bullet) {
    for (int i = 0; i < kBatch; ++i) {
        auto obj = manager.GetObject(&bullet, {0, 1, static_cast<float>(i)}, Quat::Identity());
        benchmark::DoNotOptimize(obj.get());
        manager.ReleaseObject(obj);
    }
    Engine::RunFrame(kFrame);
}

void InstantiateBatch(SceneObject& bullet) {
    for (int i = 0; i < kBatch; ++i) {
        SceneObject& copy = Instantiate(bullet, {0, 1, static_cast<float>(i)}, Quat::Identity());
        benchmark::DoNotOptimize(&copy);
        Destroy(&copy);
    }
    Engine::RunFrame(kFrame);
}

void BM_PoolHandOutAndGiveBack(benchmark::State& state) {
    Engine::Reset();
    SceneObject& bullet = MakeTemplate(static_cast<int>(state.range(0)));
    auto& manager = Kestrix::PoolingManager::Instance();
    PoolBatch(manager, bullet);  // the pool is made outside the timed loop
    for (auto _ : state) PoolBatch(manager, bullet);
    state.SetItemsProcessed(state.iterations() * kBatch);
    Engine::Reset();
}
BENCHMARK(BM_PoolHandOutAndGiveBack)->ArgName("parts")->Arg(1)->Arg(8);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    Engine::Reset();
    SceneObject& bullet = MakeTemplate(static_cast<int>(state.range(0)));
    Kestrix::PoolingManager::Instance();  // the same scene as the pooled side
    for (auto _ : state) InstantiateBatch(bullet);
    state.SetItemsProcessed(state.iterations() * kBatch);
    Engine::Reset();
}
BENCHMARK(BM_InstantiateAndDestroy)->ArgName("parts")->Arg(1)->Arg(8);

void BM_PoolingSpeedup(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Engine::Reset();
    SceneObject& bullet = MakeTemplate(static_cast<int>(state.range(0)));
    auto& manager = Kestrix::PoolingManager::Instance();
    PoolBatch(manager, bullet);
    Clock::duration pooled{}, instantiated{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        PoolBatch(manager, bullet);
        auto t1 = Clock::now();
        InstantiateBatch(bullet);
        auto t2 = Clock::now();
        pooled += t1 - t0;
        instantiated += t2 - t1;
    }
    const double ops = static_cast<double>(state.iterations()) * kBatch;
    state.counters["pool_ns"] = std::chrono::duration<double, std::nano>(pooled).count() / ops;
    state.counters["instantiate_ns"] = std::chrono::duration<double, std::nano>(instantiated).count() / ops;
    state.counters["speedup"] =
        std::chrono::duration<double>(instantiated).count() / std::chrono::duration<double>(pooled).count();
    Engine::Reset();
}
BENCHMARK(BM_PoolingSpeedup)->ArgName("parts")->Arg(1)->Arg(8);

}  // namespace

TIDYFOLD_REFLECT_CLASS(BulletMotion)
