// Frame loop, Instantiate, scene reload and destroy costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/object/behaviour.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/runtime/application.h"
#include "platform/scene/assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

using namespace platform;

namespace {

struct Spinner : Behaviour {
    TIDYFOLD_CLASS(Spinner)

    float angle = 0;
    // Set from the "next" id in the asset file, so each part points at another one and loading or
    // copying the group has references to resolve as well as plain values.
    Ref<Spinner> next;
    void Update() override { angle += 1.0f; }
};
BOOST_DESCRIBE_STRUCT(Spinner, (Behaviour), (angle, next))

std::string BenchAssets() {
    auto dir = std::filesystem::temp_directory_path() / "tidyfold-bench-assets";
    std::filesystem::create_directories(dir / "templates");
    std::filesystem::create_directories(dir / "scenes");
    std::string objects;
    // Part i hangs under part (i - 1) / 3 + 1: parts 2 and 3 under 1, parts 4 to 6 under 2, part
    // 50 under 17. A parent's id is always lower than its child's, so parents come first in the
    // file. The "next" ids form a ring, i % 50 + 1, in which part 50 points back to part 1.
    for (int i = 1; i <= 50; ++i) {
        if (i > 1) objects += ",";
        objects += "{\"id\": " + std::to_string(i) + ", \"name\": \"Part" + std::to_string(i) + "\"" +
                   (i > 1 ? ", \"parent\": " + std::to_string((i - 1) / 3 + 1) : "") +
                   ", \"components\": [{\"type\": \"Spinner\", \"next\": " + std::to_string(i % 50 + 1) + "}]}";
    }
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the folder's path is returned.
    std::ofstream(dir / "templates" / "fifty.json") << "{\"objects\": [" << objects << "]}";
    std::ofstream(dir / "scenes" / "main.json") << "{\"objects\": [" << objects << "]}";
    return dir.string();
}

void BM_FrameOf1000Behaviours(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 1000; ++i) SceneObject::Create("S").AddComponent<Spinner>();
    // An untimed frame first, so that what new behaviours cost only once stays out of the
    // measurement.
    Engine::RunFrame(1.0f / 60);
    for (auto _ : state) Engine::RunFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);  // items/s: behaviour updates per second
    // Rate and invert together give seconds per update; the "n" comes from the printed prefix.
    // 1,000 frames in 5 ms are 1,000,000 updates, shown as 5n.
    state.counters["ns_per_update"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_FrameOf1000Behaviours);

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
    Application::setAssetsPath(BenchAssets());
    Engine::Reset();
    // This reference is used across the resets in the loop, so Assets::Clear has to wait until the
    // loop is over.
    auto& tmpl = *Assets::Load<SceneObject>("templates/fifty.json");
    int n = 0;
    for (auto _ : state) {
        Instantiate(tmpl);
        // At most 20 copies, 1,000 objects, are alive at a time.
        if (++n % 20 == 0) {  // keep the scene small; the reset is not timed
            state.PauseTiming();
            Engine::Reset();
            state.ResumeTiming();
        }
    }
    Engine::Reset();
    Assets::Clear();
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_SceneReload50Objects(benchmark::State& state) {
    Application::setAssetsPath(BenchAssets());
    Engine::Reset();
    SceneManager::LoadSceneNow(0);
    for (auto _ : state) {
        // The load is only requested here and the frame after it carries it out, so the time
        // includes a whole frame of the old scene.
        SceneManager::LoadScene(0);
        Engine::RunFrame(1.0f / 60);
    }
    Engine::Reset();
}
BENCHMARK(BM_SceneReload50Objects)->Unit(benchmark::kMicrosecond);

// A behaviour that hears of its end but takes no part in Update.
struct Mortal : Behaviour {
    // Shared by all instances, so it is set to zero after the setup of each iteration, when
    // earlier objects are already gone.
    static inline int ended = 0;
    void OnDestroy() override { ++ended; }
};

// The benchmark's second argument is cast to this type, so the order must match the values 0, 1, 2
// registered below.
enum class DestroyShape { Roots, SiblingsUnderALiveParent, AParentWithItsChildren };

// The end-of-frame destroy step for `count` objects destroyed in one frame, each with a
// behaviour: the per-object cost (ns_per_object) stays flat as the count grows.
void BM_DestroyObjectsInOneFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto shape = static_cast<DestroyShape>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        SceneObject* parent = shape == DestroyShape::Roots ? nullptr : &SceneObject::Create("Parent");
        std::vector<SceneObject*> doomed;
        doomed.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto& o = SceneObject::Create("Doomed");
            o.AddComponent<Mortal>();
            if (parent) o.transform().SetParent(&parent->transform(), false);
            doomed.push_back(&o);
        }
        Engine::RunFrame(1.0f / 60);  // started, and out of the update step
        Mortal::ended = 0;
        // One call has to take all the children along. The parent carries no Mortal, so the
        // expected number of ends is `count` in every shape.
        if (shape == DestroyShape::AParentWithItsChildren) Destroy(parent);
        else
            for (SceneObject* o : doomed) Destroy(o);
        // The Destroy calls fall in the paused part; only the frame that carries them out is
        // timed.
        state.ResumeTiming();
        Engine::RunFrame(1.0f / 60);
        if (Mortal::ended != count) state.SkipWithError("not every object was destroyed");
    }
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
// Nine runs, each count with each shape; the first list is range(0), the second range(1).
BENCHMARK(BM_DestroyObjectsInOneFrame)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})
    ->ArgNames({"objects", "shape"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Spinner is registered because the asset files name it as a component type; Mortal is only added
// from code.
TIDYFOLD_REFLECT_CLASS(Spinner)
