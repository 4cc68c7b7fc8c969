#pragma once
// AnalyticsSdk: the publisher's analytics SDK as the game sees it: a game-started event with the
// level text, and a game-finished event with a completion flag, a score, the level text and
// optional extra properties.
//
// The backend in use until another is set is AnalyticsJsonLines, which writes the events to
// "analytics.jsonl" in the persistent data directory. Tests set a RecordingAnalytics.
#include <map>
#include <memory>
#include <string>

namespace platform {

using AnalyticsProperties = std::map<std::string, std::string>;

class IAnalyticsBackend {
public:
    virtual ~IAnalyticsBackend() = default;
    virtual void OnGameStarted(const std::string& level) = 0;
    virtual void OnGameFinished(bool levelComplete, float score, const std::string& level,
                                const AnalyticsProperties& eventProperties) = 0;
};

class AnalyticsSdk {
public:
    static void OnGameStarted(const std::string& level) { backend().OnGameStarted(level); }
    static void OnGameFinished(bool levelComplete, float score, const std::string& level,
                               const AnalyticsProperties& eventProperties = {}) {
        backend().OnGameFinished(levelComplete, score, level, eventProperties);
    }

    // Sets the backend; null goes back to the default one.
    static void SetBackend(std::shared_ptr<IAnalyticsBackend> backend);
    static IAnalyticsBackend& backend();
};

}  // namespace platform
