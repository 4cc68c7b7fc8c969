#pragma once
// LandingMark: while an item is held, shows where it would land if it were let go now. The one
// place that would take it (the free desk for an unfolded item, the tray for a folded one, as
// the drop's own ray through the drag point finds them) glows warmer and brighter than the other
// lit places, and a soft oval shadow lies on the surface under the drop point. With no landing
// place the shadow stays and nothing glows: a release there sends the item back.
//
// Only the drawing changes: the drop rules, the lit places and the colliders stay as the
// player's input and the game manager make them.
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

class Item;
class Player;

class LandingMark : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(LandingMark)

    LandingMark() = default;
    LandingMark(const LandingMark& other) = default;

    // The soft oval laid under the drop point (a flat box, disabled while nothing is held).
    platform::Ref<platform::MeshRenderer> shadow;
    // The glow of the landing place, steady rather than breathing.
    platform::Color landingColor{1.0f, 0.58f, 0.24f, 0.8f};
    // The oval's size on the surface, in world units, and its lift above it.
    platform::Vec2 shadowSize{1.7f, 1.15f};
    float shadowLift = 0.05f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The desk or place a release of `item` would land on now, by the ray the release casts
    // through the drag point; null when the release would send the item back.
    static platform::Component* LandingFor(const Item& item);
    // Where the drop's ray meets the scene now, if it meets anything.
    static bool DropPoint(platform::Vec3& point);

    // What this frame shows: the landing place (null for none) and the shadow's screen point
    // (valid while an item is held and the drop's ray meets the scene).
    platform::Component* landing() const { return landing_.get(); }
    bool shadowShown() const { return shadow && shadow->enabled(); }
    platform::Vec2 shadowScreenPoint() const { return shadowScreen_; }

private:
    void Mark(platform::Component* place);
    void Unmark();

    platform::Ref<Player> player_;
    platform::Ref<platform::Component> landing_;
    platform::Ref<platform::MeshRenderer> glowing_;  // the landing place's highlight, recoloured
    std::vector<platform::Ref<platform::Material>> glowingShared_;
    platform::Vec2 shadowScreen_;
};
