#include "platform/services/analytics_json_lines.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"
#include "platform/services/json_lines_file.h"

namespace platform {
namespace {

constexpr const char* kFileName = "analytics.jsonl";

nlohmann::ordered_json ScoreValue(float score) {
    if (!std::isfinite(score)) return nullptr;
    const double whole = std::trunc(static_cast<double>(score));
    if (whole == score && std::fabs(whole) < 9.0e15) return static_cast<int64_t>(whole);
    return static_cast<double>(score);
}

}  // namespace

void AnalyticsJsonLines::OnGameStarted(const std::string& level) {
    nlohmann::ordered_json line;
    line["event"] = "game_started";
    line["level"] = level;
    Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsJsonLines::OnGameFinished(bool levelComplete, float score, const std::string& level,
                                        const AnalyticsProperties& eventProperties) {
    nlohmann::ordered_json line;
    line["event"] = "game_finished";
    line["level"] = level;
    line["completed"] = levelComplete;
    line["score"] = ScoreValue(score);
    if (!eventProperties.empty()) line["properties"] = eventProperties;
    Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsJsonLines::Write(const std::string& line) {
    if (AppendLineToDataFile(kFileName, line) || reportedFailure_) return;
    reportedFailure_ = true;
    Log::Error(std::string("analytics: cannot write ") + kFileName + " in the data directory");
}

}  // namespace platform
