#pragma once
// WebHaptics: haptic pulses through the browser's vibration call (navigator.vibrate), where the
// browser has one and the page may use it; silently nothing elsewhere (desktop browsers, iOS).
// A phone's vibration motor has one strength, so the pulses differ in length.
#include "platform/services/haptics.h"

namespace platform {

class WebHaptics final : public IHapticsBackend {
public:
    // Pulse lengths in milliseconds.
    static constexpr int kLightMs = 10;
    static constexpr int kMediumMs = 20;
    static constexpr int kHeavyMs = 45;

    static int LengthMs(HapticPulse pulse);
    void Play(HapticPulse pulse) override;
};

}  // namespace platform
