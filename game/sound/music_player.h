#pragma once
// MusicPlayer: the music of the playing screen, for a scene with a GameManager. It plays the loop
// of the level's room (GameMusic::RoomOf the template number) and keeps it going from one level's
// scene to the next: a new scene's player finds the loop still playing and takes it over, and a
// level in another room crossfades to that room's loop.
//   - It waits for the first touch (a browser lets sound start only then), then fades in over
//     kFadeInSeconds.
//   - The music preference off ("Music" 0) fades it out and stops it; back on, it fades in again.
//     The sound's mute (the sound button) silences it with everything else.
//   - The win ducks it by kDuck for about the win's chime, and it comes back slowly.
//   - While the audio is suspended (the window without focus, the page hidden) the loop waits
//     with the device and the fades wait with it.
#include <array>

#include "game/level_state.h"
#include "game/sound/game_music.h"
#include "platform/audio/voice.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"

class GameManager;

class MusicPlayer : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(MusicPlayer)

    // The loop's volume at its full level (the loops are made at their level: GameMusic).
    static constexpr float kVolume = 1.0f;
    static constexpr float kFadeInSeconds = 4.0f;
    static constexpr float kFadeOutSeconds = 1.0f;
    static constexpr float kCrossfadeSeconds = 2.5f;
    // The win's duck: the music's level under the chime, how long it is held there, how fast it
    // goes down and comes back (seconds from one end to the other).
    static constexpr float kDuck = 0.6f;
    static constexpr float kDuckHoldSeconds = 0.8f;
    static constexpr float kDuckDownSeconds = 0.12f;
    static constexpr float kDuckUpSeconds = 1.2f;

    MusicPlayer() = default;
    MusicPlayer(const MusicPlayer& other) : platform::Behaviour(other) {}

    void Start() override;
    void Update() override;

    // The room whose loop it plays, and the music's voice now (none before the first touch, while
    // off or muted).
    int room() const { return room_; }
    platform::Voice voice() const { return voice_; }

private:
    void FadeOutOtherRooms();
    void FollowDuck(float dt);

    platform::Ref<GameManager> gameManager;
    int room_ = 0;
    platform::SoundId loop_;
    std::array<platform::SoundId, GameMusic::kRooms> otherLoops_;  // none at this room's place
    platform::Voice voice_;
    bool touched_ = false;
    float level_ = 0;  // the fade: 0 silent .. 1 full
    float duck_ = 1;
    float duckHeld_ = 0;  // seconds the duck still holds
    LevelState lastState_ = LevelState::Built;
};
