#pragma once
// WebAnalytics: the analytics backend of the web build. Each event goes to the JSON-lines store
// ("analytics.jsonl" in the data folder, which the browser keeps in IndexedDB) and, as the same
// JSON object, to the browser's console ("analytics {...}"), where a publisher's SDK tag or a
// developer can see it.
#include "platform/services/analytics_json_lines.h"
#include "platform/services/analytics_sdk.h"

namespace platform {

class WebAnalytics final : public IAnalyticsBackend {
public:
    void OnGameStarted(const std::string& level) override;
    void OnGameFinished(bool levelComplete, float score, const std::string& level,
                        const AnalyticsProperties& eventProperties) override;

private:
    AnalyticsJsonLines store_;
};

}  // namespace platform
