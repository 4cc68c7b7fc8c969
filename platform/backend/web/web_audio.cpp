/*
 * Connects the game's sound to the page in both directions. WebAudio::Start asks the page for
 * voices and installs a backend that passes Audio's calls on to JavaScript, or SilentAudio when it
 * gets none. The exported functions at the end let the page suspend the sound and read Audio's
 * state.
 */
#include "platform/backend/web/web_audio.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"
#include "platform/runtime/log.h"

// web_audio.js
extern "C" {
int tidyfold_audio_open(int voices);
void tidyfold_audio_close();
// count is in samples, not bytes; a result of 0 means the load failed.
int tidyfold_audio_load(int sound, const int16_t* samples, int count, int sampleRate);
void tidyfold_audio_start(int voice, int sound, float gain, float pitch, int loop);
void tidyfold_audio_change(int voice, float gain, float pitch);
void tidyfold_audio_stop(int voice);
void tidyfold_audio_master(float gain);
void tidyfold_audio_suspend(int suspended);
}

namespace platform {
namespace {

// The voices and sounds live on the page's side; this only forwards Audio's calls to it.
class WebAudioBackend final : public IAudioBackend {
public:
    explicit WebAudioBackend(int voices) : voices_(voices) {}
    // The page's audio closes with this object, hence no copies: destroying one would silence the
    // other.
    ~WebAudioBackend() override { tidyfold_audio_close(); }
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    int voiceCount() const override { return voices_; }

    void Load(int sound, const SoundClip& clip) override {
        // A failed load is only logged; the caller is not told and the game goes on.
        if (!tidyfold_audio_load(sound, clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate))
            Log::Error("audio: sound " + std::to_string(sound) + " could not be loaded into Web Audio");
    }

    // The text argument is ignored: the page knows a sound by the number given to Load.
    void Start(int voice, int sound, std::string_view, float gain, float pitch, bool loop) override {
        tidyfold_audio_start(voice, sound, gain, pitch, loop ? 1 : 0);
    }

    void Change(int voice, float gain, float pitch) override { tidyfold_audio_change(voice, gain, pitch); }
    void Stop(int voice) override { tidyfold_audio_stop(voice); }
    void SetMasterGain(float gain) override { tidyfold_audio_master(gain); }
    void SetSuspended(bool suspended) override { tidyfold_audio_suspend(suspended ? 1 : 0); }

private:
    int voices_;
};

}  // namespace

void WebAudio::Start() {
    // The page's answer, not kVoices, becomes voiceCount(); zero or less means no audio.
    const int voices = tidyfold_audio_open(Audio::kVoices);
    if (voices > 0) {
        Audio::SetBackend(std::make_shared<WebAudioBackend>(voices));
    } else {
        Log::Warning("no sound: no audio device can be opened");
        Audio::SetBackend(std::make_shared<SilentAudio>());
    }
}

}  // namespace platform

// Goes through Audio, not straight to tidyfold_audio_suspend, since Audio::suspended() is what the
// page reads back below.
extern "C" EMSCRIPTEN_KEEPALIVE void TidyfoldWebAudioHidden(int hidden) { platform::Audio::SetSuspended(hidden != 0); }

extern "C" EMSCRIPTEN_KEEPALIVE int TidyfoldWebAudioStarted() { return static_cast<int>(platform::Audio::soundsStarted()); }

extern "C" EMSCRIPTEN_KEEPALIVE int TidyfoldWebAudioSuspended() { return platform::Audio::suspended() ? 1 : 0; }
