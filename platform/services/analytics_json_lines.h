#pragma once
// AnalyticsJsonLines: the analytics backend of desktop and headless runs. It appends one JSON
// object per event to "analytics.jsonl" in the persistent data directory (the directory at the
// time of the event):
//   {"event":"game_started","level":"1"}
//   {"event":"game_finished","level":"1","completed":true,"score":0}
// A whole-number score is written without a fraction, a score that is not a number as null;
// extra properties, when there are any, go into "properties" as an object of texts. A line that
// cannot be written is reported once as an error line, and the game goes on.
#include "platform/services/analytics_sdk.h"

namespace platform {

class AnalyticsJsonLines final : public IAnalyticsBackend {
public:
    void OnGameStarted(const std::string& level) override;
    void OnGameFinished(bool levelComplete, float score, const std::string& level,
                        const AnalyticsProperties& eventProperties) override;

private:
    void Write(const std::string& line);
    bool reportedFailure_ = false;
};

}  // namespace platform
