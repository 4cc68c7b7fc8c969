// Tap-animated props: each press on the prop's collider plays its next animator state.
#include <string>
#include <vector>

#include "game/interactive_element.h"
#include "gameplay_fixture.h"

using namespace platform;

namespace {

// The lamp is looked up only after LoadGame and StartGame, so the pointer belongs to the scene
// under test, and the tests reach its animator through it.
class Props : public tidyfold_test::GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        LoadGame();
        StartGame();
        lamp = SceneObject::Find("Lamp")->GetComponent<InteractiveElement>();
    }
    static constexpr Vec2 kLamp{40, 520};
    // Gives the first of the four known names the animator's current state answers to, or "?" for
    // a state outside them.
    std::string Playing() {
        const auto info = lamp->GetComponent<Animator>()->GetCurrentAnimatorStateInfo();
        for (const char* name : {"Idle", "Wobble", "Nod", "Hop"})
            if (info.IsName(name)) return name;
        return "?";
    }
    float PlayingTime() { return lamp->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().normalizedTime; }
    InteractiveElement* lamp = nullptr;
};

TEST_F(Props, TapsPlayTheStatesInTurnWithAPulseEach) {
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i) {
        Tap(kLamp);
        played.push_back(Playing());
    }
    // The index holds the state the next tap plays: it runs 0, 1, 2, back to 0, so the fourth tap
    // plays Wobble again and leaves 1.
    EXPECT_EQ(played, (std::vector<std::string>{"Wobble", "Nod", "Hop", "Wobble"}));
    EXPECT_EQ(lamp->index, 1);
    EXPECT_EQ(haptics->Count(HapticPulse::Medium), 4);
    EXPECT_FALSE(ThePlayer().heldItem) << "a tap on a prop picks no item";
}

TEST_F(Props, WithOneNameEveryTapPlaysItAgainFromTheStart) {
    lamp->animationName = {"Nod"};
    Tap(kLamp);
    Frame(20);
    // The state must be well under way first, or the low time after the second tap would not prove
    // a restart.
    EXPECT_GT(PlayingTime(), 0.2f);
    Tap(kLamp);
    EXPECT_EQ(Playing(), "Nod");
    EXPECT_LT(PlayingTime(), 0.05f);
    EXPECT_EQ(lamp->index, 0);
}

TEST_F(Props, AnEmptyListIgnoresTapsAndAnIndexOutsideTheListIsWrappedIntoIt) {
    lamp->animationName.clear();
    Tap(kLamp);
    EXPECT_EQ(Playing(), "Idle");
    EXPECT_TRUE(haptics->pulses.empty());

    lamp->animationName = {"Wobble", "Nod", "Hop"};
    // With three names, 7 wraps to 1, plays Nod and leaves 2; -1 wraps to 2, plays Hop and leaves
    // 0.
    for (auto [set, plays, next] : {std::tuple{7, "Nod", 2}, std::tuple{-1, "Hop", 0}}) {
        lamp->index = set;
        Tap(kLamp);
        EXPECT_EQ(Playing(), plays);
        EXPECT_EQ(lamp->index, next);
    }
    EXPECT_TRUE(InputRunning());
}

}  // namespace
