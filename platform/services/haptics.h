#pragma once
// Haptics: the vibration pulses of the phone's haptics plugin, behind a small backend interface.
//
// The backend in use until another is set is HapticsLog, which keeps a line per pulse in
// "haptics.jsonl" in the persistent data directory (desktop and headless runs). Tests set a
// RecordingHaptics; a platform with a vibration motor sets its own.
#include <memory>
#include <string_view>

namespace platform {

enum class HapticPulse { Light, Medium, Heavy };

// "light", "medium", "heavy".
std::string_view HapticPulseName(HapticPulse pulse);

class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    virtual void Play(HapticPulse pulse) = 0;
};

class Haptics {
public:
    static void Play(HapticPulse pulse);
    static void Light() { Play(HapticPulse::Light); }
    static void Medium() { Play(HapticPulse::Medium); }
    static void Heavy() { Play(HapticPulse::Heavy); }

    // Sets the backend; null goes back to the default one.
    static void SetBackend(std::shared_ptr<IHapticsBackend> backend);
    static IHapticsBackend& backend();
};

}  // namespace platform
