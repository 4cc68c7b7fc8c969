// The audio service headless: its frame step with voices playing, a sound started and stopped
// (on a silent backend and on the sounds.jsonl recorder that headless runs use), the time the
// game's sounds take to make at start, and what the game's sound components add to a frame while
// the bot plays (the same frames with those components switched off, against on).
#include <benchmark/benchmark.h>

#include <climits>
#include <filesystem>
#include <memory>

#include "app/autoplay.h"
#include "game/sound/game_music.h"
#include "game/sound/game_sound_bank.h"
#include "game/sound/game_sounds.h"
#include "game/sound/sound_toggle.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"

using namespace platform;

namespace {

constexpr float kStep = 1.0f / 60.0f;

std::filesystem::path DataFolder() {
    const auto data = std::filesystem::temp_directory_path() / "tidyfold-bench-audio";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    return data;
}

SoundClip Clip(float seconds) {
    SoundClip clip;
    clip.samples.assign(static_cast<size_t>(seconds * static_cast<float>(clip.sampleRate)), 0);
    return clip;
}

// The frame step with `range(0)` voices playing (loops, so they stay), a quarter of them fading.
void BM_AudioStep(benchmark::State& state) {
    Audio::Reset();
    Audio::SetBackend(std::make_shared<SilentAudio>());
    const SoundId id = Audio::AddSound("hum", Clip(0.5f));
    Time::BeginFrame(kStep);
    for (auto _ : state) {
        state.PauseTiming();
        Audio::StopAll();
        for (int i = 0; i < state.range(0); ++i) {
            const Voice v = Audio::PlayLoop(id);
            if (i % 4 == 0) Audio::Stop(v, 10);
        }
        state.ResumeTiming();
        for (int frame = 0; frame < 100; ++frame) Audio::Step();
    }
    state.SetItemsProcessed(state.iterations() * 100);  // items per second: steps per second
    Audio::Reset();
}
BENCHMARK(BM_AudioStep)->Arg(0)->Arg(4)->Arg(Audio::kVoices)->Unit(benchmark::kMicrosecond);

// A sound started by name and stopped again; with argument 1 on the recorder of headless runs,
// which writes and flushes a line of sounds.jsonl per sound.
void BM_PlayAndStop(benchmark::State& state) {
    Audio::Reset();
    Application::setPersistentDataPath(DataFolder().string());
    if (state.range(0) == 0) Audio::SetBackend(std::make_shared<SilentAudio>());
    GameSoundBank::Load();
    for (auto _ : state) {
        const Voice v = Audio::Play(GameSoundBank::kStore, 0.8f);
        Audio::Stop(v, 0);
    }
    state.SetLabel(state.range(0) ? "sounds.jsonl" : "silent");
    Audio::Reset();
}
BENCHMARK(BM_PlayAndStop)->Arg(0)->Arg(1);

// Making every sound of the game, as the first scene does once at start.
void BM_MakeTheGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Audio::Reset();
        Audio::SetBackend(std::make_shared<SilentAudio>());
        state.ResumeTiming();
        GameSoundBank::Load();
    }
    Audio::Reset();
}
BENCHMARK(BM_MakeTheGameSounds)->Unit(benchmark::kMillisecond);

// Making one room's music loop, as the audio step does once the room is first played (the frame
// it lands in pays for it).
void BM_MakeAMusicLoop(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(GameMusic::MakeLoop(room).samples.data());
}
BENCHMARK(BM_MakeAMusicLoop)->DenseRange(0, GameMusic::kRooms - 1)->Unit(benchmark::kMillisecond);

// Frames of the shipped game while the bot plays, as in bench_game; with argument 0 the game's
// sound components are switched off as each level loads, so the difference between the two is
// what the sounds cost a frame (their watching of the level and the sounds they start).
void BM_BotFramesWithSounds(benchmark::State& state) {
    const bool sounds = state.range(0) != 0;
    Log::SetConsole(false);
    Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
    Application::setPersistentDataPath(DataFolder().string());
    Preferences::Reload();
    Screen::SetSize(540, 1170);
    Engine::Reset();
    Audio::Reset();
    Assets::Clear();
    SceneManager::LoadSceneNow(0);
    tidyfold::AutoplayBot bot(INT_MAX);
    Ref<GameSounds> watching;
    const long soundsBefore = Audio::soundsStarted();
    for (auto _ : state) {
        if (!watching) {  // a level loaded
            watching = FindObjectOfType<GameSounds>();
            if (!sounds) {
                for (GameSounds* s : FindObjectsOfType<GameSounds>()) s->SetEnabled(false);
                for (SoundToggle* t : FindObjectsOfType<SoundToggle>()) t->SetEnabled(false);
            }
        }
        bot.BeforeFrame();
        Engine::RunFrame(kStep);
    }
    if (bot.failed()) state.SkipWithError(bot.failure().c_str());
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(sounds ? "sounds on" : "sounds off");
    state.counters["sounds_per_level"] = bot.levels().empty() ? 0.0
                                                              : static_cast<double>(Audio::soundsStarted() - soundsBefore) /
                                                                    static_cast<double>(bot.levels().size());
    Engine::Reset();
    Audio::Reset();
    Assets::Clear();
    Log::SetConsole(true);
}
BENCHMARK(BM_BotFramesWithSounds)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
