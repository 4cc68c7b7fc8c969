#pragma once
// Helpers shared by the event primitive tests: a settable game clock and a call recorder.
#include <string>
#include <vector>

#include "platform/runtime/time.h"

// Sets the engine's game time to `seconds` (time scale 1).
inline void SetGameTime(float seconds) {
    platform::Time::Reset();
    platform::Time::BeginFrame(seconds);
}

// Records the order in which named callbacks ran.
struct CallLog {
    std::vector<std::string> calls;
    auto Recorder(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};
