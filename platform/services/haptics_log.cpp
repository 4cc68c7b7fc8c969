#include "platform/services/haptics_log.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/services/json_lines_file.h"

namespace platform {

void HapticsLog::Play(HapticPulse pulse) {
    nlohmann::ordered_json line;
    line["pulse"] = HapticPulseName(pulse);
    line["frame"] = Time::frameCount();
    line["time"] = Time::time();
    if (AppendLineToDataFile("haptics.jsonl", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) || reportedFailure_) return;
    reportedFailure_ = true;
    Log::Error("haptics: cannot write haptics.jsonl in the data directory");
}

}  // namespace platform
