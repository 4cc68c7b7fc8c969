#pragma once
// RecordingHaptics: a haptics backend that keeps every pulse in order (tests).
#include <algorithm>
#include <vector>

#include "platform/services/haptics.h"

namespace platform {

class RecordingHaptics final : public IHapticsBackend {
public:
    std::vector<HapticPulse> pulses;

    void Play(HapticPulse pulse) override { pulses.push_back(pulse); }
    int Count(HapticPulse pulse) const { return static_cast<int>(std::count(pulses.begin(), pulses.end(), pulse)); }
    void Clear() { pulses.clear(); }
};

}  // namespace platform
