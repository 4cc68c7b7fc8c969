#include "app/web_game_probe.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/desk.h"
#include "game/fold_hints.h"
#include "game/foldable.h"
#include "game/foldable_part.h"
#include "game/game_manager.h"
#include "game/item.h"
#include "game/landing_mark.h"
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

using platform::Vec3;

// The probe's JSON, written as it goes: far less code in the page than a document built of
// values. Each scalar goes through the JSON library, so numbers and strings are spelled as a
// document of them would be (a float that is not finite comes out as null).
class ProbeWriter {
public:
    std::string text;

    void Key(const char* key) {
        Separate();
        text += '"';
        text += key;
        text += "\":";
        valueFollows_ = true;
    }
    void Begin(char bracket) {  // '{' or '['
        Separate();
        text += bracket;
        first_ = true;
    }
    void End(char bracket) {
        text += bracket;
        first_ = false;
    }
    void Scalar(const nlohmann::json& value) {
        Separate();
        text += value.dump();
    }
    void Null() { Scalar(nullptr); }
    void Cell(platform::Vec2i v) {
        Begin('[');
        Scalar(v.x);
        Scalar(v.y);
        End(']');
    }

private:
    void Separate() {
        if (valueFollows_) valueFollows_ = false;
        else if (!first_) text += ',';
        first_ = false;
    }
    bool first_ = true;
    bool valueFollows_ = false;  // a key is written, its value comes next
};

// Where a collider's centre (a box's centre, else its object's position) lies on the screen;
// false without a collider or a camera.
bool OnScreen(const platform::Collider* collider, Vec3& screen) {
    platform::Camera* camera = platform::Camera::main();
    if (!collider || !camera) return false;
    auto* box = ObjectCast<platform::BoxCollider>(collider);
    screen =
        camera->WorldToScreenPoint(box ? box->transform().TransformPoint(box->center) : collider->transform().position());
    return true;
}

// "x" and "y" members of the object being written, when the collider is on the screen.
void ScreenMembers(ProbeWriter& w, const platform::Collider* collider) {
    Vec3 p;
    if (!OnScreen(collider, p)) return;
    w.Key("x");
    w.Scalar(p.x);
    w.Key("y");
    w.Scalar(p.y);
}

// {x, y}, or null.
void ScreenPoint(ProbeWriter& w, const platform::Collider* collider) {
    Vec3 p;
    if (!OnScreen(collider, p)) return w.Null();
    w.Begin('{');
    ScreenMembers(w, collider);
    w.End('}');
}

void Folding(ProbeWriter& w, const Desk& desk) {
    Foldable* controller = desk.item ? desk.item->FoldController() : nullptr;
    if (!controller || desk.item->placeable) return w.Null();
    w.Begin('{');
    w.Key("moving");
    w.Scalar(controller->moving);
    w.Key("parts");
    w.Begin('[');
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
        w.Begin('{');
        ScreenMembers(w, collider);
        w.Key("progress");
        w.Cell(part.progress);
        w.Key("situation");
        w.Scalar(part.situation);
        w.Key("correctMove");
        w.Scalar(part.correctMove);
        w.Key("moves");
        w.Begin('[');
        for (auto& row : part.foldSituations) {
            w.Begin('{');
            w.Key("from");
            w.Cell(row.startProgress);
            w.Key("to");
            w.Cell(row.endProgress);
            w.Key("name");
            w.Scalar(row.animationName);
            w.End('}');
        }
        w.End(']');
        w.End('}');
    }
    w.End(']');
    w.End('}');
}

// The landing mark while an item is held: {x, y} the shadow under the drop point, `on` what a
// release would land on ("desk", a place's object name, or null: it would go back); else null.
void Landing(ProbeWriter& w) {
    const LandingMark* mark = platform::FindObjectOfType<LandingMark>();
    if (!mark || !mark->shadowShown()) return w.Null();
    w.Begin('{');
    w.Key("x");
    w.Scalar(mark->shadowScreenPoint().x);
    w.Key("y");
    w.Scalar(mark->shadowScreenPoint().y);
    w.Key("on");
    if (const platform::Component* on = mark->landing()) {
        if (const auto* place = ObjectCast<Place>(on)) w.Scalar(place->objectName);
        else w.Scalar("desk");
    } else {
        w.Null();
    }
    w.End('}');
}

