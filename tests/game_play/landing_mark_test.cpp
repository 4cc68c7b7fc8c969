// The landing mark of the shipped game: while an item is held, the place a release would land on
// glows and a shadow lies under the drop point; a release lands exactly where a place glows.
#include <algorithm>
#include <string>

#include "game/high_light.h"
#include "game/landing_mark.h"
#include "platform/render/mesh_renderer.h"
#include "shipped_game_fixture.h"

using namespace platform;

namespace {

class LandingMarkTest : public tidyfold_test::ShippedGameTest {
protected:
    LandingMark& Mark() { return *FindObjectOfType<LandingMark>(); }
    Item& TheItem() { return *Manager().items.front(); }
    // A stored item leaves the manager's list in the same frame as the release, so its absence
    // there is the sign of a landing. Items are compared by address.
    bool Stored(const Item& item) {
        return std::none_of(Manager().items.begin(), Manager().items.end(),
                            [&](const Ref<Item>& i) { return i.get() == &item; });
    }
    // Level 1's pants picked up (folded first when asked) and held with the finger at `finger`.
    void HoldAt(Vec2 finger, bool folded) {
        // The level is built anew on each call, so an earlier drop cannot influence the next one.
        // The pointer is still pressed on return, and the caller does the release.
        Build(0);
        StartGame();
        if (folded) {
            TheItem().MarkPlaceable();
            // The placeable pulse takes 0.3 s out and 0.3 s back, 36 frames, so 40 let it end
            // before the press.
            Frame(40);
        }
        Press(ScreenOf(TheItem().transform().position()));
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(ThePlayer().heldItem.get(), &TheItem());
        MoveTo(finger);
    }
};

TEST_F(LandingMarkTest, AReleaseLandsWhereAndOnlyWhereAPlaceIsMarkedAcrossTheScreen) {
    for (const bool folded : {false, true}) {
        int marked = 0, unmarked = 0;
        for (int row = 1; row < 16; ++row)
            for (int column = 1; column < 9; ++column) {
                // Dividing by 9 and 16 keeps the finger off the screen's edges: 8 columns from x
                // 60 to 480 and 15 rows, 120 drops for each state of the item.
                const Vec2 finger{540.0f * static_cast<float>(column) / 9, 1170.0f * static_cast<float>(row) / 16};
                SCOPED_TRACE((folded ? "folded, finger at " : "unfolded, finger at ") + std::to_string(finger.x) + ", " +
                             std::to_string(finger.y));
                HoldAt(finger, folded);
                Item& item = TheItem();
                // Read before the release, so that the mark shown during the hold is compared with
                // what the drop then did.
                Component* landing = Mark().landing();
                EXPECT_TRUE(Mark().shadowShown()) << "the drop's ray meets the room everywhere";
                Release();
                const bool landed = folded ? Stored(item) : TheDesk().item.get() == &item;
                EXPECT_EQ(landing != nullptr, landed);
                (landing ? marked : unmarked) += 1;
            }
        // Without these minimums the test would also pass if nothing were ever marked and nothing
        // ever landed.
        EXPECT_GE(marked, 3) << (folded ? "over the trays" : "over the desk");
        EXPECT_GE(unmarked, 50);
    }
}

TEST_F(LandingMarkTest, TheLandingTrayGlowsUnlikeTheOtherLitOnesAndLetsGoOfItsColourAfterwards) {
    HoldAt({0, 0}, true);
    Item& item = TheItem();
    item.sceneObject().SetName("Towel");  // both places that take anything light up
    // The pick lit places for the old name, so the offer is made again for the new one.
    Manager().HighlightItems(Ref<Item>(&item));
    std::vector<Place*> lit;
    for (auto& place : Manager().places)
        if (HighLight::RendererOf(*place)->enabled()) lit.push_back(place.get());
    ASSERT_EQ(lit.size(), 2u);
    // Taken while neither tray is the landing one, as the reference for the checks below.
    const Color quiet = HighLight::RendererOf(*lit[0])->sharedMaterial()->GetColor("_BaseColor");

    const Vec3 top = HighLight::RendererOf(*lit[0])->transform().position();
    // The drop point lies above the finger by 60 pixels per 800 of screen height, here 87.75 of
    // 1170, so the finger goes that far below the tray.
    MoveTo(ScreenOf(top) - Vec2{0, 1170.0f * 60 / 800});
    Frame();
    EXPECT_EQ(Mark().landing(), lit[0]);
    const Color glow = HighLight::RendererOf(*lit[0])->sharedMaterial()->GetColor("_BaseColor");
    EXPECT_EQ(glow, Mark().landingColor);
    EXPECT_GT(glow.r - glow.g, quiet.r - quiet.g) << "warmer than the quiet light";
    EXPECT_GT(glow.a, quiet.a * 0.6f) << "and brighter: steady, over the quiet light at its faintest";
    EXPECT_EQ(HighLight::RendererOf(*lit[0])->sharedMaterial()->GetFloat("_Pulse"), 0.0f);
    EXPECT_EQ(HighLight::RendererOf(*lit[1])->sharedMaterial()->GetColor("_BaseColor"), quiet);

    MoveTo({270, 900});  // over the rug: no place there
    EXPECT_EQ(Mark().landing(), nullptr);
    // The item is still held: the tray returns to its exact earlier colour, while the shadow needs
    // no place beneath it.
    EXPECT_EQ(HighLight::RendererOf(*lit[0])->sharedMaterial()->GetColor("_BaseColor"), quiet);
    EXPECT_TRUE(Mark().shadowShown());
    Release();
    Frame();
    EXPECT_FALSE(Mark().shadowShown()) << "nothing held";
}

}  // namespace
