#include "platform/backend/web/web_analytics.h"

#include <cmath>
#include <nlohmann/json.hpp>

extern "C" void tidyfold_web_console_info(const char* text);  // web_library.js

namespace platform {
namespace {

void ToConsole(const nlohmann::ordered_json& event) {
    tidyfold_web_console_info(("analytics " + event.dump()).c_str());
}

}  // namespace

void WebAnalytics::OnGameStarted(const std::string& level) {
    store_.OnGameStarted(level);
    ToConsole({{"event", "game_started"}, {"level", level}});
}

void WebAnalytics::OnGameFinished(bool levelComplete, float score, const std::string& level,
                                  const AnalyticsProperties& eventProperties) {
    store_.OnGameFinished(levelComplete, score, level, eventProperties);
    nlohmann::ordered_json event = {{"event", "game_finished"}, {"level", level}, {"completed", levelComplete}};
    if (!std::isfinite(score))
        event["score"] = nullptr;
    else if (score == std::trunc(score) && std::fabs(score) < 1e15f)
        event["score"] = static_cast<long long>(score);
    else
        event["score"] = score;
    if (!eventProperties.empty()) event["properties"] = eventProperties;
    ToConsole(event);
}

}  // namespace platform
