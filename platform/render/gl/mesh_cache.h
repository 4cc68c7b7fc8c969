#pragma once
// MeshCache: the GPU copies of meshes. A mesh is uploaded on first use and again when its version
// (Mesh::version, its change counter) moved on; skinned meshes get a copy per renderer whose
// vertices are streamed again when their bake's version changed, and whose triangles and uv
// follow the mesh's version as well. Copies unused for a while are freed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/render/gl/gl.h"
#include "platform/render/mesh.h"

namespace platform::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLsizeiptr vertexBytes = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;  // 16-bit when the vertices allow it
    uint64_t version = 0;                  // of the mesh, or of the bake for a skinned copy
    uint64_t meshVersion = 0;              // of the mesh whose triangles and uv the copy holds
    bool valid = false;
    int lastFrame = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    void BeginFrame(int frame) { frame_ = frame; }
    // Null for a mesh that is empty or inconsistent (nothing to draw).
    const GpuMesh* Get(const Mesh& mesh);
    // A per-renderer mesh whose vertices change (skinned): `key` names it; the vertices and
    // normals are uploaded again when `version` (the bake's) differs from the last upload's, and
    // the triangles as well when the mesh's version does.
    const GpuMesh* GetDynamic(int key, const Mesh& mesh, const std::vector<Vec3>& vertices, const std::vector<Vec3>& normals,
                              uint64_t version);
    // Frees the copies not used in the last `frames` frames.
    void Evict(int frames);

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh, const std::vector<Vec3>& vertices, const std::vector<Vec3>* normals,
                bool dynamic);
    std::unordered_map<int, GpuMesh> meshes_;
    std::unordered_map<int, GpuMesh> dynamic_;
    int frame_ = 0;
    std::vector<float> scratch_;  // interleaved vertices being uploaded, kept to spare allocations
};

}  // namespace platform::gl
