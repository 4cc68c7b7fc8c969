/*
 * Stores analytics calls as comparable values, so that a test can set RecordingAnalytics as the
 * backend, run game code and compare `events` with what it expects. Both handlers append, so the
 * vector keeps call order until Clear() empties it.
 */
#pragma once
// RecordingAnalytics: an analytics backend that keeps every event in order (tests).
#include <string>
#include <vector>

#include "platform/services/analytics_sdk.h"

namespace platform {

struct AnalyticsEvent {
    enum class Kind { GameStarted, GameFinished };
    Kind kind = Kind::GameStarted;
    std::string level;
    bool levelComplete = false;  // game finished only
    float score = 0;             // game finished only
    AnalyticsProperties eventProperties;
    // Compares every field, scores exactly; an event whose score is NaN does not even equal
    // itself.
    bool operator==(const AnalyticsEvent&) const = default;
};

class RecordingAnalytics final : public IAnalyticsBackend {
public:
    std::vector<AnalyticsEvent> events;

    void OnGameStarted(const std::string& level) override {
        events.push_back({AnalyticsEvent::Kind::GameStarted, level, false, 0, {}});
    }
    void OnGameFinished(bool levelComplete, float score, const std::string& level,
                        const AnalyticsProperties& eventProperties) override {
        events.push_back({AnalyticsEvent::Kind::GameFinished, level, levelComplete, score, eventProperties});
    }
    void Clear() { events.clear(); }
};

}  // namespace platform
