/*
 * Logs each pulse as a JSON line stamped with the frame count and time at the moment of the call.
 */
#include "platform/services/haptics_log.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/services/json_lines_file.h"
#include "platform/services/json_object_line.h"

namespace platform {

void HapticsLog::Play(HapticPulse pulse) {
    JsonObjectLine line(true);
    line.Add("pulse", HapticPulseName(pulse)).Add("frame", Time::frameCount()).Add("time", Time::time());
    // Once a failure is reported, later pulses are still written if possible, but fail silently.
    if (AppendLineToDataFile("haptics.jsonl", line.Text()) || reportedFailure_) return;
    reportedFailure_ = true;
    Log::Error("haptics: cannot write haptics.jsonl in the data directory");
}

}  // namespace platform
