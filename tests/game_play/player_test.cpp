// Picking, dragging and dropping items with the pointer: the player's input routine and the
// item's put-back and placeable pulse.
#include <vector>

#include "game/high_light.h"
#include "gameplay_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/log.h"

using namespace platform;

namespace {

using tidyfold_test::GameplayTest;
using Pulses = std::vector<HapticPulse>;
constexpr HapticPulse kMedium = HapticPulse::Medium;
constexpr HapticPulse kHeavy = HapticPulse::Heavy;

bool Near(Vec3 a, Vec3 b, float tolerance = 1e-4f) { return (a - b).Magnitude() <= tolerance; }

class ItemHandling : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        LoadGame();
        StartGame();
    }
    Collider& PickOf(const std::string& item) { return *ItemNamed(item).PickCollider(); }
};

TEST_F(ItemHandling, APressPicksTheItemWhosePickColliderIsUnderThePointer) {
    Item& shirt = ItemNamed("Shirt");
    Press(kShirtInRoom);
    EXPECT_EQ(ThePlayer().heldItem.get(), &shirt);
    EXPECT_FALSE(PickOf("Shirt").enabled()) << "the drag and drop rays pass through the held item";
    EXPECT_TRUE(HighLight::RendererOf(TheDesk())->enabled()) << "the free desk is offered";
    EXPECT_EQ(haptics->pulses, Pulses{kMedium});
}

