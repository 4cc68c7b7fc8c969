#pragma once
// SoundLog: the audio backend of headless runs and tests. It plays nothing and appends one JSON
// object per sound started to "sounds.jsonl" in the persistent data directory (the directory
// at the time of the sound), in the order they started:
//   {"sound":"pick","volume":0.5,"pitch":1,"frame":120,"time":2}
// with "loop":true for a looping sound. The file stays open between lines (it is reopened when
// the data directory changes) and each line is flushed as it is written. A line that cannot be
// written is reported once as an error line, and the game goes on.
#include <cstdio>
#include <string>

#include "platform/audio/audio_backend.h"

namespace platform {

class SoundLog final : public IAudioBackend {
public:
    SoundLog() = default;
    ~SoundLog() override;
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    int voiceCount() const override;
    void Load(int, const SoundClip&) override {}
    void Start(int voice, int sound, std::string_view name, float gain, float pitch, bool loop) override;
    void Change(int, float, float) override {}
    void Stop(int) override {}
    void SetMasterGain(float) override {}
    void SetSuspended(bool) override {}

private:
    std::FILE* OpenFile();

    std::FILE* file_ = nullptr;
    std::string folder_;  // the data directory file_ lies in
    bool reportedFailure_ = false;
};

}  // namespace platform
