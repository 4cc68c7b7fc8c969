#include "game/sound/music_player.h"

#include <algorithm>
#include <cstdint>

#include "game/game_manager.h"
#include "game/level_preference.h"
#include "game/sound/game_music.h"
#include "game/sound/music_preference.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"

using platform::Audio;

namespace {

// The template number of the level the manager builds: "Level" modulo the templates, plus one.
int TemplateNumber(const GameManager* manager) {
    const auto count = manager ? static_cast<int32_t>(manager->levels.size()) : 0;
    if (count <= 0) return 1;
    if (manager->builtTemplate() >= 0) return manager->builtTemplate() + 1;  // a replay's own
    int32_t index = LevelPreference::Get() % count;
    if (index < 0) index += count;
    return index + 1;
}

}  // namespace

void MusicPlayer::Start() {
    gameManager = platform::FindObjectOfType<GameManager>();
    room_ = GameMusic::RoomOf(TemplateNumber(gameManager.get()));
    loop_ = GameMusic::Load(room_);
    // The loop of the scene before, still playing (this room's, or another's to crossfade from):
    // the player has touched the game already.
    voice_ = Audio::FindVoice(loop_);
    if (voice_) level_ = std::clamp(Audio::volume(voice_) / kVolume, 0.0f, 1.0f);
    // Only this player starts loops, and only its room's: another room's loop that plays in this
    // scene was added, and started, before it.
    for (int room = 0; room < GameMusic::kRooms; ++room) {
        const platform::SoundId loop = Audio::FindSound(GameMusic::LoopName(room));
        if (Audio::FindVoice(loop)) touched_ = true;
        otherLoops_[static_cast<size_t>(room)] = room == room_ ? platform::SoundId{} : loop;
    }
    if (gameManager) lastState_ = gameManager->state();
}

void MusicPlayer::FadeOutOtherRooms() {
    for (const platform::SoundId other : otherLoops_)
        if (platform::Voice playing = Audio::FindVoice(other)) Audio::Stop(playing, kCrossfadeSeconds);
}

void MusicPlayer::FollowDuck(float dt) {
    if (const GameManager* manager = gameManager.get()) {
        const LevelState state = manager->state();
        if (state != lastState_ && state == LevelState::Won) duckHeld_ = kDuckHoldSeconds;
        lastState_ = state;
    }
    const float target = duckHeld_ > 0 ? kDuck : 1.0f;
    duckHeld_ = std::max(0.0f, duckHeld_ - dt);
    const float step = dt * (1 - kDuck) / (target < duck_ ? kDuckDownSeconds : kDuckUpSeconds);
    duck_ = target < duck_ ? std::max(target, duck_ - step) : std::min(target, duck_ + step);
}

void MusicPlayer::Update() {
    if (platform::Input::RawPointerDown()) touched_ = true;
    if (Audio::suspended()) return;  // the loop and its fades wait with the device
    const float dt = platform::Time::unscaledDeltaTime();
    FadeOutOtherRooms();
    FollowDuck(dt);
    if (!MusicPreference::On()) {
        if (voice_) Audio::Stop(voice_, kFadeOutSeconds * level_);
        voice_ = {};
        level_ = 0;
        return;
    }
    if (!Audio::isPlaying(voice_)) {
        voice_ = {};
        level_ = 0;
        if (!touched_) return;
        voice_ = Audio::PlayLoop(loop_, 0);  // nothing while the sound is muted: tried again next frame
        if (!voice_) return;
    }
    level_ = std::min(1.0f, level_ + dt / kFadeInSeconds);
    Audio::SetVolume(voice_, kVolume * level_ * duck_);
}

BOOST_DESCRIBE_STRUCT(MusicPlayer, (platform::Behaviour), ())
TIDYFOLD_REFLECT_CLASS(MusicPlayer)