TEST_F(ItemHandling, PressesThatFindNoItemChangeNothing) {
    // Nothing at all; a root collider (no parent); a collider whose parent holds no item; a prop.
    for (Vec2 at : {kSky, kFloor, kShelf, Vec2{40, 520}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        haptics->Clear();
        Press(at);
        MoveBy({0, 40});
        Release();
        EXPECT_FALSE(ThePlayer().heldItem);
        EXPECT_TRUE(InputRunning());
        EXPECT_TRUE(PickOf("Shirt").enabled());
        const bool prop = at.x == 40;
        EXPECT_EQ(haptics->pulses, prop ? Pulses{kMedium} : Pulses{}) << "only the prop's own pulse";
    }
}

TEST_F(ItemHandling, TheItemFollowsTheDragPointAboveTheFingerAndWaitsOverTheSky) {
    Item& shirt = ItemNamed("Shirt");
    Press(kShirtInRoom);
    MoveTo({120, 300});  // drag point (120, 360): world (-1, z -0.5) on the floor's top
    EXPECT_TRUE(Near(shirt.transform().position(), {-1, 0, -0.5f}));
    MoveTo({280, 460});  // drag point 520: z 1.5
    EXPECT_TRUE(Near(shirt.transform().position(), {1, 0, 1.5f}));
    MoveTo({100, 700});  // the drag point meets nothing: the item stays
    EXPECT_TRUE(Near(shirt.transform().position(), {1, 0, 1.5f}));
    MoveTo({200, 300});  // and follows again
    EXPECT_TRUE(Near(shirt.transform().position(), {0, 0, -0.5f}));
}

TEST_F(ItemHandling, ADropWithoutTargetSendsTheItemBackIn025SecondsThenThePickColliderComesOn) {
    // Onto the floor, onto the shelf, into the sky, onto a place that is not offered.
    for (Vec2 to : {kFloor, Vec2{360, 420}, kSky, FingerFor({1.5f, 0.1f, 3})}) {
        SCOPED_TRACE(testing::Message() << to.x << "," << to.y);
        Item& shirt = ItemNamed("Shirt");
        const Vec3 start = shirt.startPlace;
        haptics->Clear();
        Press(kShirtInRoom);
        MoveTo(kFloor);  // away from its start first
        MoveTo(to);
        const Vec3 dropped = shirt.transform().position();
        Release();
        EXPECT_FALSE(ThePlayer().heldItem);
        EXPECT_EQ(haptics->pulses, (Pulses{kMedium, kMedium})) << "pick and drop";
        EXPECT_FALSE(HighLight::RendererOf(TheDesk())->enabled());
        Frame(14);
        EXPECT_FALSE(Near(shirt.transform().position(), start, 1e-3f));
        EXPECT_FALSE(PickOf("Shirt").enabled()) << "off while it moves back";
        Frame(2);
        EXPECT_TRUE(Near(shirt.transform().position(), start)) << dropped.x;
        EXPECT_TRUE(PickOf("Shirt").enabled());
        EXPECT_EQ(TheDesk().item.get(), nullptr);
    }
}

TEST_F(ItemHandling, AnUnfoldedItemDroppedOnTheFreeDeskLiesThereForFolding) {
    Item& shirt = ItemNamed("Shirt");
    LogCapture log;
    Press(kShirtInRoom);
    MoveTo(FingerFor({0, 0.1f, -3}));
    Release();
    EXPECT_EQ(log.Count(LogLevel::Info, "FoldItem"), 1);
    EXPECT_EQ(TheDesk().item.get(), &shirt);
    EXPECT_FALSE(TheDesk().GetComponent<Collider>()->enabled());
    EXPECT_TRUE(FoldRunning("Shirt"));
    for (Collider* c : shirt.Colliders()) EXPECT_EQ(c->enabled(), c != &PickOf("Shirt")) << c->GetName();
    EXPECT_EQ(haptics->pulses, (Pulses{kMedium, kMedium}));
    Frame(15);
    EXPECT_TRUE(Near(shirt.transform().position(), TheDesk().placement->position()));

    // The desk is taken: the other item goes back, and the shirt cannot be picked while folding.
    DragAndDrop(kPantsInRoom, FingerFor({0, 0.1f, -3}));
    Frame(16);
    EXPECT_EQ(TheDesk().item.get(), &shirt);
    EXPECT_TRUE(Near(ItemNamed("Pants").transform().position(), ItemNamed("Pants").startPlace));
    Press(kShirtOnDesk + Vec2{0, 30});  // on the shirt, off its parts
    EXPECT_FALSE(ThePlayer().heldItem);
    Release();
}

TEST_F(ItemHandling, AFoldedItemGoesOnlyToAnOfferedPlaceAndTheLastOneWinsInTheFrameItIsStored) {
    Item& shirt = ItemNamed("Shirt");
    Item& pants = ItemNamed("Pants");
    shirt.MarkPlaceable();
    pants.MarkPlaceable();
    Frame(40);
    haptics->Clear();

    // The shirt's named place is offered, the unnamed one not: a drop there sends it back.
    Press(kShirtInRoom);
    EXPECT_TRUE(PlaceNamed("Shirt").GetComponent<Collider>()->enabled());
    EXPECT_FALSE(PlaceNamed("").GetComponent<Collider>()->enabled());
    MoveTo(FingerFor({1.5f, 0.1f, 3}));
    Release();
    Frame(16);
    EXPECT_EQ(Manager().items.size(), 2u);
    EXPECT_TRUE(shirt.placeable);

    Place& shirtPlace = PlaceNamed("Shirt");
    DragAndDrop(kShirtInRoom, FingerFor({-1.5f, 0.1f, 3}));
    EXPECT_EQ(Manager().items.size(), 1u);
    EXPECT_EQ(Manager().places.size(), 1u);
    EXPECT_FALSE(shirtPlace.GetComponent<Collider>()->enabled());
    EXPECT_FALSE(HighLight::RendererOf(shirtPlace)->enabled());
    EXPECT_EQ(Manager().state(), LevelState::Playing);
    Frame(15);
    EXPECT_TRUE(Near(shirt.transform().position(), shirtPlace.placement->position()));

    // No place carries "Pants": the unnamed one takes it, and the level is won in that frame.
    LogCapture log;
    haptics->Clear();
    Press(kPantsInRoom);
    MoveTo(FingerFor({1.5f, 0.1f, 3}));
    Release();
    EXPECT_TRUE(Manager().items.empty());
    EXPECT_EQ(Manager().state(), LevelState::Won);
    EXPECT_EQ(log.Count(LogLevel::Info, "Level Win!"), 1);
    EXPECT_EQ(haptics->pulses, (Pulses{kMedium, kHeavy, kMedium})) << "pick, win, drop";
    EXPECT_FALSE(InputRunning());
    EXPECT_FALSE(ThePlayer().heldItem);
    EXPECT_FALSE(pants.PickCollider()->enabled()) << "a stored item is never picked again";
}

TEST_F(ItemHandling, AFoldedItemDroppedFromTheDeskIntoTheRoomFreesTheDeskAndStaysPlaceable) {
    Item& pants = ItemNamed("Pants");
    PutOnDesk(kPantsInRoom);
    pants.MarkPlaceable();
    Frame(40);
    EXPECT_EQ(TheDesk().item.get(), &pants) << "it stays on the desk until picked";
    DragAndDrop(kPartCOnDesk, kFloor);
    EXPECT_EQ(TheDesk().item.get(), nullptr);
    EXPECT_TRUE(TheDesk().GetComponent<Collider>()->enabled());
    Frame(16);
    EXPECT_TRUE(pants.placeable);
    EXPECT_TRUE(Near(pants.transform().position(), pants.startPlace));
}

TEST_F(ItemHandling, MarkPlaceableLeavesOnlyThePickColliderOnAndPulsesTheItem) {
    Item& shirt = ItemNamed("Shirt");
    for (Collider* c : shirt.Colliders()) c->SetEnabled(true);
    shirt.MarkPlaceable();
    EXPECT_TRUE(shirt.placeable);
    for (Collider* c : shirt.Colliders()) EXPECT_EQ(c->enabled(), c == &PickOf("Shirt")) << c->GetName();
    EXPECT_EQ(haptics->pulses, Pulses{kHeavy});
    Frame(18);  // 0.3 s: out at 1.3
    EXPECT_NEAR(shirt.transform().localScale.x, 1.3f, 1e-3f);
    Frame(18);  // and back
    EXPECT_NEAR(shirt.transform().localScale.y, 1.0f, 1e-3f);
    Frame(5);
    EXPECT_EQ(shirt.transform().localScale, (Vec3{1, 1, 1}));
}

// The pulse goes out to the uniform scale 1.3 itself, not 1.3 times the scale the item has, and
// back to that scale.
TEST_F(ItemHandling, ThePlaceablePulseGoesToScale13WhateverTheScaleItStartsFrom) {
    Item& shirt = ItemNamed("Shirt");
    shirt.transform().localScale = {0.5f, 0.8f, 0.5f};
    shirt.MarkPlaceable();
    Frame(18);  // 0.3 s
    EXPECT_TRUE(Near(shirt.transform().localScale, {1.3f, 1.3f, 1.3f}, 1e-3f));
    Frame(18);
    EXPECT_TRUE(Near(shirt.transform().localScale, {0.5f, 0.8f, 0.5f}, 1e-3f));
}

// The drop tweens turn the item to the world rotation of the placement: the desk's when it goes
// there to be folded, the place's when it is stored. Both placements are turned, as are the desk
// and the place that hold them (half a turn, so that their colliders cover the same ground).
TEST_F(ItemHandling, DropsTurnTheItemToTheRotationOfThePlacement) {
    auto expectSameRotation = [](Quat a, Quat b) {
        for (Vec3 axis : {Vec3::Forward(), Vec3::Up()})
            EXPECT_TRUE(Near(a * axis, b * axis)) << "axis " << axis.x << axis.y << axis.z;
    };
    TheDesk().transform().localRotation = Quat::Euler(0, 180, 0);
    TheDesk().placement->localRotation = Quat::Euler(0, 30, 0);
    Place& shirtPlace = PlaceNamed("Shirt");
    shirtPlace.transform().localRotation = Quat::Euler(0, 180, 0);
    shirtPlace.placement->localRotation = Quat::Euler(10, -60, 0);
    Item& shirt = ItemNamed("Shirt");

    PutOnDesk(kShirtInRoom);
    ASSERT_EQ(TheDesk().item.get(), &shirt);
    expectSameRotation(shirt.transform().rotation(), TheDesk().placement->rotation());

    shirt.MarkPlaceable();
    Frame(40);
    DragAndDrop(kShirtOnDesk, FingerFor({-1.5f, 0.1f, 3}));
    ASSERT_EQ(Manager().items.size(), 1u) << "stored";
    Frame(16);
    expectSameRotation(shirt.transform().rotation(), shirtPlace.placement->rotation());
    EXPECT_TRUE(Near(shirt.transform().position(), shirtPlace.placement->position()));
}

}  // namespace
