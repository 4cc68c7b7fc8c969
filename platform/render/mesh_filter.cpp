/*
 * Describes `sharedMesh`, the one field this component adds, for reflection.
 */
#include "platform/render/mesh_filter.h"

#include "platform/object/reflect.h"

namespace platform {
BOOST_DESCRIBE_STRUCT(MeshFilter, (Component), (sharedMesh))
}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::MeshFilter)
