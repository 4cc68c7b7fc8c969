/*
 * Passes level events straight to the SDK, with both completion overloads ending in one call.
 */
#include "game/analytics.h"

#include "platform/services/analytics_sdk.h"

void Analytics::SendLevelStart(const std::string& level) { platform::AnalyticsSdk::OnGameStarted(level); }

void Analytics::SendLevelComplete(const std::string& level, int score, bool levelComplete) {
    // The cast picks the float overload; without it this would call itself endlessly.
    SendLevelComplete(level, static_cast<float>(score), levelComplete);
}

void Analytics::SendLevelComplete(const std::string& level, float score, bool levelComplete) {
    platform::AnalyticsSdk::OnGameFinished(levelComplete, score, level);
}
