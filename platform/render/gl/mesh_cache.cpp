/*
 * Keeps meshes in GL buffers so that drawing needs only a vertex array, an index count and an
 * index type. Static meshes are keyed by instance id and skinned copies by the caller's key, in
 * two maps that share one upload routine and one scratch buffer. A lookup compares version
 * counters, validates and uploads when they differ, then stamps the entry with the current frame.
 * Eviction measures age against that stamp, so the frame number has to be set before the frame's
 * lookups.
 */
#include "platform/render/gl/mesh_cache.h"

#include <cstring>

namespace platform::gl {
namespace {

// Eight packed floats, 32 bytes: position at byte 0, normal at 12, uv at 24. The attribute
// pointers set in Upload repeat these offsets, so change both together.
struct Vertex {
    float px, py, pz, nx, ny, nz, u, v;
};

void Free(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    glDeleteVertexArrays(1, &gpu.vao);
    // Zeroed names make a later Upload into this entry count as fresh.
    gpu = {};
}

}  // namespace

// Deletes GL objects, so the context that owns them must still be current here.
MeshCache::~MeshCache() {
    for (auto& [id, gpu] : meshes_) Free(gpu);
    for (auto& [id, gpu] : dynamic_) Free(gpu);
}

void MeshCache::Upload(GpuMesh& gpu, const Mesh& mesh, const std::vector<Vec3>& vertices, const std::vector<Vec3>* normals,
                       bool dynamic) {
    const bool fresh = !gpu.vao;
    if (fresh) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        // The vertex array records the element buffer binding and the attribute layout, so it is
        // bound first and this setup runs once per entry.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    } else {
        glBindVertexArray(gpu.vao);
        // The array buffer binding is not part of the vertex array's state, so it is bound again
        // for the data calls below.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    }
    std::vector<Vec3> computed;
    if (!normals || normals->size() != vertices.size()) {
        // A mesh that carries no normals gets them from its triangles.
        if (mesh.normals.size() != vertices.size()) Mesh::AreaWeightedNormals(vertices, mesh.indices, computed);
        normals = computed.empty() ? &mesh.normals : &computed;
    }
    constexpr size_t kFloats = sizeof(Vertex) / sizeof(float);
    scratch_.resize(vertices.size() * kFloats);
    // Through plain pointers: the web build's -Oz keeps each indexing of a vector a call.
    const Vec3* const positions = vertices.data();
    const Vec3* const directions = normals->data();
    const Vec2* const uvs = mesh.uv.data();
    const size_t count = vertices.size(), uvCount = mesh.uv.size();
    float* out = scratch_.data();
    for (size_t i = 0; i < count; ++i, out += kFloats) {
        const Vec3 p = positions[i], n = directions[i];
        const Vec2 t = i < uvCount ? uvs[i] : Vec2{};
        const Vertex v{p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y};
        std::memcpy(out, &v, sizeof v);
    }
    const auto bytes = static_cast<GLsizeiptr>(scratch_.size() * sizeof(float));
    // A skinned copy keeps its buffers: later bakes of the same mesh only replace the vertex data.
    const uint64_t meshVersion = mesh.version();
    // With the same mesh version and byte count, the indices, their type and their count still
    // hold, so only vertices are sent. Otherwise both buffers are filled anew.
    if (dynamic && !fresh && gpu.meshVersion == meshVersion && gpu.vertexBytes == bytes) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, scratch_.data());
        glBindVertexArray(0);
        return;
    }
    glBufferData(GL_ARRAY_BUFFER, bytes, scratch_.data(), dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    gpu.vertexBytes = bytes;
    gpu.meshVersion = meshVersion;
    // With 65535 vertices the highest index is 65534, which fits 16 bits and leaves 0xFFFF, the
    // primitive restart value, unused. One vertex more switches to 32-bit indices.
    if (vertices.size() <= 0xFFFF) {
        std::vector<uint16_t> shortIndices(mesh.indices.size());
        const uint32_t* const from = mesh.indices.data();
        uint16_t* const to = shortIndices.data();
        for (size_t i = 0; i < shortIndices.size(); ++i) to[i] = static_cast<uint16_t>(from[i]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * sizeof(uint16_t)),
                     shortIndices.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
}

const GpuMesh* MeshCache::Get(const Mesh& mesh) {
    if (mesh.indices.empty()) return nullptr;
    GpuMesh& gpu = meshes_[mesh.GetInstanceID()];
    const uint64_t version = mesh.version();
    if (version != gpu.version) {
        // Recorded before validation, so an inconsistent mesh is checked once per version rather
        // than at each lookup.
        gpu.version = version;
        gpu.valid = mesh.Validate().empty();
        if (gpu.valid) Upload(gpu, mesh, mesh.vertices, nullptr, false);
    }
    gpu.lastFrame = frame_;
    return gpu.valid ? &gpu : nullptr;
}

const GpuMesh* MeshCache::GetDynamic(int key, const Mesh& mesh, const std::vector<Vec3>& vertices,
                                     const std::vector<Vec3>& normals, uint64_t version) {
    // The triangles and uv come from the mesh, so the baked vertices must match its vertices one
    // for one.
    if (mesh.indices.empty() || vertices.size() != mesh.vertices.size()) return nullptr;
    GpuMesh& gpu = dynamic_[key];
    if (gpu.version != version || gpu.meshVersion != mesh.version() || !gpu.vao) {
        // The bake validated the mesh; an inconsistent one bakes as the plain mesh and is refused
        // here once per version.
        gpu.valid = mesh.Validate().empty();
        if (gpu.valid) Upload(gpu, mesh, vertices, &normals, true);
        gpu.version = version;
        gpu.meshVersion = mesh.version();  // refused copies too, until the mesh changes
    }
    gpu.lastFrame = frame_;
    return gpu.valid ? &gpu : nullptr;
}

void MeshCache::Evict(int frames) {
    for (auto* map : {&meshes_, &dynamic_}) {
        for (auto it = map->begin(); it != map->end();) {
            // With frames at 120, a copy last used in frame 100 survives frame 220 and is freed in
            // 221. Pointers handed out for it dangle from then on.
            if (frame_ - it->second.lastFrame > frames) {
                Free(it->second);
                it = map->erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace platform::gl
