#pragma once
// HapticsLog: the haptics backend of desktop and headless runs. It appends one JSON object per
// pulse to "haptics.jsonl" in the persistent data directory (the directory at the time of the
// pulse): {"pulse":"medium","frame":120,"time":2}. A line that cannot be written is reported
// once as an error line, and the game goes on.
#include "platform/services/haptics.h"

namespace platform {

class HapticsLog final : public IHapticsBackend {
public:
    void Play(HapticPulse pulse) override;

private:
    bool reportedFailure_ = false;
};

}  // namespace platform
