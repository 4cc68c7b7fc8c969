// The rooms the levels move through and the rewards that appear in them, on the game as shipped:
// which room a stored "Level" shows, what it dresses the shared scenery in, and which rewards
// stand in it (and which one is celebrated) after how many levels won.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/interactive_element.h"
#include "game/level_replay.h"
#include "game/room.h"
#include "game/room_sequence.h"
#include "game/room_unlock.h"
#include "platform/audio/audio.h"
#include "platform/audio/recording_audio.h"
#include "platform/render/key_light.h"
#include "platform/render/mesh_renderer.h"
#include "shipped_game_fixture.h"

using namespace platform;

namespace {

TEST(RoomOfTemplate, TemplatesGoToTheRoomsInGroupsAndThoseBeyondStayInTheLast) {
    struct Case {
        int templateIndex, levelsPerRoom, roomCount, room;
    };
    constexpr Case kCases[] = {
        {0, 20, 3, 0},  {19, 20, 3, 0}, {20, 20, 3, 1}, {39, 20, 3, 1},
        {40, 20, 3, 2}, {59, 20, 3, 2}, {75, 20, 3, 2},  // more templates than the rooms have groups for: the last room
        {-4, 20, 3, 0},                                  // never below the first
        {7, 0, 3, 2},                                    // a group of none is a group of one
        {7, 5, 0, 0},                                    // no rooms
        {9, 5, 1, 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(RoomSequence::RoomOfTemplate(c.templateIndex, c.levelsPerRoom, c.roomCount), c.room)
            << c.templateIndex << " of " << c.levelsPerRoom << " a room, " << c.roomCount << " rooms";
}

class Rooms : public tidyfold_test::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        Audio::Reset();
        audio = std::make_shared<RecordingAudio>();
        Audio::SetBackend(audio);
    }
    void TearDown() override {
        Audio::Reset();
        ShippedGameTest::TearDown();
    }
    static RoomSequence& Sequence() { return *FindObjectOfType<RoomSequence>(); }
    static std::string ShownRoom() {
        const auto& rooms = Sequence().rooms;
        const int shown = Sequence().shownRoom();
        return shown < 0 ? std::string("none") : rooms[static_cast<size_t>(shown)]->GetName();
    }
    // The rewards standing in the room, in scene order, a celebrated one marked with a '*'.
    static std::vector<std::string> Unlocks() {
        std::vector<std::string> names;
        for (RoomUnlock* unlock : FindObjectsOfType<RoomUnlock>())
            names.push_back(unlock->GetName() + (unlock->celebrating() ? "*" : ""));
        return names;
    }
    static std::string MaterialOf(const std::string& object) {
        const auto* renderer = SceneObject::Find(object)->GetComponent<MeshRenderer>();
        return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->GetName() : std::string("none");
    }
    std::shared_ptr<RecordingAudio> audio;
};

TEST_F(Rooms, TheLevelsMoveThroughTheRoomsInTwentiesAndCycleWithTheTemplates) {
    struct Case {
        int levelsWon;
        const char* room;
    };
    constexpr Case kCases[] = {{0, "Bedroom"},       {19, "Bedroom"},      {20, "Laundry Room"}, {39, "Laundry Room"},
                               {40, "Child's Room"}, {59, "Child's Room"}, {60, "Bedroom"},      {85, "Laundry Room"},
                               {-1, "Child's Room"}};  // a damaged count wraps like the template
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.levelsWon);
        Build(c.levelsWon);
        ASSERT_EQ(Manager().levels.size(), 60u);
        EXPECT_EQ(ShownRoom(), c.room);
        int shown = 0;
        for (const auto& room : Sequence().rooms) shown += room->sceneObject().activeInHierarchy() ? 1 : 0;
        EXPECT_EQ(shown, 1) << "one room's scenery at a time";
        ASSERT_NE(KeyLight::main(), nullptr);
        EXPECT_EQ(KeyLight::main()->GetName(), c.room) << "lit from the room's own angle";
    }
}

TEST_F(Rooms, AReplayedLevelIsPlayedInItsOwnRoom) {
    LevelReplay::Request(5);  // a bedroom level, asked for from the map with thirty levels won
    Build(30);
    EXPECT_EQ(Manager().playedLevel(), 5);
    EXPECT_EQ(ShownRoom(), "Bedroom");
}

