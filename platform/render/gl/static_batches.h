#pragma once
// StaticBatches: the furniture of a room drawn in few calls. Mesh renderers that share a material
// and have not moved for a while are merged into one mesh in world space, made again only when
// one of them moves, changes its mesh, comes or goes; a renderer that moves leaves its batch and
// is drawn on its own until it has been still again for a while.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/gl_math.h"
#include "platform/render/mesh.h"

namespace platform::gl {

class StaticBatches {
public:
    struct Member {
        int id = 0;  // the renderer's instance id
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        glm::mat4 model{1.0f};
    };

    // Whether the renderer `id` has been at `model` for the last frames. Call once per renderer
    // and pass; `pass` counts the passes, so that renderers no longer seen are forgotten.
    bool Still(int id, const glm::mat4& model, int pass);
    // Whether a mesh can be merged (vertices with normals, and uv for all or none).
    static bool Mergeable(const Mesh& mesh);
    // The members merged, for the batch named `key` (made again when the members changed).
    const Mesh& Merged(const void* key, const std::vector<Member>& members, int pass);
    // Forgets the renderers and batches not used since pass `pass - keep`.
    void Forget(int pass, int keep);

private:
    struct Pose {
        glm::mat4 model{1.0f};
        int stillSince = 0;
        int seen = 0;
    };
    struct Batch {
        uint64_t signature = 0;
        std::unique_ptr<Mesh> mesh;
        int used = 0;
    };
    std::unordered_map<int, Pose> poses_;
    std::unordered_map<const void*, Batch> batches_;
};

}  // namespace platform::gl
