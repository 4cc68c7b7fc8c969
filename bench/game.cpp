// The shipped game, headless: frames per second while the autoplay bot plays it, the cost of
// the scene reload that RetryLevel asks for, and the start from nothing loaded.
//
// The game runs as `tidyfold --headless` runs it: the shipped assets, preferences, analytics and
// haptics files in a data folder of its own (console output off).
#include <benchmark/benchmark.h>

#include <climits>
#include <string>

#include "app/autoplay.h"
#include "bench/shipped_game.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"

using namespace platform;

namespace {

constexpr float kStep = 1.0f / 60.0f;

void OpenGame(int levelsWon = 0) {
    bench::UseShippedGame("tidyfold-bench-game", levelsWon);
    Screen::SetSize(540, 1170);
    Engine::Reset();
    Assets::Clear();
    SceneManager::LoadSceneNow(0);
}

// Frames of the game while the bot plays level after level (starting taps, drags, swipes, the
// tweens and animators they start, stores, wins and scene reloads included).
void BM_FramesWhileTheBotPlays(benchmark::State& state) {
    OpenGame();
    tidyfold::AutoplayBot bot(INT_MAX);
    for (auto _ : state) {
        bot.BeforeFrame();
        Engine::RunFrame(kStep);
    }
    if (bot.failed()) state.SkipWithError(bot.failure().c_str());
    state.SetItemsProcessed(state.iterations());  // items per second: frames per second
    state.counters["levels"] = static_cast<double>(bot.levels().size());
    state.counters["frames_per_level"] =
        bot.levels().empty() ? 0.0 : static_cast<double>(state.iterations()) / static_cast<double>(bot.levels().size());
    bench::CloseGame();
}
BENCHMARK(BM_FramesWhileTheBotPlays)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A frame of a level waiting for its starting tap: the floor under every other measure.
void BM_IdleFrame(benchmark::State& state) {
    OpenGame();
    Engine::RunFrame(kStep);
    for (auto _ : state) Engine::RunFrame(kStep);
    state.SetItemsProcessed(state.iterations());
    bench::CloseGame();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// RetryLevel and the frame at whose end the first scene is loaded again, building the level
// again (the argument: the template, 0-based); then with the new level's first frame too (the
// manager and the items collect the scene).
std::string TemplateName() {
    const Level* level = FindObjectOfType<Level>();
    return level ? level->GetName() : "no level";
}

void BM_RetryLevelReload(benchmark::State& state) {
    OpenGame(static_cast<int>(state.range(0)));
    Engine::RunFrame(kStep);
    for (auto _ : state) {
        GameManager::Instance().RetryLevel();
        Engine::RunFrame(kStep);
        state.PauseTiming();
        Engine::RunFrame(kStep);
        state.ResumeTiming();
    }
    state.SetLabel(TemplateName());
    bench::CloseGame();
}
BENCHMARK(BM_RetryLevelReload)->Unit(benchmark::kMicrosecond)->DenseRange(0, 3);

void BM_RetryLevelReloadAndFirstFrame(benchmark::State& state) {
    OpenGame(static_cast<int>(state.range(0)));
    Engine::RunFrame(kStep);
    for (auto _ : state) {
        GameManager::Instance().RetryLevel();
        Engine::RunFrame(kStep);
        Engine::RunFrame(kStep);
    }
    state.SetLabel(TemplateName());
    bench::CloseGame();
}
BENCHMARK(BM_RetryLevelReloadAndFirstFrame)->Unit(benchmark::kMicrosecond)->DenseRange(0, 3);

// The start from nothing loaded to the end of the first frame: the first scene read, the level it
// builds (the argument: the template, 0-based) with that template's assets read and made, and
// the first frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    OpenGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Engine::Reset();
        Assets::Clear();
        SceneManager::LoadSceneNow(0);
        Engine::RunFrame(kStep);
    }
    state.SetLabel(TemplateName());
    bench::CloseGame();
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(19);

}  // namespace
