#include "app/web_game_probe.h"

#include <nlohmann/json.hpp>

#include "game/desk.h"
#include "game/foldable.h"
#include "game/foldable_part.h"
#include "game/game_manager.h"
#include "game/item.h"
#include "game/level.h"
#include "game/level_hud.h"
#include "game/level_preference.h"
#include "game/place.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace tidyfold {
namespace {

using nlohmann::json;
using platform::Vec3;

json OnScreen(Vec3 world) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return nullptr;
    Vec3 p = camera->WorldToScreenPoint(world);
    return {{"x", p.x}, {"y", p.y}};
}

// The centre of a collider (a box's centre, else its object's position), on the screen.
json ColliderOnScreen(const platform::Collider* collider) {
    if (!collider) return nullptr;
    if (auto* box = dynamic_cast<const platform::BoxCollider*>(collider))
        return OnScreen(box->transform().TransformPoint(box->center));
    return OnScreen(collider->transform().position());
}

json Cell(platform::Vec2i v) { return {v.x, v.y}; }

json Merge(json position, json fields) {
    if (position.is_object()) fields.update(position);
    return fields;
}

json Folding(const Desk& desk) {
    if (!desk.item) return nullptr;
    Foldable* controller = desk.item->FoldController();
    if (!controller || desk.item->placeable) return nullptr;
    json parts = json::array();
    for (auto& partRef : controller->foldables) {
        if (!partRef) continue;
        FoldablePart& part = *partRef;
        // The part's colliders sit on its child objects; aim at the first one that is on.
        const platform::Collider* collider = nullptr;
        for (platform::Collider* c : part.GetComponentsInChildren<platform::Collider>(false))
            if (c->enabled() && &c->sceneObject() != &part.sceneObject()) {
                collider = c;
                break;
            }
        json moves = json::array();
        for (auto& row : part.foldSituations)
            moves.push_back({{"from", Cell(row.startProgress)}, {"to", Cell(row.endProgress)}, {"name", row.animationName}});
        parts.push_back(Merge(ColliderOnScreen(collider), {{"progress", Cell(part.progress)},
                                                           {"situation", part.situation},
                                                           {"correctMove", part.correctMove},
                                                           {"moves", moves}}));
    }
    return {{"moving", controller->moving}, {"parts", parts}};
}

}  // namespace

std::string WebGameProbe() {
    json probe = {{"level", LevelPreference::Get()}};
    GameManager* manager = platform::FindObjectOfType<GameManager>();
    if (!manager) return probe.dump();
    probe["state"] = static_cast<int>(manager->state());
    if (Level* level = platform::FindObjectOfType<Level>()) probe["template"] = level->sceneObject().GetName();
    bool won = manager->wonPanel && manager->wonPanel->activeInHierarchy();
    probe["won"] = won;
    if (won) {
        if (auto* button = manager->wonPanel->GetComponentInChildren<platform::Button>(false)) {
            // Only once it is seen: the panel waits for the last item to land, then scales in.
            platform::Rect r = platform::ScreenRectOf(button->sceneObject());
            if (r.width > 0 && r.height > 0) probe["retry"] = {{"x", r.x + r.width / 2}, {"y", r.y + r.height / 2}};
        }
    }
    if (manager->desk) {
        probe["desk"] = ColliderOnScreen(manager->desk->GetComponent<platform::Collider>());
        probe["folding"] = Folding(*manager->desk);
    }
    json items = json::array();
    for (auto& item : manager->items) {
        if (!item) continue;
        platform::Collider* pick = item->PickCollider();
        items.push_back(Merge(ColliderOnScreen(pick), {{"name", item->sceneObject().GetName()},
                                                       {"placeable", item->placeable},
                                                       {"onDesk", manager->desk && manager->desk->item == item},
                                                       {"pickable", pick && pick->enabled()}}));
    }
    probe["items"] = items;
    json places = json::array();
    for (auto& place : manager->places) {
        if (!place) continue;
        auto* collider = place->GetComponent<platform::Collider>();
        places.push_back(
            Merge(ColliderOnScreen(collider), {{"name", place->objectName}, {"open", collider && collider->enabled()}}));
    }
    probe["places"] = places;
    // What the top of the screen says, and whether the developer's debug button is there.
    if (LevelHud* hud = platform::FindObjectOfType<LevelHud>()) {
        if (hud->levelText) probe["levelLabel"] = hud->levelText->text;
        if (hud->itemsLeftText) probe["itemsLeft"] = hud->itemsLeftText->text;
    }
    const platform::SceneObject* debugButton = platform::SceneObject::Find("DebugButton");
    probe["debugButton"] = debugButton != nullptr && debugButton->activeInHierarchy();
    return probe.dump();
}

}  // namespace tidyfold
