// The renderer on the machine's GL (Mesa's llvmpipe where there is no GPU), off screen: a drawn
// frame of the first scene as the game opens (as the window draws it, keeping the scene's
// picture, and drawn whole), and of the first level while a fold part moves, at 540 x 1170 and
// 1080 x 2340 (the window's way, without multisampling), with counters: the draw calls issued
// in a frame, the calls a whole picture of the scene and of its room take, the share of the
// scene drawn again, the triangles, and the CPU time of all the process' threads per frame.
// Skips when no GL context can be made.
//   build/default/bench_render            (under xvfb-run -a, or with Mesa's surfaceless EGL)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <climits>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "bench/shipped_game.h"
#include "game/desk.h"
#include "game/foldable.h"
#include "game/game_manager.h"
#include "game/item.h"
#include "platform/backend/desktop/offscreen_session.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/redraw.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"

using namespace platform;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The shipped game in a data folder of its own, drawn off screen at width x height.
std::unique_ptr<desktop::OffscreenSession> OpenGame(benchmark::State& state) {
    bench::UseShippedGame("tidyfold-bench-render");
    Engine::Reset();
    Assets::Clear();
    std::string why;
    auto session = desktop::OffscreenSession::Open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &why,
                                                   /*samples=*/0);
    if (!session) {
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    SceneManager::LoadSceneNow(0);
    return session;
}

// CPU time of the whole process (the GL's threads too) so far, in ms: on a shared machine the
// work a frame costs, which the wall-clock time shows only as far as the other loads allow.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void Report(benchmark::State& state, desktop::OffscreenSession& session, double cpuMsBefore, double drawnShares) {
    state.counters["scene_drawn_share"] = drawnShares / static_cast<double>(state.iterations());
    state.counters["cpu_ms_all_threads"] = (ProcessCpuMs() - cpuMsBefore) / static_cast<double>(state.iterations());
    const auto& frame = session.renderer().lastFrame();
    state.counters["draw_calls"] = frame.drawCalls;
    state.counters["scene_calls_whole"] = frame.sceneItems;
    state.counters["room_calls"] = frame.roomItems;
    state.counters["triangles"] = frame.triangles;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Times frames of an open session (`beforeFrame` runs before each, as the bot's input does),
// each waited for, and reports them; then closes the game.
template <typename BeforeFrame>
void TimeFrames(benchmark::State& state, std::unique_ptr<desktop::OffscreenSession> session, BeforeFrame beforeFrame) {
    session->Finish();
    const double cpuMs = ProcessCpuMs();
    double drawnShares = 0;
    for (auto _ : state) {
        beforeFrame();
        session->RunFrame(kStep);
        session->Finish();
        drawnShares += session->renderer().lastFrame().sceneDrawnShare;
    }
    Report(state, *session, cpuMs, drawnShares);
    session.reset();
    bench::CloseGame();
}

// The first scene as the game opens (the start screen), each frame drawn and waited for.
void BM_FirstScene(benchmark::State& state) {
    auto session = OpenGame(state);
    if (!session) return;
    for (int i = 0; i < 30; ++i) session->RunFrame(kStep);  // shaders, meshes, textures, the shadow map
    TimeFrames(state, std::move(session), [] {});
}

// The same, each frame's picture drawn whole as if it had not been kept (what a moving camera or
// confetti cost, and every frame where the target is multisampled); the shadow map is kept.
void BM_FirstSceneDrawnWhole(benchmark::State& state) {
    auto session = OpenGame(state);
    if (!session) return;
    for (int i = 0; i < 30; ++i) session->RunFrame(kStep);
    auto& renderer = session->renderer();
    TimeFrames(state, std::move(session), [&renderer] { renderer.RedrawSceneWhole(/*shadowMapToo=*/false); });
}

bool FoldPartMoving() {
    auto* manager = FindObjectOfType<GameManager>();
    if (!manager || !manager->desk || !manager->desk->item) return false;
    Foldable* controller = manager->desk->item->FoldController();
    return controller && controller->moving;
}

// The first level while the bot plays it, from the first moment a fold part moves: the item on
// the desk, the fold's animation, the hint and highlights.
void BM_LevelMidFold(benchmark::State& state) {
    auto session = OpenGame(state);
    if (!session) return;
    tidyfold::AutoplayBot bot(INT_MAX);
    for (int i = 0; i < 3000 && !FoldPartMoving(); ++i) {
        bot.BeforeFrame();
        session->RunFrame(kStep);
    }
    if (!FoldPartMoving()) {
        state.SkipWithError("the bot never moved a fold part");
        return;
    }
    TimeFrames(state, std::move(session), [&bot] { bot.BeforeFrame(); });
}

// What the browser pays each frame to learn whether anything on the screen changed: the
// fingerprint of the first level while the bot plays it (no GL needed).
void BM_RedrawFingerprint(benchmark::State& state) {
    bench::UseShippedGame("tidyfold-bench-render");
    Screen::SetSize(540, 1170);
    Engine::Reset();
    Assets::Clear();
    SceneManager::LoadSceneNow(0);
    tidyfold::AutoplayBot bot(INT_MAX);
    for (int i = 0; i < 3000 && !FoldPartMoving(); ++i) {
        bot.BeforeFrame();
        Engine::RunFrame(kStep);
    }
    for (auto _ : state) benchmark::DoNotOptimize(Redraw::Fingerprint());
    bench::CloseGame();
}

// A flat grid of columns x rows vertices on the floor, in front of the camera.
std::unique_ptr<Mesh> Grid(int columns, int rows) {
    auto mesh = std::make_unique<Mesh>();
    mesh->vertices.reserve(static_cast<size_t>(columns) * rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            mesh->vertices.push_back(
                {static_cast<float>(c) / (columns - 1) - 0.5f, 0, static_cast<float>(r) / (rows - 1) - 0.5f});
            mesh->normals.push_back({0, 1, 0});
            mesh->uv.push_back({static_cast<float>(c) / (columns - 1), static_cast<float>(r) / (rows - 1)});
        }
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            const auto a = static_cast<uint32_t>(r * columns + c), b = a + 1, d = a + static_cast<uint32_t>(columns),
                       e = d + 1;
            mesh->indices.insert(mesh->indices.end(), {a, d, b, b, d, e});
        }
    }
    return mesh;
}

