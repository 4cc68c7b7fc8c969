// The autoplay bot on the shipped game: it wins every template with the fewest swipes, and a
// level it cannot win in time is reported as not won.
#include <vector>

#include "app/autoplay.h"
#include "shipped_game_fixture.h"

using namespace platform;

namespace {

class Autoplay : public tidyfold_test::ShippedGameTest {
protected:
    // The base fixture is set up first; each test then starts from the scene at index 0.
    void SetUp() override {
        ShippedGameTest::SetUp();
        SceneManager::LoadSceneNow(0);
    }
    // The bot acts before each frame, so that frame already sees its input. The frame budget
    // bounds the loop: a bot that never finishes fails the done() assertion instead of hanging the
    // test.
    void Play(tidyfold::AutoplayBot& bot, int frames) {
        for (int i = 0; i < frames && !bot.done(); ++i) {
            bot.BeforeFrame();
            Frame();
        }
    }
};

TEST_F(Autoplay, WinsEveryTemplateInTurnWithTheFewestSwipes) {
    tidyfold::AutoplayBot bot(5);
    std::vector<std::string> lines;
    // The callback holds references to bot and lines, which both live until the test ends.
    bot.onLevelEnd = [&](const tidyfold::AutoplayLevel& l) { lines.push_back(FormatLevelLine(l, bot.frameLimit())); };
    Play(bot, 20000);
    ASSERT_TRUE(bot.done());
    EXPECT_FALSE(bot.failed()) << bot.failure();
    std::vector<int> templates, swipes;
    for (const auto& level : bot.levels()) {
        EXPECT_TRUE(level.won);
        templates.push_back(level.templateIndex);
        swipes.push_back(level.swipes);
    }
    // The bot was asked for five levels, and they must come in template order with none repeated
    // or skipped.
    EXPECT_EQ(templates, (std::vector<int>{1, 2, 3, 4, 5}));
    // Pants 2 (legs together, legs up); shirt 1 + 1 + 1; jeans 3; towel 2 and skirt 2; shirt
    // and shorts.
    EXPECT_EQ(swipes, (std::vector<int>{2, 3, 3, 4, 5}));
    // Five wins leave 5 in the saved preference; the failing run below leaves it at 0.
    EXPECT_EQ(Preferences::GetInt("Level"), 5);
    // This one is an assertion because lines[0] and lines[3] are read next.
    ASSERT_EQ(lines.size(), 5u);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(lines[0].rfind("level 1: template 1 (Level 1), ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("1 item, 2 moves, "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" frames, 2 swipes, won"), std::string::npos) << lines[0];
    EXPECT_NE(lines[3].find("2 items, 8 moves, "), std::string::npos) << lines[3];
    EXPECT_GE(haptics->Count(HapticPulse::Heavy), 5 * 2) << "a win and a retry per level at least";
}

TEST_F(Autoplay, ALevelNotWonWithinTheFrameLimitFailsTheRun) {
    // Each level gets 40 frames. Play allows 400, so it is the bot's own limit that ends the run.
    tidyfold::AutoplayBot bot(2, 40);
    Play(bot, 400);
    ASSERT_TRUE(bot.done());
    EXPECT_TRUE(bot.failed());
    // Two levels were asked for but only one is recorded: the run stops at the first level not
    // won.
    ASSERT_EQ(bot.levels().size(), 1u);
    EXPECT_FALSE(bot.levels()[0].won);
    EXPECT_EQ(FormatLevelLine(bot.levels()[0], 40)
                  .find("level 1: template 1 (Level 1), 1 item, 2 moves, not won within 40 frames"),
              0u);
    EXPECT_EQ(Preferences::GetInt("Level"), 0);
}

}  // namespace
