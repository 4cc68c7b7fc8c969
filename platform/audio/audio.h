#pragma once
// Audio: named sounds played on a fixed pool of voices, with a master volume and mute.
//
// Sounds are added once, at start (AddSound: a name and a clip of samples; AddSoundLater: a name
// and how to make its clip, made when it is first played or its clip is asked for, else by the
// audio steps after the first frame's, one a frame, so that making sounds does not hold up the
// first frame). Play starts one on a
// free voice with a volume (0..1) and a pitch (a playback-rate factor: 2 plays an octave up and
// twice as fast) and returns a Voice handle; PlayLoop starts one that repeats until stopped.
// At most kVoices - kFadeVoices sounds play at once: a sound started beyond that takes the place
// of the one closest to its end (a loop only when all loop), which fades out over
// kStopFadeSeconds on one of the spare voices rather than being cut with a click.
// Playing allocates nothing: the pool is fixed, and a sound is found by scanning the short list
// of names (or given by the SoundId that FindSound returned).
//
// Muted, or suspended (the window without focus, the page hidden), nothing new starts; voices
// already playing go on silently (muted) or wait with the device (suspended: their time left and
// their fades wait too, so a sound resumes whole when the device does). Step, called by
// the frame loop after the animation step, ends the voices whose sound is over (by the frame's
// real time, pitch counted) and runs the short fade of stopped voices.
//
// The backend in use until another is set (MakeDefaultAudioBackend) is SoundLog, which records
// each sound started to "sounds.jsonl" in the data folder (headless runs, tests); windows set an
// OpenAL backend (platform/audio/openal/), the browser a Web Audio one
// (platform/backend/web/web_audio.h), or SilentAudio when no device opens.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/sound_clip.h"
#include "platform/audio/voice.h"

namespace platform {

class IAudioBackend;

class Audio {
public:
    static constexpr int kVoices = 16;
    // Stopping fades out over this long, so that a cut never clicks.
    static constexpr float kStopFadeSeconds = 0.06f;
    // Voices kept for the fades of sounds that a full pool takes the place of.
    static constexpr int kFadeVoices = 2;

    // Adds a sound, or replaces the clip of the sound of that name (its voices stop).
    static SoundId AddSound(std::string name, SoundClip clip);
    // Adds a sound made by `make` later (see above); a name already there keeps its sound.
    static SoundId AddSoundLater(std::string name, std::function<SoundClip()> make);
    static SoundId FindSound(std::string_view name);
    static const SoundClip* clip(SoundId sound);
    static std::string_view name(SoundId sound);
    static int soundCount();

    // An unknown name is logged as an error and plays nothing. Volume is held within 0..1, pitch
    // within 0.25..4.
    static Voice Play(std::string_view name, float volume = 1, float pitch = 1);
    static Voice Play(SoundId sound, float volume = 1, float pitch = 1);
    static Voice PlayLoop(std::string_view name, float volume = 1, float pitch = 1);
    static Voice PlayLoop(SoundId sound, float volume = 1, float pitch = 1);
    static bool isPlaying(Voice voice);
    // The voice playing `sound` that is not fading out, if any: how a player that outlives its
    // scene (music across levels) finds its voice again; none when there is no such voice.
    static Voice FindVoice(SoundId sound);
    // The voice's volume as last set (0 for a voice that is not playing).
    static float volume(Voice voice);
    static void SetVolume(Voice voice, float volume);
    static void SetPitch(Voice voice, float pitch);
    // Fades the voice out over `fadeSeconds` (0: at once).
    static void Stop(Voice voice, float fadeSeconds = kStopFadeSeconds);
    static void StopAll();

    static void SetMasterVolume(float volume);
    static float masterVolume();
    static void SetMuted(bool muted);
    static bool muted();
    static void SetSuspended(bool suspended);
    static bool suspended();

    // The frame loop's audio step.
    static void Step();

    // Voices playing now (fading ones included), and sounds started since the process began.
    static int playingVoices();
    static long soundsStarted();

    // Sets the backend (stopping every voice on the old one); null goes back to the default.
    static void SetBackend(std::shared_ptr<IAudioBackend> backend);
    static IAudioBackend& backend();
    // Tests: no sounds, no voices, full volume, not muted or suspended, the default backend.
    static void Reset();
};

}  // namespace platform
