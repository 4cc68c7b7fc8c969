/*
 * Turns a pulse's strength into a vibration length and hands it to the page's script, keeping no
 * state between pulses.
 */
#include "platform/backend/web/web_haptics.h"

extern "C" void tidyfold_web_vibrate(int milliseconds);  // web_library.js

namespace platform {

int WebHaptics::LengthMs(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light: return kLightMs;
        case HapticPulse::Medium: return kMediumMs;
        case HapticPulse::Heavy: return kHeavyMs;
    }
    // A value without a case gets the medium length.
    return kMediumMs;
}

void WebHaptics::Play(HapticPulse pulse) { tidyfold_web_vibrate(LengthMs(pulse)); }

}  // namespace platform
