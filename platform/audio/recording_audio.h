#pragma once
// RecordingAudio: an audio backend that keeps, in order, every sound started and what each voice
// is doing (tests).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"

namespace platform {

class RecordingAudio final : public IAudioBackend {
public:
    struct Started {
        std::string sound;
        float gain = 0;
        float pitch = 0;
        bool loop = false;
    };
    struct VoiceNow {
        std::string sound;  // empty while the voice is stopped
        float gain = 0;
        float pitch = 0;
    };

    std::vector<Started> started;
    std::array<VoiceNow, Audio::kVoices> voices;
    std::vector<int> loaded;  // sound numbers, in the order they were loaded
    float masterGain = 1;
    bool suspended = false;

    int voiceCount() const override { return Audio::kVoices; }
    void Load(int sound, const SoundClip&) override { loaded.push_back(sound); }
    void Start(int voice, int, std::string_view name, float gain, float pitch, bool loop) override {
        started.push_back({std::string(name), gain, pitch, loop});
        voices[static_cast<size_t>(voice)] = {std::string(name), gain, pitch};
    }
    void Change(int voice, float gain, float pitch) override {
        voices[static_cast<size_t>(voice)].gain = gain;
        voices[static_cast<size_t>(voice)].pitch = pitch;
    }
    void Stop(int voice) override { voices[static_cast<size_t>(voice)] = {}; }
    void SetMasterGain(float gain) override { masterGain = gain; }
    void SetSuspended(bool value) override { suspended = value; }

    // The names of the sounds started, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& s : started) names.push_back(s.sound);
        return names;
    }
    // The voice playing `sound` now, or null.
    const VoiceNow* playing(const std::string& sound) const {
        auto it = std::find_if(voices.begin(), voices.end(), [&](const VoiceNow& v) { return v.sound == sound; });
        return it == voices.end() ? nullptr : &*it;
    }
    void Clear() { started.clear(); }
};

}  // namespace platform
