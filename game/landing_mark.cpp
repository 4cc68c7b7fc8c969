/*
 * Each frame the release's raycast is repeated for the held item, the recoloured highlight moves
 * when the target found has changed, and the shadow is laid at the hit point. Mark and Unmark
 * share landing_, glowing_ and glowingShared_: Unmark gives back the materials Mark saved, so it
 * has to run before another Mark overwrites them. OnDisable goes through the same Unmark, so no
 * highlight keeps the landing colour while this behaviour is off.
 */
#include "game/landing_mark.h"

#include "game/desk.h"
#include "game/high_light.h"
#include "game/item.h"
#include "game/place.h"
#include "game/player.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

using platform::Component;
using platform::RaycastHit;

void LandingMark::Start() {
    player_ = platform::FindObjectOfType<Player>();
    if (shadow) shadow->SetEnabled(false);
}

bool LandingMark::DropPoint(platform::Vec3& point) {
    RaycastHit hit;
    if (!Player::ScreenRaycast(Player::DragPoint(), hit)) return false;
    point = hit.point;
    return true;
}

// The release's own decision (the player's PlaceItem), without its effects.
Component* LandingMark::LandingFor(const Item& item) {
    RaycastHit hit;
    if (!Player::ScreenRaycast(Player::DragPoint(), hit)) return nullptr;
    const platform::SceneObject& target = hit.collider->sceneObject();
    // Only one component type is looked for, on the hit object itself, so a folded item over the
    // desk gets null.
    if (item.placeable) return target.GetComponent<Place>();
    return target.GetComponent<Desk>();
}

void LandingMark::Update() {
    Item* held = player_ ? player_->heldItem.get() : nullptr;
    Component* landing = held ? LandingFor(*held) : nullptr;
    if (landing != landing_.get()) {
        Unmark();
        if (landing) Mark(landing);
    }
    if (!shadow) return;
    platform::Vec3 point;
    const bool shown = held && DropPoint(point);
    shadow->SetEnabled(shown);
    if (!shown) return;
    platform::Transform& t = shadow->transform();
    t.SetPosition(point + platform::Vec3{0, shadowLift, 0});
    // The box lies flat: shadowSize.y sets its depth along z, and its thickness stays as the scene
    // set it.
    t.localScale = {shadowSize.x, t.localScale.y, shadowSize.y};
    if (const platform::Camera* camera = platform::Camera::main()) {
        const platform::Vec3 s = camera->WorldToScreenPoint(point);
        shadowScreen_ = {s.x, s.y};
    }
}

void LandingMark::OnDisable() {
    Unmark();
    if (shadow) shadow->SetEnabled(false);
}

void LandingMark::Mark(Component* place) {
    landing_ = place;
    // landing_ is already set, so a target without a highlight still counts as the landing place
    // and is not marked again each frame.
    platform::MeshRenderer* renderer = HighLight::RendererOf(*place);
    if (!renderer) return;
    glowing_ = renderer;
    glowingShared_ = renderer->sharedMaterials;
    if (platform::Material* own = renderer->material().get()) {
        own->SetColor("_BaseColor", landingColor);
        own->SetFloat("_Pulse", 0);
    }
}

void LandingMark::Unmark() {
    if (glowing_) glowing_->SetMaterials(glowingShared_);
    glowing_ = nullptr;
    glowingShared_.clear();
    landing_ = nullptr;
}

BOOST_DESCRIBE_STRUCT(LandingMark, (platform::Behaviour), (shadow, landingColor, shadowSize, shadowLift))
TIDYFOLD_REFLECT_CLASS(LandingMark)
