// Frame loop, Instantiate and scene reload costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/object/behaviour.h"
#include "platform/object/reflect.h"
#include "platform/runtime/application.h"
#include "platform/scene/assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

using namespace platform;

namespace {

// Update is a single addition, so the frame benchmark measures mainly the engine's loop. next
// stays unset there; the JSON below gives it a value, so that loading has references between
// objects to resolve.
struct Spinner : Behaviour {
    TIDYFOLD_CLASS(Spinner)

    float angle = 0;
    Ref<Spinner> next;
    void Update() override { angle += 1.0f; }
};
BOOST_DESCRIBE_STRUCT(Spinner, (Behaviour), (angle, next))

std::string BenchAssets() {
    auto dir = std::filesystem::temp_directory_path() / "tidyfold-bench-assets";
    std::filesystem::create_directories(dir / "templates");
    std::filesystem::create_directories(dir / "scenes");
    std::string objects;
    for (int i = 1; i <= 50; ++i) {
        if (i > 1) objects += ",";
        // Object i hangs under (i - 1) / 3 + 1, so 2 goes under 1 and 50 under 17: a parent's id
        // is below its child's. next names i % 50 + 1, a ring that closes from 50 back to 1.
        objects += "{\"id\": " + std::to_string(i) + ", \"name\": \"Part" + std::to_string(i) + "\"" +
                   (i > 1 ? ", \"parent\": " + std::to_string((i - 1) / 3 + 1) : "") +
                   ", \"components\": [{\"type\": \"Spinner\", \"next\": " + std::to_string(i % 50 + 1) + "}]}";
    }
    // Each temporary stream closes at the end of its statement, so the files are written out
    // before the path is returned.
    std::ofstream(dir / "templates" / "fifty.json") << "{\"objects\": [" << objects << "]}";
    std::ofstream(dir / "scenes" / "main.json") << "{\"objects\": [" << objects << "]}";
    return dir.string();
}

void BM_FrameOf1000Behaviours(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 1000; ++i) SceneObject::Create("S").AddComponent<Spinner>();
    // One untimed frame, so that work done only on the objects' first frame stays out of the
    // measure.
    Engine::RunFrame(1.0f / 60);
    for (auto _ : state) Engine::RunFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);  // items/s: behaviour updates per second
    // The inverted rate is elapsed seconds divided by updates: 2 iterations in 20 microseconds
    // give 10 ns.
    state.counters["ns_per_update"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_FrameOf1000Behaviours);

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
    Application::setAssetsPath(BenchAssets());
    Engine::Reset();
    // tmpl is used again after each Engine::Reset, so Assets::Clear waits until the loop is over.
    auto& tmpl = *Assets::Load<SceneObject>("templates/fifty.json");
    int n = 0;
    for (auto _ : state) {
        Instantiate(tmpl);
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
        // LoadScene only asks for the load and RunFrame carries it out, so an iteration times one
        // frame plus the reload.
        SceneManager::LoadScene(0);
        Engine::RunFrame(1.0f / 60);
    }
    Engine::Reset();
}
BENCHMARK(BM_SceneReload50Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

TIDYFOLD_REFLECT_CLASS(Spinner)
