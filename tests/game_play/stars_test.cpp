// Stars, replays and the level map on the shipped game: how cleanly a level was played earns its
// stars, the best of each level is kept, a won level can be played again without moving the level
// flow on, and the map shows what the preferences hold.
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "game/fold_hints.h"
#include "game/level.h"
#include "game/level_map.h"
#include "game/level_replay.h"
#include "game/level_stars.h"
#include "game/play_tally.h"
#include "game/star_rule.h"
#include "game/win_celebration.h"
#include "game/won_stars.h"
#include "platform/audio/audio.h"
#include "platform/audio/recording_audio.h"
#include "platform/services/analytics_sdk.h"
#include "platform/services/recording_analytics.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shipped_game_fixture.h"

using namespace platform;

namespace {

// The first T of the loaded scene, active or not.
template <typename T>
T& Inactive() {
    for (auto& o : Scene::Active().objects())
        if (auto* t = o->GetComponent<T>()) return *t;
    throw std::runtime_error("no such component in the scene");
}

TEST(StarRuleTest, CleanPlayEarnsThreeStarsAndEachSlipCountsTheSame) {
    struct Case {
        PlaySlips slips;
        int stars;
    };
    const Case cases[] = {
        {{}, 3},
        {{.refusedDrops = 1}, 3},
        {{.idleSwipes = 1}, 3},
        {{.movesBack = 1}, 3},
        {{.refusedDrops = 1, .idleSwipes = 1}, 2},
        {{.movesBack = 1, .wrongBranches = 1}, 2},  // one wrong branch undone
        {{.refusedDrops = 2, .idleSwipes = 2}, 2},
        {{.idleSwipes = 5}, 1},
        {{.refusedDrops = 1, .idleSwipes = 1, .movesBack = 2, .wrongBranches = 1}, 1},
        {{.refusedDrops = 40, .idleSwipes = 40, .movesBack = 40, .wrongBranches = 40}, 1},
        {{.refusedDrops = 2147483647, .idleSwipes = 2147483647}, 1},  // no overflow into three stars
        {{.idleSwipes = -3}, 1},                                      // a damaged count earns the least
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slips.refusedDrops) + " drops, " + std::to_string(c.slips.idleSwipes) + " swipes, " +
                     std::to_string(c.slips.movesBack) + " back, " + std::to_string(c.slips.wrongBranches) + " wrong");
        EXPECT_EQ(StarRule::StarsFor(c.slips), c.stars);
    }
}

class StarsTest : public tidyfold_test::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        analytics = std::make_shared<RecordingAnalytics>();
        AnalyticsSdk::SetBackend(analytics);
    }
    void TearDown() override {
        AnalyticsSdk::SetBackend(nullptr);
        ShippedGameTest::TearDown();
    }
    PlayTally& Tally() { return *FindObjectOfType<PlayTally>(); }
    FoldHints& Hints() { return *FindObjectOfType<FoldHints>(); }
    // The item dragged from where it lies onto the desk (its centre dropped on the desk's).
    void ToDesk(Item& item) {
        Press(ScreenOf(item.transform().position()));
        MoveTo(FingerFor(TheDesk().placement->position()) - Vec2{0, 1170.0f * 60 / 800 - 60});
        Release();
        Frame(20);
    }
    // The item dragged up into the sky above the wardrobe and let go: the drop is refused.
    void DropNowhere(Item& item) {
        Press(ScreenOf(item.transform().position()));
        MoveTo({270, 1160});
        Release();
        Frame(30);
    }
    // Swipes the way the hint shows, from where it lies, after the pause that brings it.
    void FollowHint() {
        Frame(static_cast<int>(Hints().idleSeconds * 60) + 2);
        ASSERT_TRUE(Hints().arrow->sceneObject().activeSelf());
        const Transform& arrow = *Hints().arrow;
        const Vec2 from = ScreenOf(arrow.position()), d = ScreenOf(arrow.position() + arrow.forward()) - from;
        const Vec2 way = std::fabs(d.x) > std::fabs(d.y) ? Vec2{d.x > 0 ? 1.0f : -1.0f, 0} : Vec2{0, d.y > 0 ? 1.0f : -1.0f};
        Swipe(from, way);
    }
    // The bot plays the level in the room until it is won, and leaves the won panel up.
    void BotWins() {
        tidyfold::AutoplayBot bot(1);
        for (int i = 0; i < 20000 && Manager().state() != LevelState::Won; ++i) {
            bot.BeforeFrame();
            Frame();
        }
        ASSERT_FALSE(bot.failed()) << bot.failure();
        ASSERT_EQ(Manager().state(), LevelState::Won);
    }
    std::shared_ptr<RecordingAnalytics> analytics;
};

