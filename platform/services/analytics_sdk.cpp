/*
 * Keeps the one backend pointer that the whole process shares, and creates the default when it is
 * first needed.
 */
#include "platform/services/analytics_sdk.h"

#include "platform/services/analytics_json_lines.h"

namespace platform {
namespace {

std::shared_ptr<IAnalyticsBackend>& Current() {
    static auto& backend = *new std::shared_ptr<IAnalyticsBackend>;  // engine services live for the whole process
    return backend;
}

}  // namespace

void AnalyticsSdk::SetBackend(std::shared_ptr<IAnalyticsBackend> backend) { Current() = std::move(backend); }

// The reference does not keep the backend alive: fetch it again after SetBackend.
IAnalyticsBackend& AnalyticsSdk::backend() {
    auto& current = Current();
    if (!current) current = std::make_shared<AnalyticsJsonLines>();
    return *current;
}

}  // namespace platform
