// Every place of each shipped room takes a folded item released over it, on a phone held upright
// and turned: no prop's collider stands in front of a tray, and no prop or reward is drawn over one.
// Each room is built the second time round the levels, so that every reward it has stands in it.
#include <algorithm>
#include <string>
#include <vector>

#include "game/high_light.h"
#include "game/interactive_element.h"
#include "game/room_unlock.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "shipped_game_fixture.h"

using namespace platform;

namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kScreens[] = {{540, 1170}, {1170, 540}};

struct ScreenBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(Vec2 p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y); }
    bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The screen box of a renderer's mesh bounds, its eight corners seen through the main camera.
ScreenBox ScreenBoxOf(const MeshRenderer& renderer) {
    ScreenBox box;
    const auto* filter = renderer.GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return box;
    const Bounds b = filter->sharedMesh->bounds();
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{b.center.x + (corner & 1 ? 0.5f : -0.5f) * b.size.x,
                         b.center.y + (corner & 2 ? 0.5f : -0.5f) * b.size.y,
                         b.center.z + (corner & 4 ? 0.5f : -0.5f) * b.size.z};
        const Vec3 s = Camera::main()->WorldToScreenPoint(renderer.transform().TransformPoint(local));
        box.Add({s.x, s.y});
    }
    return box;
}

// The visible top of a place's tray: its highlight's upper face, in world space, at (u, v) in -1..1.
Vec3 TrayTopPoint(const Place& place, float u, float v) {
    const Transform& mark = HighLight::RendererOf(place)->transform();
    return mark.TransformPoint({u * 0.5f, 0.5f, v * 0.5f});
}

// "Level" values that build each room's first template with all of its rewards earned.
constexpr int kRoomsWithTheirRewards[] = {60, 80, 100};

constexpr float kQuarterPoints[][2] = {{0, 0}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};

class ReachablePlaces : public tidyfold_test::ShippedGameTest {};

TEST_F(ReachablePlaces, AFoldedItemReleasedOverAnyPointOfATrayTopIsStoredThereUprightAndTurned) {
    for (const int levelsWon : kRoomsWithTheirRewards)
        for (const ScreenSize screen : kScreens) {
            Screen::SetSize(screen.width, screen.height);
            Build(levelsWon);
            const auto placeCount = Manager().places.size();
            ASSERT_EQ(placeCount, 4u);
            for (size_t p = 0; p < placeCount; ++p) {
                for (const auto& point : kQuarterPoints) {
                    Build(levelsWon);
                    Place& place = *Manager().places[p];
                    Item& item = *Manager().items.front();
                    SCOPED_TRACE("Level " + std::to_string(levelsWon) + ", " + std::to_string(screen.width) + "x" +
                                 std::to_string(screen.height) + " " + place.GetName() + " at (" + std::to_string(point[0]) +
                                 ", " + std::to_string(point[1]) + ")");
                    // A folded item of the kind this place takes (any other kind for a place that takes anything).
                    item.sceneObject().SetName(place.objectName.empty() ? std::string("Towel") : place.objectName);
                    item.MarkPlaceable();
                    Frame(40);  // the pulse over
                    // Picked up as a press would: its pick collider off, its places lit.
                    item.PickCollider()->SetEnabled(false);
                    Manager().HighlightItems(Ref<Item>(&item));
                    ThePlayer().heldItem = &item;

                    const Vec2 over = ScreenOf(TrayTopPoint(place, point[0], point[1]));
                    ASSERT_TRUE(over.x > 0 && over.y > 0 && over.x < screen.width && over.y < screen.height)
                        << "off the screen";
                    const float raise = static_cast<float>(screen.height) * 60.0f / 800.0f;
                    Input::SetPointer(true, {over.x, over.y - raise});
                    Frame();  // the pointer read there
                    ThePlayer().PlaceItem();

                    EXPECT_TRUE(std::none_of(Manager().places.begin(), Manager().places.end(), [&](const Ref<Place>& r) {
                        return r.get() == &place;
                    })) << "the release did not store the item there";
                }
            }
        }
}

TEST_F(ReachablePlaces, NoPropOrRewardIsDrawnOverATrayUprightOrTurned) {
    for (const int levelsWon : kRoomsWithTheirRewards)
        for (const ScreenSize screen : kScreens) {
            Screen::SetSize(screen.width, screen.height);
            Build(levelsWon);
            std::vector<Component*> props;
            for (InteractiveElement* prop : FindObjectsOfType<InteractiveElement>()) props.push_back(prop);
            for (RoomUnlock* reward : FindObjectsOfType<RoomUnlock>()) props.push_back(reward);
            EXPECT_GE(props.size(), 5u) << "two props and three rewards in each room";
            for (const auto& place : Manager().places) {
                ScreenBox tray;
                for (float u : {-1.0f, 1.0f})
                    for (float v : {-1.0f, 1.0f}) tray.Add(ScreenOf(TrayTopPoint(*place, u, v)));
                for (Component* prop : props)
                    for (MeshRenderer* renderer : prop->GetComponentsInChildren<MeshRenderer>())
                        EXPECT_FALSE(ScreenBoxOf(*renderer).Overlaps(tray))
                            << prop->GetName() << "/" << renderer->GetName() << " over " << place->GetName() << " at "
                            << screen.width << "x" << screen.height << ", Level " << levelsWon;
            }
        }
}

}  // namespace