TEST_F(StarsTest, TheTallyCountsEachKindOfSlipAsItIsPlayed) {
    struct Case {
        const char* name;
        int level;  // template index
        std::function<void()> play;
        PlaySlips slips;
        int stars;
    };
    const Case cases[] = {
        {"folded by the hints",
         9,
         [this] {
             Item& shorts = ItemNamed("Pants");
             ToDesk(shorts);
             for (int i = 0; i < 6 && !shorts.placeable; ++i) FollowHint();
             EXPECT_TRUE(shorts.placeable);
         },
         {},
         3},
        {"a drop refused",
         9,
         [this] {
             DropNowhere(ItemNamed("Pants"));
             ToDesk(ItemNamed("Pants"));
         },
         {.refusedDrops = 1},
         3},
        {"a swipe no move takes, a wrong branch and the move back",
         9,
         [this] {
             Item& shorts = ItemNamed("Pants");
             ToDesk(shorts);
             FoldablePart& legs = *shorts.FoldController()->foldables.front();
             ASSERT_EQ(Hints().hintedPart(), &legs) << "a gesture never done is shown at once";
             const Vec2 onLegs = ScreenOf(Hints().arrow->position());
             Swipe(onLegs, {-1, 0});  // no move of the legs goes left
             Swipe(onLegs, {0, 1});   // up before they are together: the wrong branch
             EXPECT_EQ(legs.situation, "LegsUpFirst");
             FollowHint();  // the move back
             EXPECT_EQ(legs.progress, (Vec2i{0, 0}));
         },
         {.idleSwipes = 1, .movesBack = 1, .wrongBranches = 1},
         2},
        {"two drops refused, then a fold undone twice",
         9,
         [this] {
             Item& shorts = ItemNamed("Pants");
             DropNowhere(shorts);
             DropNowhere(shorts);
             ToDesk(shorts);
             FoldablePart& legs = *shorts.FoldController()->foldables.front();
             const Vec2 onLegs = ScreenOf(Hints().arrow->position());
             const Vec2i way = Hints().hintedDirection();
             const Vec2 onScreen{static_cast<float>(way.x), static_cast<float>(-way.y)};
             for (int i = 0; i < 2; ++i) {
                 Swipe(onLegs, onScreen);  // the legs together
                 EXPECT_EQ(legs.progress, way);
                 // And apart again, pressed where the next hint lies on them now.
                 Frame(static_cast<int>(Hints().idleSeconds * 60) + 2);
                 ASSERT_EQ(Hints().hintedPart(), &legs);
                 Swipe(ScreenOf(Hints().arrow->position()), onScreen * -1.0f);
                 EXPECT_EQ(legs.progress, (Vec2i{0, 0}));
             }
         },
         {.refusedDrops = 2, .movesBack = 2},
         2},  // four slips: the most for two stars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();  // every gesture new: its hint shown at once
        Build(c.level);
        StartGame();
        c.play();
        const PlaySlips s = Tally().slips();
        EXPECT_EQ(s.refusedDrops, c.slips.refusedDrops);
        EXPECT_EQ(s.idleSwipes, c.slips.idleSwipes);
        EXPECT_EQ(s.movesBack, c.slips.movesBack);
        EXPECT_EQ(s.wrongBranches, c.slips.wrongBranches);
        EXPECT_EQ(Tally().stars(), c.stars);
    }
}

