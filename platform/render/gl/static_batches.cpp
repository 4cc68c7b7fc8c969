/*
 * Bakes the meshes of renderers that have stood still into single world-space meshes, one per key,
 * and keeps them between passes. Still compares a renderer's matrix with the one stored for its id
 * and counts the passes since it last changed. Merged hashes the members and rebuilds a batch only
 * when that hash differs from the stored one. Both stamp their entries with the pass number, by
 * which Forget drops those left unused, so the numbers must never run backwards.
 */
#include "platform/render/gl/static_batches.h"

#include <cstring>
#include <utility>

namespace platform::gl {
namespace {

// Passes a renderer stays where it is before it joins a batch: a tween or a drag moves its object
// every frame, and the batch is not made again for each step.
constexpr int kStillPasses = 30;

uint64_t Mix(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

bool StaticBatches::Still(int id, const glm::mat4& model, int pass) {
    auto [it, fresh] = poses_.try_emplace(id);
    Pose& pose = it->second;
    // The matrices are compared bit for bit, so even a tiny drift starts the wait again. A
    // renderer first seen at pass 100 counts as still from pass 130.
    if (fresh || std::memcmp(glm::value_ptr(pose.model), glm::value_ptr(model), sizeof(float) * 16) != 0) {
        pose.model = model;
        pose.stillSince = pass;
    }
    pose.seen = pass;
    return pass - pose.stillSince >= kStillPasses;
}

// Merged reads a normal, and a uv if there are any, for each vertex without checking the sizes, so
// its members must pass this test.
bool StaticBatches::Mergeable(const Mesh& mesh) {
    return !mesh.vertices.empty() && mesh.normals.size() == mesh.vertices.size() &&
           (mesh.uv.empty() || mesh.uv.size() == mesh.vertices.size()) && mesh.indices.size() % 3 == 0;
}

// The reference holds until the batch is rebuilt or Forget drops it. The hash chains through the
// members, so their order counts too.
const Mesh& StaticBatches::Merged(const void* key, const std::vector<Member>& members, int pass) {
    uint64_t signature = 1469598103934665603ull;
    for (const Member& m : members) {
        signature = Mix(signature, &m.id, sizeof m.id);
        signature = Mix(signature, &m.meshVersion, sizeof m.meshVersion);
        signature = Mix(signature, glm::value_ptr(m.model), sizeof(float) * 16);
    }
    Batch& batch = batches_[key];
    batch.used = pass;
    if (batch.mesh && batch.signature == signature) return *batch.mesh;
    auto merged = std::make_unique<Mesh>();
    bool anyUv = false;
    for (const Member& m : members) anyUv |= !m.mesh->uv.empty();
    for (const Member& m : members) {
        const Mesh& source = *m.mesh;
        const auto base = static_cast<uint32_t>(merged->vertices.size());
        // The inverse transpose keeps normals at right angles to surfaces under uneven scaling.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m.model)));
        for (size_t i = 0; i < source.vertices.size(); ++i) {
            const glm::vec3 p = glm::vec3(m.model * glm::vec4(ToGlm(source.vertices[i]), 1.0f));
            const glm::vec3 n = glm::normalize(normalMatrix * ToGlm(source.normals[i]));
            merged->vertices.push_back({p.x, p.y, p.z});
            merged->normals.push_back({n.x, n.y, n.z});
            // Members without uv get zeros once another has some, which keeps uv in step with the
            // vertices.
            if (anyUv) merged->uv.push_back(source.uv.empty() ? Vec2{0, 0} : source.uv[i]);
        }
        // A mirrored object's triangles turn the other way round: put them back as the batch
        // is drawn unmirrored.
        const bool mirrored = glm::determinant(glm::mat3(m.model)) < 0;
        for (size_t t = 0; t + 2 < source.indices.size(); t += 3) {
            merged->indices.push_back(base + source.indices[t]);
            merged->indices.push_back(base + source.indices[t + (mirrored ? 2 : 1)]);
            merged->indices.push_back(base + source.indices[t + (mirrored ? 1 : 2)]);
        }
    }
    batch.mesh = std::move(merged);
    batch.signature = signature;
    return *batch.mesh;
}

void StaticBatches::Forget(int pass, int keep) {
    std::erase_if(poses_, [&](const auto& p) { return pass - p.second.seen > keep; });
    std::erase_if(batches_, [&](const auto& b) { return pass - b.second.used > keep; });
}

}  // namespace platform::gl