// A frame in which nothing changes, as the browser runs it (drawing only changes): the start
// screen settled, with a mesh of about 500,000 vertices on the rug. What it costs is the frame's
// logic and learning that nothing changed, whatever the meshes' size.
void BM_IdleFrameWithALargeMesh(benchmark::State& state) {
    auto session = OpenGame(state);
    if (!session) return;
    session->renderer().SetDrawOnlyChanges(true);
    auto& rug = SceneObject::Create("Large Mesh");
    rug.transform().localPosition = {0, 0.05f, 0};
    auto& mesh = static_cast<Mesh&>(Assets::Add("meshes/bench_large_grid", Grid(708, 708)));
    rug.AddComponent<MeshFilter>().sharedMesh = &mesh;
    rug.AddComponent<MeshRenderer>().SetSharedMaterial(
        &static_cast<Material&>(Assets::Add("materials/bench_large_grid", std::make_unique<Material>("Lit"))));
    for (int i = 0; i < 600; ++i) session->RunFrame(kStep);  // until the start screen settles
    session->Finish();
    double drawn = 0;
    const double cpuMs = ProcessCpuMs();
    for (auto _ : state) {
        session->RunFrame(kStep);
        drawn += session->renderer().drewLastFrame();
    }
    state.counters["vertices"] = mesh.vertexCount();
    state.counters["drawn_share"] = drawn / static_cast<double>(state.iterations());
    state.counters["cpu_ms_all_threads"] = (ProcessCpuMs() - cpuMs) / static_cast<double>(state.iterations());
    session.reset();
    bench::CloseGame();
}

}  // namespace

BENCHMARK(BM_IdleFrameWithALargeMesh)->Args({540, 1170})->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RedrawFingerprint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstScene)->Args({540, 1170})->Args({1080, 2340})->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_FirstSceneDrawnWhole)
    ->Args({540, 1170})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK(BM_LevelMidFold)
    ->Args({540, 1170})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();
