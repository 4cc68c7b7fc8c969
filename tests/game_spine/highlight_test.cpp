// Place highlighting: where a picked item may go, and switching everything off on release.
#include <string>
#include <vector>

#include "game/desk.h"
#include "game/game_manager.h"
#include "game/high_light.h"
#include "game/item.h"
#include "game/place.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "support/engine_test.h"

using namespace platform;

class Highlighting : public tidyfold_test::EngineTest {
protected:
    // A target object with a collider (for places) and a child highlight, both off.
    template <typename T>
    T& Target(const std::string& name) {
        auto& o = SceneObject::Create(name);
        auto& t = o.AddComponent<T>();
        o.AddComponent<BoxCollider>().SetEnabled(false);
        auto& light = SceneObject::Create("HighLight");
        light.transform().SetParent(&o.transform());
        light.AddComponent<HighLight>();
        light.AddComponent<MeshRenderer>().SetEnabled(false);
        return t;
    }
    // The desk and one place per name, collected by the manager on its first frame.
    void Build(const std::vector<std::string>& placeNames) {
        desk = &Target<Desk>("Desk");
        for (auto& n : placeNames) Target<Place>("Place " + n).objectName = n;
        manager = &SceneObject::Create("GameManager").AddComponent<GameManager>();
        Frame();
    }
    Item& MakeItem(const std::string& name, bool placeable) {
        auto& item = SceneObject::Create(name).AddComponent<Item>();
        item.placeable = placeable;
        return item;
    }
    // "CH" per place: collider on (C) or off (c), highlight on (H) or off (h).
    std::vector<std::string> PlaceStates() {
        std::vector<std::string> out;
        for (auto& p : manager->places)
            out.push_back(std::string(p->GetComponent<Collider>()->enabled() ? "C" : "c") +
                          (HighLight::RendererOf(*p)->enabled() ? "H" : "h"));
        return out;
    }
    bool DeskLit() { return HighLight::RendererOf(*desk)->enabled(); }

    Desk* desk = nullptr;
    GameManager* manager = nullptr;
};

using States = std::vector<std::string>;

TEST_F(Highlighting, APlaceableItemIsOfferedThePlacesOfItsNameElseTheUnnamedOnes) {
    struct Case {
        const char* what;
        std::vector<std::string> places;
        std::string item;
        States expected;
    };
    const Case cases[] = {
        {"its named place only", {"Shirt", "", "Pants"}, "Shirt", {"CH", "ch", "ch"}},
        {"two places of its name", {"Shirt", "Shirt", ""}, "Shirt", {"CH", "CH", "ch"}},
        {"no place of its name: the unnamed ones", {"Shirt", "", ""}, "Sock", {"ch", "CH", "CH"}},
        {"no place at all", {"Shirt", "Pants"}, "Sock", {"ch", "ch"}},
        {"names compare exactly", {"shirt", "Shirt "}, "Shirt", {"ch", "ch"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Build(c.places);
        // Switched on as authored, to see that every place is set either way.
        for (auto& p : manager->places) p->GetComponent<Collider>()->SetEnabled(true);
        manager->HighlightItems(&MakeItem(c.item, true));
        EXPECT_EQ(PlaceStates(), c.expected);
        EXPECT_FALSE(DeskLit()) << "the desk is not touched";
    }
}

TEST_F(Highlighting, AnUnfoldedItemLightsTheDeskOnlyWhileItIsFreeAndLeavesThePlaces) {
    Build({"Shirt"});
    auto& place = *manager->places[0];
    place.GetComponent<Collider>()->SetEnabled(true);  // as authored
    auto& shirt = MakeItem("Shirt", false);
    manager->HighlightItems(&shirt);
    EXPECT_TRUE(DeskLit());
    EXPECT_EQ(PlaceStates(), States{"Ch"});

    manager->HighlightItems(nullptr);
    desk->item = &MakeItem("Pants", false);
    manager->HighlightItems(&shirt);
    EXPECT_FALSE(DeskLit());
}

TEST_F(Highlighting, AReleaseSwitchesTheDeskAndEveryRemainingPlaceOff) {
    Build({"Shirt", "", "Pants"});
    auto& shirt = MakeItem("Shirt", true);
    manager->HighlightItems(&shirt);
    HighLight::Show(*desk, true);
    // A filled place has left the list: the release leaves it alone.
    Place& filled = *manager->places[2];
    manager->places.pop_back();
    filled.GetComponent<Collider>()->SetEnabled(true);

    manager->HighlightItems(nullptr);
    EXPECT_FALSE(DeskLit());
    EXPECT_EQ(PlaceStates(), (States{"ch", "ch"}));
    EXPECT_TRUE(filled.GetComponent<Collider>()->enabled());

    // A destroyed item counts as none.
    manager->HighlightItems(&shirt);
    Ref<Item> gone(&shirt);
    Destroy(&shirt.sceneObject());
    Frame();
    manager->HighlightItems(gone);
    EXPECT_EQ(PlaceStates(), (States{"ch", "ch"}));
}

TEST_F(Highlighting, TheHighlightIsTheFirstMarkedRendererOfTheHierarchyAndMayBeMissing) {
    Build({});
    auto& bare = SceneObject::Create("Bare").AddComponent<Place>();
    bare.objectName = "Shirt";
    manager->places.emplace_back(&bare);
    manager->HighlightItems(&MakeItem("Shirt", true));  // no collider, no highlight: nothing to switch
    manager->HighlightItems(nullptr);

    auto& own = SceneObject::Create("Own");
    own.AddComponent<HighLight>();
    auto& ownRenderer = own.AddComponent<MeshRenderer>();
    auto& child = SceneObject::Create("Child");
    child.transform().SetParent(&own.transform());
    child.AddComponent<HighLight>();
    child.AddComponent<MeshRenderer>();
    EXPECT_EQ(HighLight::RendererOf(ownRenderer), &ownRenderer);
    EXPECT_EQ(HighLight::RendererOf(bare), nullptr);
}
