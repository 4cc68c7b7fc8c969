#pragma once
// MeshFilter: hands its scene object's MeshRenderer the mesh to draw.
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/render/mesh.h"

namespace platform {

class MeshFilter final : public Component {
public:
    TIDYFOLD_CLASS(MeshFilter)

    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) = default;

    Ref<Mesh> sharedMesh;
};

}  // namespace platform
