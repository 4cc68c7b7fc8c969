#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on the same scene object with its materials,
// one material per submesh (this engine's meshes have one: the first material draws it).
#include "platform/render/renderer.h"

namespace platform {

class MeshFilter;

class MeshRenderer final : public Renderer {
public:
    TIDYFOLD_CLASS(MeshRenderer)

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    // The MeshFilter beside it, or null.
    MeshFilter* meshFilter() const;
};

}  // namespace platform