// The hint arrow shown on a fold part: {x, y} where it lies, {dx, dy} the way it points on the
// screen (y up, along the nearer axis); else null.
void Hint(ProbeWriter& w) {
    const FoldHints* hints = platform::FindObjectOfType<FoldHints>();
    const platform::Camera* camera = platform::Camera::main();
    if (!hints || !hints->arrow || !hints->arrow->sceneObject().activeInHierarchy() || !camera) return w.Null();
    const Vec3 at = camera->WorldToScreenPoint(hints->arrow->position());
    const Vec3 ahead = camera->WorldToScreenPoint(hints->arrow->position() + hints->arrow->forward());
    const float dx = ahead.x - at.x, dy = ahead.y - at.y;
    const bool across = std::fabs(dx) > std::fabs(dy);
    w.Begin('{');
    w.Key("x");
    w.Scalar(at.x);
    w.Key("y");
    w.Scalar(at.y);
    w.Key("dx");
    w.Scalar(across ? (dx > 0 ? 1 : -1) : 0);
    w.Key("dy");
    w.Scalar(across ? 0 : (dy > 0 ? 1 : -1));
    w.End('}');
}

}  // namespace

std::string WebGameProbe() {
    ProbeWriter w;
    w.Begin('{');
    w.Key("level");
    w.Scalar(LevelPreference::Get());
    GameManager* manager = platform::FindObjectOfType<GameManager>();
    if (!manager) {
        w.End('}');
        return std::move(w.text);
    }
    w.Key("state");
    w.Scalar(static_cast<int>(manager->state()));
    if (Level* level = platform::FindObjectOfType<Level>()) {
        w.Key("template");
        w.Scalar(level->sceneObject().GetName());
    }
    bool won = manager->wonPanel && manager->wonPanel->activeInHierarchy();
    w.Key("won");
    w.Scalar(won);
    if (won) {
        if (auto* button = manager->wonPanel->GetComponentInChildren<platform::Button>(false)) {
            // Only once it is seen: the panel waits for the last item to land, then scales in.
            platform::Rect r = platform::ScreenRectOf(button->sceneObject());
            if (r.width > 0 && r.height > 0) {
                w.Key("retry");
                w.Begin('{');
                w.Key("x");
                w.Scalar(r.x + r.width / 2);
                w.Key("y");
                w.Scalar(r.y + r.height / 2);
                w.End('}');
            }
        }
    }
    if (manager->desk) {
        w.Key("desk");
        ScreenPoint(w, manager->desk->GetComponent<platform::Collider>());
        w.Key("folding");
        Folding(w, *manager->desk);
    }
    w.Key("landing");
    Landing(w);
    w.Key("hint");
    Hint(w);
    w.Key("items");
    w.Begin('[');
    for (auto& item : manager->items) {
        if (!item) continue;
        platform::Collider* pick = item->PickCollider();
        w.Begin('{');
        ScreenMembers(w, pick);
        w.Key("name");
        w.Scalar(item->sceneObject().GetName());
        w.Key("placeable");
        w.Scalar(item->placeable);
        w.Key("onDesk");
        w.Scalar(manager->desk && manager->desk->item == item);
        w.Key("pickable");
        w.Scalar(pick && pick->enabled());
        w.End('}');
    }
    w.End(']');
    w.Key("places");
    w.Begin('[');
    for (auto& place : manager->places) {
        if (!place) continue;
        auto* collider = place->GetComponent<platform::Collider>();
        w.Begin('{');
        ScreenMembers(w, collider);
        w.Key("name");
        w.Scalar(place->objectName);
        w.Key("open");
        w.Scalar(collider && collider->enabled());
        w.End('}');
    }
    w.End(']');
    // What the top of the screen says, and whether the developer's debug button is there.
    if (LevelHud* hud = platform::FindObjectOfType<LevelHud>()) {
        if (hud->levelText) {
            w.Key("levelLabel");
            w.Scalar(hud->levelText->text);
        }
        if (hud->itemsLeftText) {
            w.Key("itemsLeft");
            w.Scalar(hud->itemsLeftText->text);
        }
    }
    const platform::SceneObject* debugButton = platform::SceneObject::Find("DebugButton");
    w.Key("debugButton");
    w.Scalar(debugButton != nullptr && debugButton->activeInHierarchy());
    w.End('}');
    return std::move(w.text);
}

}  // namespace tidyfold
