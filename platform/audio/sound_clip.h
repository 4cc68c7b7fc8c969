#pragma once
// SoundClip: the samples of one sound, 16-bit signed mono PCM at a sample rate.
#include <cstdint>
#include <vector>

namespace platform {

struct SoundClip {
    int sampleRate = 22050;
    std::vector<int16_t> samples;

    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace platform
