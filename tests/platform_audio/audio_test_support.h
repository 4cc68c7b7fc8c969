#pragma once
// A fresh Audio service per test with a recording backend, and clips of a chosen length.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio.h"
#include "platform/audio/recording_audio.h"
#include "support/engine_test.h"

namespace tidyfold_test {

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Audio::Reset();
        recording = std::make_shared<platform::RecordingAudio>();
        platform::Audio::SetBackend(recording);
    }
    void TearDown() override {
        platform::Audio::Reset();
        EngineTest::TearDown();
    }
    // A clip of `seconds` of silence at 1000 samples a second (one sample a millisecond).
    static platform::SoundClip ClipOf(float seconds) {
        platform::SoundClip clip;
        clip.sampleRate = 1000;
        clip.samples.assign(static_cast<size_t>(seconds * 1000.0f + 0.5f), 0);
        return clip;
    }

    std::shared_ptr<platform::RecordingAudio> recording;
};

}  // namespace tidyfold_test
