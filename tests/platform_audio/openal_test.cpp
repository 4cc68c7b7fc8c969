// The OpenAL backend on OpenAL Soft's null device (it mixes but plays through nothing), and the
// silent fallback when no device opens.
#if TIDYFOLD_HAVE_OPENAL
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/openal/openal_audio.h"
#include "platform/audio/synth.h"
#include "platform/runtime/log.h"

using namespace platform;

namespace {

class OpenALTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // OpenAL Soft reads its drivers on first use: the null driver here, whatever the machine has.
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    void TearDown() override { Audio::Reset(); }
};

TEST_F(OpenALTest, PlaysThroughTheDeviceWithoutAnError) {
    LogCapture log;
    auto backend = OpenAudioDevice();
    ASSERT_TRUE(log.Lines().empty()) << "the null device opens (no fallback to silence)";
    EXPECT_EQ(backend->voiceCount(), Audio::kVoices);
    Audio::Reset();
    Audio::SetBackend(backend);
    Audio::AddSound("tone", synth::SoundBuilder(0.2f).Add(synth::Tone{.seconds = 0.2f}).Build(0.3f));
    const Voice voice = Audio::PlayLoop("tone", 0.5f, 1.5f);
    Audio::SetVolume(voice, 0.2f);
    Audio::SetMasterVolume(0.5f);
    Audio::SetSuspended(true);
    Audio::SetSuspended(false);
    Audio::AddSound("tone", synth::SoundBuilder(0.1f).Add(synth::Tone{.seconds = 0.1f}).Build(0.3f));  // in use: replaced
    for (int i = 0; i < Audio::kVoices + 2; ++i) Audio::Play("tone");
    Audio::StopAll();
    Audio::SetBackend(nullptr);  // closes the device
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(OpenALTest, NoDeviceIsOneWarningThenSilence) {
    LogCapture log;
    auto backend = OpenAudioDevice("no such device");
    ASSERT_NE(backend, nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], (LogLine{LogLevel::Warning, "no sound: the audio device 'no such device' cannot be opened"}));
    Audio::Reset();
    Audio::SetBackend(backend);
    Audio::AddSound("tone", synth::SoundBuilder(0.1f).Add(synth::Tone{.seconds = 0.1f}).Build(0.3f));
    EXPECT_TRUE(Audio::Play("tone")) << "the game plays on, silently";
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
#endif
