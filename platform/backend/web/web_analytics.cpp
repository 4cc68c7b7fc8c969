/*
 * Passes each game event to the store first, then prints it to the console as one JSON line. That
 * line is built here from the same arguments, so changing its fields leaves the stored ones alone.
 */
#include "platform/backend/web/web_analytics.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/services/json_object_line.h"

extern "C" void tidyfold_web_console_info(const char* text);  // web_library.js

namespace platform {
namespace {

void ToConsole(const JsonObjectLine& event) { tidyfold_web_console_info(("analytics " + event.Text()).c_str()); }

}  // namespace

void WebAnalytics::OnGameStarted(const std::string& level) {
    store_.OnGameStarted(level);
    ToConsole(JsonObjectLine(false).Add("event", "game_started").Add("level", level));
}

void WebAnalytics::OnGameFinished(bool levelComplete, float score, const std::string& level,
                                  const AnalyticsProperties& eventProperties) {
    store_.OnGameFinished(levelComplete, score, level, eventProperties);
    JsonObjectLine event(false);
    event.Add("event", "game_finished").Add("level", level).Add("completed", levelComplete);
    // JSON has no NaN or infinity, so such a score becomes null. A whole score below 1e15 fits a
    // long long and is written as an integer: 1200.0f gives 1200, while 12.5f stays a float.
    if (!std::isfinite(score)) event.Add("score", nullptr);
    else if (score == std::trunc(score) && std::fabs(score) < 1e15f) event.Add("score", static_cast<long long>(score));
    else event.Add("score", score);
    if (!eventProperties.empty()) event.Add("properties", eventProperties);
    ToConsole(event);
}

}  // namespace platform
