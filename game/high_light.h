#pragma once
// HighLight: marks the scene object whose mesh renderer is the visible highlight of a place or of
// the desk. It has no fields and no behaviour of its own.
#include "platform/object/behaviour.h"

namespace platform {
class MeshRenderer;
}

class HighLight : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(HighLight)

    HighLight() = default;
    HighLight(const HighLight& other) = default;

    // The highlight of `owner` (a place or the desk): the mesh renderer on the object of the first
    // HighLight in its hierarchy (its own object first, then its active children depth-first), or
    // null when there is none.
    static platform::MeshRenderer* RendererOf(const platform::Component& owner);
    // Shows or hides that highlight; nothing happens without one.
    static void Show(const platform::Component& owner, bool visible);
};
