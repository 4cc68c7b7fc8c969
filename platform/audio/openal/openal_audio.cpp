/*
 * Plays voices through OpenAL: each voice slot is a source, and each sound number is an index into
 * the list of buffers. The backend object owns the opened device and context; its constructor
 * makes the sources, while buffers arrive through Load. Start ties a buffer to a source and plays
 * it. If no device or context can be had, a silent backend takes its place, so callers get a
 * usable pointer either way.
 */
#include "platform/audio/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/runtime/log.h"

// ALC_SOFT_pause_device, which OpenAL Soft exports.
extern "C" void alcDevicePauseSOFT(ALCdevice* device);
extern "C" void alcDeviceResumeSOFT(ALCdevice* device);

namespace platform {
namespace {

void PauseDevice(ALCdevice* device, bool pause) { pause ? alcDevicePauseSOFT(device) : alcDeviceResumeSOFT(device); }

class OpenALAudio final : public IAudioBackend {
public:
    OpenALAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        alcMakeContextCurrent(context_);
        for (ALuint& source : sources_) {
            // Clears any earlier error so that the check sees only alGenSources. OpenAL may give
            // fewer sources than asked for; the loop ends at the first failure and voices_ counts
            // those that work.
            alGetError();
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) break;
            // Every sound plays where the listener is: no distance or direction.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0, 0, 0);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0);
            ++voices_;
        }
        canPause_ = alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") == ALC_TRUE;
    }

    // Sources go before buffers, since OpenAL will not delete a buffer still attached to one; the
    // context is made not current before it is destroyed, and destroyed before its device is
    // closed.
    ~OpenALAudio() override {
        for (int i = 0; i < voices_; ++i) alSourceStop(sources_[static_cast<size_t>(i)]);
        alDeleteSources(voices_, sources_.data());
        if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

    int voiceCount() const override { return voices_; }

    void Load(int sound, const SoundClip& clip) override {
        const auto index = static_cast<size_t>(sound);
        // Sounds not yet made are not loaded, so numbers can arrive with gaps: loading 5 into an
        // empty list leaves 0 to 4 as 0, which Start skips.
        if (index >= buffers_.size()) buffers_.resize(index + 1, 0);
        ALuint& buffer = buffers_[index];
        if (buffer) {  // a buffer in use cannot be deleted: take it off the sources first
            for (int i = 0; i < voices_; ++i) {
                ALint current = 0;
                alGetSourcei(sources_[static_cast<size_t>(i)], AL_BUFFER, &current);
                if (static_cast<ALuint>(current) == buffer) Detach(i);
            }
            alDeleteBuffers(1, &buffer);
        }
        alGetError();
        alGenBuffers(1, &buffer);
        // The size is in bytes, so 22050 samples give 44100. OpenAL copies the data, so the clip
        // need not outlive the call.
        alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("audio: sound " + std::to_string(sound) + " could not be loaded into OpenAL");
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }

    void Start(int voice, int sound, std::string_view, float gain, float pitch, bool loop) override {
        const ALuint source = sources_[static_cast<size_t>(voice)];
        const auto index = static_cast<size_t>(sound);
        // The buffer of a playing source cannot be changed, so it is stopped first; that also
        // silences the old sound when the new one has no buffer.
        alSourceStop(source);
        if (index >= buffers_.size() || !buffers_[index]) return;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[index]));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_GAIN, gain);
        alSourcef(source, AL_PITCH, pitch);
        alSourcePlay(source);
    }

    void Change(int voice, float gain, float pitch) override {
        const ALuint source = sources_[static_cast<size_t>(voice)];
        alSourcef(source, AL_GAIN, gain);
        alSourcef(source, AL_PITCH, pitch);
    }

    // Leaves the buffer attached, which is why Load looks for it on stopped sources too.
    void Stop(int voice) override { alSourceStop(sources_[static_cast<size_t>(voice)]); }

    // OpenAL multiplies this into each source's own gain, so the voices need no update.
    void SetMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }

    void SetSuspended(bool suspended) override {
        if (canPause_) PauseDevice(device_, suspended);
    }

private:
    void Detach(int voice) {
        alSourceStop(sources_[static_cast<size_t>(voice)]);
        alSourcei(sources_[static_cast<size_t>(voice)], AL_BUFFER, 0);
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::array<ALuint, Audio::kVoices> sources_{};
    int voices_ = 0;
    std::vector<ALuint> buffers_;  // by sound number; 0 where a sound could not be loaded
    bool canPause_ = false;
};

}  // namespace

std::shared_ptr<IAudioBackend> OpenAudioDevice(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context) {
        // A device can open and still give no context; it is closed here because no backend object
        // will own it.
        if (device) alcCloseDevice(device);
        Log::Warning(deviceName ? std::string("no sound: the audio device '") + deviceName + "' cannot be opened"
                                : std::string("no sound: no audio device can be opened"));
        return std::make_shared<SilentAudio>();
    }
    return std::make_shared<OpenALAudio>(device, context);
}

}  // namespace platform
