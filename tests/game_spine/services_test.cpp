// The analytics facade and the file backends of analytics and haptics.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/analytics.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics_json_lines.h"
#include "platform/services/haptics_log.h"
#include "spine_fixture.h"

using namespace platform;

// The tests send events through the facade or the service classes and check what arrives, either
// in the fixture's recording backend or as lines of text in the data folder. Passing a null
// backend switches a service to its default, which writes the file.
class Services : public tidyfold_test::SpineTest {
protected:
    // A file that cannot be opened gives an empty list, so a missing file shows up as a wrong line
    // count or content.
    std::vector<std::string> Lines(const std::string& file) {
        std::ifstream in(root_ / "data" / file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

TEST_F(Services, TheFacadeSendsTheLevelTextAndAFloatScoreWithoutExtraProperties) {
    Analytics::SendLevelStart("3");
    // The whole number 7 arrives as a float score. Both 7 and 0.25 are exact in binary, so plain
    // equality holds.
    Analytics::SendLevelComplete("3", 7, false);
    Analytics::SendLevelComplete("3", 0.25f, true);
    EXPECT_EQ(analytics->events, (std::vector<AnalyticsEvent>{{AnalyticsEvent::Kind::GameStarted, "3", false, 0, {}},
                                                              {AnalyticsEvent::Kind::GameFinished, "3", false, 7, {}},
                                                              {AnalyticsEvent::Kind::GameFinished, "3", true, 0.25f, {}}}));
}

TEST_F(Services, TheGamesAnalyticsGoToAJsonLinesFileInTheDataFolder) {
    AnalyticsSdk::SetBackend(nullptr);  // the default backend
    Analytics::SendLevelStart("1");
    Analytics::SendLevelComplete("1", 0.0f, true);
    // Called on the SDK directly because the facade passes no properties; the two lines before it
    // show that the key is left out when there are none.
    AnalyticsSdk::OnGameFinished(false, 2.5f, "12", {{"reason", "quit"}});
    EXPECT_EQ(
        Lines("analytics.jsonl"),
        (std::vector<std::string>{
            R"({"event":"game_started","level":"1"})", R"({"event":"game_finished","level":"1","completed":true,"score":0})",
            R"({"event":"game_finished","level":"12","completed":false,"score":2.5,"properties":{"reason":"quit"}})"}));
}

TEST_F(Services, HapticPulsesGoToTheirOwnFile) {
    Haptics::SetBackend(nullptr);
    // Three frames run first so that the pulse below has a known, nonzero frame number.
    Frame(3);
    Haptics::Medium();
    Haptics::Heavy();
    auto lines = Lines("haptics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // what follows the frame number is not compared.
    EXPECT_EQ(lines[0].rfind(R"({"pulse":"medium","frame":3,)", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind(R"({"pulse":"heavy",)", 0), 0u) << lines[1];
}

TEST_F(Services, AnUnwritableDataFolderIsReportedOnceAndTheGameGoesOn) {
    // The data folder's name taken by a plain file: nothing can be written under it.
    const auto blocked = root_ / "blocked";
    // The temporary stream closes at the end of this statement, so the plain file exists before
    // the path is pointed at it.
    std::ofstream(blocked) << "x";
    Application::setPersistentDataPath(blocked.string());
    AnalyticsJsonLines sink;
    LogCapture log;
    sink.OnGameStarted("1");
    sink.OnGameStarted("2");
    // Two events were sent but one line is logged: the second failure is silent, and neither call
    // throws.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
}