TEST_F(StarsTest, AWinCountsItsStarsInOneByOneWithARisingSoundAndKeepsTheBest) {
    Audio::Reset();
    auto audio = std::make_shared<RecordingAudio>();
    Audio::SetBackend(audio);
    Preferences::SetInt(LevelStars::KeyOf(1), 2);
    Build(0);
    BotWins();
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
    EXPECT_EQ(LevelStars::Best(1), 3) << "a clean win beats the two stars kept";
    const WonStars& stars = *Manager().wonPanel->GetComponentInChildren<WonStars>();
    EXPECT_EQ(stars.earned(), 3);
    // Counted in one by one, each popping past full size (ease out back) and settling at 1.
    for (int i = 0; i < 3; ++i) {
        const float start = stars.firstDelay + stars.interval * static_cast<float>(i);
        EXPECT_EQ(stars.ScaleAt(i, start - 0.01f), 0.0f);
        EXPECT_GT(stars.ScaleAt(i, start + stars.popSeconds * 0.6f), 1.0f);
        EXPECT_FLOAT_EQ(stars.ScaleAt(i, start + stars.popSeconds), 1.0f);
    }
    Frame(120);
    std::vector<float> pitches;
    for (const auto& s : audio->started)
        if (s.sound == "star") pitches.push_back(s.pitch);
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_LT(pitches[0], pitches[1]);
    EXPECT_LT(pitches[1], pitches[2]);
    for (const auto& fill : stars.fills) EXPECT_FLOAT_EQ(fill->transform().localScale.x, 1.0f);
    Audio::Reset();

    // A worse replay of the level leaves the best as it was.
    EXPECT_EQ(LevelStars::Record(1, 1), 3);
    EXPECT_EQ(LevelStars::Best(1), 3);
}

TEST_F(StarsTest, StoredStarsOutsideZeroToThreeReadAsNone) {
    const struct {
        int32_t stored;
        int read;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 0}, {-1, 0}, {2147483647, 0}, {-2147483647 - 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::SetInt("Stars.7", c.stored);
        EXPECT_EQ(LevelStars::Best(7), c.read);
    }
    EXPECT_EQ(LevelStars::Best(8), 0) << "never won";
    Preferences::SetInt("Stars.7", 9);
    EXPECT_EQ(LevelStars::Record(7, 2), 2) << "a damaged value is beaten by any star";
    EXPECT_EQ(LevelStars::Record(7, 7), 3) << "held within 0..3";
    EXPECT_EQ(Preferences::GetInt("Stars.7"), 3);
}

TEST_F(StarsTest, AReplayBuildsTheWonLevelOnceAndItsWinLeavesLevelAlone) {
    Preferences::SetInt("Level", 5);
    LevelReplay::Request(2);
    Engine::Reset();
    SceneManager::LoadSceneNow(0);
    Frame();
    EXPECT_FALSE(Preferences::HasKey(LevelReplay::kKey)) << "taken by the build it was meant for";
    EXPECT_EQ(FindObjectOfType<Level>()->GetName(), "Level 2");
    EXPECT_TRUE(Manager().replaying());
    EXPECT_EQ(Manager().playedLevel(), 2);
    EXPECT_EQ(SceneObject::Find("LevelLabel")->GetComponent<Text>()->text, "Level 2");

    BotWins();
    EXPECT_EQ(Manager().state(), LevelState::Won);
    EXPECT_EQ(Preferences::GetInt("Level"), 5) << "a replay is no new level won";
    EXPECT_EQ(LevelStars::Best(2), 3);
    EXPECT_EQ(LevelStars::Best(6), 0);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].level, "2");
    EXPECT_EQ(analytics->events[1].level, "2");
    EXPECT_TRUE(analytics->events[1].levelComplete);

    // The won panel's control goes on to the next level, as ever.
    Manager().RetryLevel();
    Frame(2);
    EXPECT_EQ(FindObjectOfType<Level>()->GetName(), "Level 6");
    EXPECT_FALSE(Manager().replaying());
    analytics->Clear();
    BotWins();
    EXPECT_EQ(Preferences::GetInt("Level"), 6);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[1].level, "6");
}

