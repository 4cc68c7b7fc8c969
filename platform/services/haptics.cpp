/*
 * Passes each pulse to one process-wide backend. A null pointer, at the start or after
 * SetBackend(nullptr), makes the next backend() call create a HapticsLog.
 */
#include "platform/services/haptics.h"

#include "platform/services/haptics_log.h"

namespace platform {
namespace {

std::shared_ptr<IHapticsBackend>& Current() {
    static auto& backend = *new std::shared_ptr<IHapticsBackend>;  // engine services live for the whole process
    return backend;
}

}  // namespace

std::string_view HapticPulseName(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light: return "light";
        case HapticPulse::Medium: return "medium";
        case HapticPulse::Heavy: return "heavy";
    }
    // Reached only by a value outside the enumerators, such as a cast of 3.
    return "unknown";
}

void Haptics::Play(HapticPulse pulse) { backend().Play(pulse); }

void Haptics::SetBackend(std::shared_ptr<IHapticsBackend> backend) { Current() = std::move(backend); }

IHapticsBackend& Haptics::backend() {
    auto& current = Current();
    if (!current) current = std::make_shared<HapticsLog>();
    return *current;
}

}  // namespace platform
