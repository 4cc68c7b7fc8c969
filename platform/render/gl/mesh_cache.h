#pragma once
// MeshCache: the GPU copies of meshes. A mesh is uploaded on first use and again when its data
// changed (a cheap fingerprint of its arrays is compared once per frame); skinned meshes are
// streamed every frame from their baked vertices. Copies unused for a while are freed.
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
    GLenum indexType = GL_UNSIGNED_SHORT;  // 16-bit when the vertices allow it
    uint64_t fingerprint = 0;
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
    // A per-renderer mesh whose vertices change (skinned): `key` names it.
    const GpuMesh* GetDynamic(int key, const Mesh& mesh, const std::vector<Vec3>& vertices);
    // Frees the copies not used in the last `frames` frames.
    void Evict(int frames);

    static uint64_t Fingerprint(const Mesh& mesh);

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh, const std::vector<Vec3>& vertices, bool dynamic);
    std::unordered_map<int, GpuMesh> meshes_;
    std::unordered_map<int, GpuMesh> dynamic_;
    int frame_ = 0;
};

}  // namespace platform::gl