TEST_F(StarsTest, OnlyAWonLevelIsReplayed) {
    for (int32_t asked : {0, -1, 4, 5, 2147483647}) {
        SCOPED_TRACE(asked);
        Preferences::SetInt("Level", 3);
        Preferences::SetInt(LevelReplay::kKey, asked);
        Build(3);
        EXPECT_FALSE(Manager().replaying());
        EXPECT_EQ(FindObjectOfType<Level>()->GetName(), "Level 4") << "the next level, as the flow has it";
        EXPECT_FALSE(Preferences::HasKey(LevelReplay::kKey));
    }
}

class LevelMapTest : public StarsTest {
protected:
    LevelMap& Map() { return Inactive<LevelMap>(); }
    // A click on an object's centre, as a finger gives it.
    void TapOn(const SceneObject& object) {
        const Rect r = ScreenRectOf(object);
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
};

TEST_F(LevelMapTest, ListsExactlyTheWonLevelsWithTheirStarsAfterAReload) {
    Preferences::SetInt("Level", 4);
    Preferences::SetInt("Stars.1", 3);
    Preferences::SetInt("Stars.2", 1);
    Preferences::SetInt("Stars.4", 7);  // damaged: no stars
    Preferences::SetInt("Stars.9", 3);  // not a level won
    Preferences::Reload();
    Build(4);
    ASSERT_FALSE(Map().sceneObject().activeSelf());
    TapOn(*SceneObject::Find("MapButton"));
    ASSERT_TRUE(Map().sceneObject().activeSelf()) << "opened from the start";
    EXPECT_EQ(Manager().state(), LevelState::WaitingForTap) << "the press belongs to the map, not the game";
    using Badge = LevelMap::Badge;
    EXPECT_EQ(Map().badges(), (std::vector<Badge>{{1, 3, true}, {2, 1, true}, {3, 0, true}, {4, 0, true}, {5, 0, false}}));
    ASSERT_EQ(Map().badgeObjects().size(), 5u);
    const SceneObject& second = *Map().badgeObjects()[1];
    EXPECT_EQ(second.transform().Find("Number")->GetComponent<Text>()->text, "2");
    EXPECT_EQ(second.transform().Find("Star 1")->GetComponent<Image>()->color, Map().starOn);
    EXPECT_EQ(second.transform().Find("Star 2")->GetComponent<Image>()->color, Map().starOff);
    EXPECT_FALSE(Map().badgeObjects()[4]->transform().Find("Star 1")->sceneObject().activeSelf())
        << "the next level has no stars yet";
    // The next level pulses; the won ones stay still.
    Frame(30);
    EXPECT_GT(Map().badgeObjects()[4]->transform().localScale.x, 1.0f);
    EXPECT_EQ(Map().badgeObjects()[0]->transform().localScale.x, 1.0f);

    // Its badge goes back to the game: the next level, still waiting for its tap.
    TapOn(*Map().badgeObjects()[4]);
    EXPECT_FALSE(Map().sceneObject().activeSelf());
    EXPECT_EQ(Manager().state(), LevelState::WaitingForTap);
    EXPECT_EQ(Preferences::GetInt("Level"), 4);

    // The map's button goes with the starting tap, as the prompt beside it does.
    const Ref<SceneObject> button = SceneObject::Find("MapButton");
    StartGame();
    EXPECT_EQ(Manager().state(), LevelState::Playing);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(LevelMapTest, AWonBadgeReplaysItsLevelAndTheLongPathScrollsByDrag) {
    Preferences::SetInt("Level", 30);
    Build(30);
    Map().Open();
    Frame();
    ASSERT_EQ(Map().badges().size(), 31u);
    const float opened = Map().scroll();
    EXPECT_GT(opened, 0.0f) << "opened with the next level in view, far up the path";
    const Rect next = ScreenRectOf(*Map().badgeObjects().back());
    EXPECT_GT(next.y, 0.0f);
    EXPECT_LT(next.yMax(), 1170.0f);

    // The path follows the finger: a drag up brings the lower levels into view, and stops at the first.
    Press({270, 300});
    for (int i = 0; i < 200; ++i) MoveBy({0, 40});
    Release();
    EXPECT_LT(Map().scroll(), opened);
    EXPECT_EQ(Map().scroll(), 0.0f);
    EXPECT_TRUE(Map().sceneObject().activeSelf()) << "a drag is no tap";

    TapOn(*Map().badgeObjects()[2]);
    Frame(2);
    EXPECT_EQ(FindObjectOfType<Level>()->GetName(), "Level 3");
    EXPECT_TRUE(Manager().replaying());
    EXPECT_EQ(Preferences::GetInt("Level"), 30);
}

TEST_F(LevelMapTest, TheWonPanelOpensTheMapAndItsPlayGoesOnToTheNextLevel) {
    Preferences::SetInt("Level", 0);
    Build(0);
    BotWins();
    Frame(60);
    TapOn(Manager().wonPanel->transform().Find("MapButton")->sceneObject());
    ASSERT_TRUE(Map().sceneObject().activeSelf());
    EXPECT_EQ(Map().badges(), (std::vector<LevelMap::Badge>{{1, 3, true}, {2, 0, false}}));
    TapOn(*SceneObject::Find("BackButton"));
    Frame(2);
    EXPECT_EQ(FindObjectOfType<Level>()->GetName(), "Level 2");
    EXPECT_EQ(Manager().state(), LevelState::WaitingForTap);
}

TEST_F(StarsTest, TheWonLineVariesByLevelAndEveryTenthLevelCelebratesMore) {
    Build(0);
    const WinCelebration& won = Inactive<WinCelebration>();
    ASSERT_GE(won.lines.size(), 3u);
    EXPECT_EQ(won.LineFor(1), won.lines[0]);
    EXPECT_EQ(won.LineFor(2), won.lines[1]);
    EXPECT_EQ(won.LineFor(1 + static_cast<int64_t>(won.lines.size())), won.lines[0]);
    EXPECT_EQ(won.LineFor(10), won.groupLine);
    EXPECT_EQ(won.LineFor(20), won.groupLine);
    EXPECT_TRUE(won.EndsGroup(60));
    EXPECT_FALSE(won.EndsGroup(11));
    // The panel's lines as the scene has them: `won` goes with its scene at the next Build.
    const std::string groupLine = won.groupLine, ninthLine = won.LineFor(9);

    Audio::Reset();
    auto audio = std::make_shared<RecordingAudio>();
    Audio::SetBackend(audio);
    for (int levelsWon : {8, 9}) {
        Build(levelsWon);
        BotWins();
        Frame(60);
        const std::string title = Manager().wonPanel->transform().Find("Content/Title")->GetComponent<Text>()->text;
        if (levelsWon == 9) EXPECT_EQ(title, groupLine);
        else EXPECT_EQ(title, ninthLine);
    }
    std::vector<std::string> wins;
    for (const auto& s : audio->started)
        if (s.sound == "win" || s.sound == "group-win") wins.push_back(s.sound);
    EXPECT_EQ(wins, (std::vector<std::string>{"win", "group-win"}));
    Audio::Reset();
}

}  // namespace
