/*
 * Turns each analytics event into one JSON object and appends it to the log file. Both handlers
 * build their line with JsonObjectLine, whose members keep the order of the Add calls, and hand
 * the text to Write.
 */
#include "platform/services/analytics_json_lines.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"
#include "platform/services/json_lines_file.h"
#include "platform/services/json_object_line.h"

namespace platform {
namespace {

constexpr const char* kFileName = "analytics.jsonl";

// 3.0 becomes the integer 3 and 2.5 stays a double. The bound keeps the cast well inside int64_t,
// where a larger float could overflow; NaN and infinities have no JSON number, hence null.
nlohmann::json ScoreValue(float score) {
    if (!std::isfinite(score)) return nullptr;
    const double whole = std::trunc(static_cast<double>(score));
    if (whole == score && std::fabs(whole) < 9.0e15) return static_cast<int64_t>(whole);
    return static_cast<double>(score);
}

}  // namespace

void AnalyticsJsonLines::OnGameStarted(const std::string& level) {
    JsonObjectLine line(true);
    line.Add("event", "game_started").Add("level", level);
    Write(line.Text());
}

void AnalyticsJsonLines::OnGameFinished(bool levelComplete, float score, const std::string& level,
                                        const AnalyticsProperties& eventProperties) {
    JsonObjectLine line(true);
    line.Add("event", "game_finished").Add("level", level).Add("completed", levelComplete);
    line.Add("score", ScoreValue(score));
    if (!eventProperties.empty()) line.Add("properties", eventProperties);
    Write(line.Text());
}

void AnalyticsJsonLines::Write(const std::string& line) {
    // The append comes first in the test, so later events are still tried after a reported
    // failure.
    if (AppendLineToDataFile(kFileName, line) || reportedFailure_) return;
    reportedFailure_ = true;
    Log::Error(std::string("analytics: cannot write ") + kFileName + " in the data directory");
}

}  // namespace platform
