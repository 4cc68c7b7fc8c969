#pragma once
// IAudioBackend: what plays the voices of Audio (audio.h). Audio owns the sounds and the voice
// pool and tells the backend what to do with voice slot 0..voiceCount()-1; the backend keeps
// nothing else. Every call comes from the main thread.
#include <memory>
#include <string_view>

#include "platform/audio/sound_clip.h"

namespace platform {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // The voices it can play at once (Audio uses at most Audio::kVoices of them).
    virtual int voiceCount() const = 0;
    // Makes `clip` playable as sound number `sound` (replacing what that number held); called
    // for every sound when the backend is set and for each sound added afterwards.
    virtual void Load(int sound, const SoundClip& clip) = 0;
    // Starts sound `sound` (named `name`) on the voice, replacing what it played.
    virtual void Start(int voice, int sound, std::string_view name, float gain, float pitch, bool loop) = 0;
    virtual void Change(int voice, float gain, float pitch) = 0;
    virtual void Stop(int voice) = 0;
    // The gain over every voice: the master volume, 0 while muted.
    virtual void SetMasterGain(float gain) = 0;
    // While suspended (the window without focus, the page hidden) the device stops playing.
    virtual void SetSuspended(bool suspended) = 0;
};

// A backend that plays nothing: where no audio device could be opened.
class SilentAudio final : public IAudioBackend {
public:
    int voiceCount() const override;
    void Load(int, const SoundClip&) override {}
    void Start(int, int, std::string_view, float, float, bool) override {}
    void Change(int, float, float) override {}
    void Stop(int) override {}
    void SetMasterGain(float) override {}
    void SetSuspended(bool) override {}
};

// The backend Audio uses until another is set: a SoundLog (sound_log.h, headless runs and tests),
// or in the browser, which sets its own at start, SilentAudio (so that the page carries no
// SoundLog). Each build links one definition.
std::shared_ptr<IAudioBackend> MakeDefaultAudioBackend();

}  // namespace platform