TEST_F(Rooms, EachRoomHasItsOwnFloorWallsWardrobeTraysAndLightAndKeepsTheWardrobesShape) {
    std::vector<std::string> looks;
    std::vector<Vec3> lights;
    for (int first : {0, 20, 40}) {
        Build(first);
        SCOPED_TRACE(ShownRoom());
        looks.push_back(MaterialOf("Floor Boards") + " " + MaterialOf("Back Wall") + " " + MaterialOf("Chest") + " " +
                        MaterialOf("Tray"));
        lights.push_back(KeyLight::main()->TravelOr({}));
        // The wardrobe keeps its four places where they were.
        ASSERT_EQ(Manager().places.size(), 4u);
        EXPECT_NEAR(SceneObject::Find("Place Shirt")->transform().position().x, -2.1f, 1e-4f);
        EXPECT_NEAR(SceneObject::Find("Place Any 2")->transform().position().x, 2.1f, 1e-4f);
        // Its own props, tap-animated.
        int props = 0;
        for (InteractiveElement* prop : FindObjectsOfType<InteractiveElement>()) props += prop->animationName.size() >= 2;
        EXPECT_GE(props, 2);
    }
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b) {
            EXPECT_NE(looks[a], looks[b]);
            EXPECT_LT(lights[a].x * lights[b].x + lights[a].y * lights[b].y + lights[a].z * lights[b].z, 0.995f)
                << "rooms " << a << " and " << b << " are lit from the same angle";
        }
}

TEST_F(Rooms, ARewardStandsInItsRoomFromTheLevelWonThatEarnsItAndIsCelebratedOnlyThen) {
    struct Case {
        int levelsWon;
        std::vector<std::string> unlocks;
    };
    const Case kCases[] = {
        {0, {}},
        {4, {}},
        {5, {"Books*"}},
        {6, {"Books"}},
        {10, {"Books", "Pouf*"}},
        {15, {"Books", "Pouf", "Little Plant*"}},
        {19, {"Books", "Pouf", "Little Plant"}},
        {20, {}},  // a new room starts bare
        {25, {"Detergent*"}},
        {34, {"Detergent", "Towel Stack"}},
        {35, {"Detergent", "Towel Stack", "Fern*"}},
        {40, {}},
        {45, {"Teddy*"}},
        {50, {"Teddy", "Blocks*"}},
        {59, {"Teddy", "Blocks", "Night Light"}},
        {60, {"Books", "Pouf", "Little Plant"}},  // the second time round: everything earned stays
        {125, {"Books", "Pouf", "Little Plant"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.levelsWon);
        Build(c.levelsWon);
        EXPECT_EQ(Unlocks(), c.unlocks);
    }
}

TEST_F(Rooms, ACelebratedRewardPopsInWithASparkleAndAChimeAndEndsAtItsOwnSize) {
    Build(10);  // the pouf earned by the tenth win
    RoomUnlock& pouf = *SceneObject::Find("Pouf")->GetComponent<RoomUnlock>();
    ASSERT_TRUE(pouf.celebrating());
    EXPECT_EQ(pouf.transform().localScale.x, 0.0f) << "not there before it pops in";
    const auto chimes = [&] {
        const auto names = audio->names();
        return std::count(names.begin(), names.end(), "unlock");
    };
    const int delayFrames = static_cast<int>(pouf.delay * 60.0f);
    Frame(delayFrames - 2);
    EXPECT_EQ(chimes(), 0);
    Frame(4);
    EXPECT_EQ(chimes(), 1);
    bool sparkle = false;
    for (ParticleSystem* p : FindObjectsOfType<ParticleSystem>()) sparkle |= p->isPlaying();
    EXPECT_TRUE(sparkle) << "a sparkle where it appears";
    // Eased out back: past its size before it settles.
    float most = 0;
    for (int i = 0; i < static_cast<int>(pouf.popSeconds * 60.0f) + 4; ++i) {
        Frame();
        most = std::max(most, pouf.transform().localScale.x);
    }
    EXPECT_GT(most, 1.02f);
    EXPECT_FLOAT_EQ(pouf.transform().localScale.x, 1.0f);
    EXPECT_FALSE(pouf.celebrating());
    Frame(120);
    EXPECT_EQ(chimes(), 1) << "one chime";
    // The book stack earned before stood at its size from the start, uncelebrated.
    EXPECT_FLOAT_EQ(SceneObject::Find("Books")->transform().localScale.x, 1.0f);
}

TEST_F(Rooms, ARoomDressesOnlyTheSharedSceneryWithItsSwaps) {
    Build(20);
    Room& laundry = *Sequence().rooms[1];
    // Built again by the sequence: nothing left to swap, and the room's own mat untouched.
    EXPECT_EQ(laundry.Dress(), 0);
    EXPECT_EQ(MaterialOf("Bath Mat"), "laundry_mat");
    EXPECT_EQ(MaterialOf("Chest"), "laundry_wardrobe");
}

}  // namespace
