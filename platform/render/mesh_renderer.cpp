/*
 * Finds the mesh source beside the renderer anew on each call and registers the type for
 * reflection.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/object/reflect.h"
#include "platform/render/mesh_filter.h"

namespace platform {

MeshFilter* MeshRenderer::meshFilter() const { return GetComponent<MeshFilter>(); }

BOOST_DESCRIBE_STRUCT(MeshRenderer, (Renderer), ())

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::MeshRenderer)
