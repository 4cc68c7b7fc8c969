/*
 * Tracks changes to a mesh, checks its arrays, derives normals and fills in blend shape offsets
 * late. A version is counted lazily: a read compares a hash of where the arrays lie with the
 * stored one and takes a new number when they differ. Late offsets come either from a reader's
 * demand or from a process-wide queue that is worked off one mesh per call. Both routes end in the
 * same method, which keeps the version steady while the offset arrays get new storage.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/object/ref.h"
#include "platform/object/reflect.h"

namespace platform {
namespace {

// Loaded meshes whose blend shape offsets wait to be made, oldest first.
std::vector<Ref<Mesh>>& Waiting() {
    static auto& waiting = *new std::vector<Ref<Mesh>>;  // engine services live for the whole process
    return waiting;
}

// Versions are unique across meshes: whoever follows one mesh by its version sees a change when it
// is handed another.
uint64_t NextVersion() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}

}  // namespace

// Hashes addresses and sizes, not contents, so the cost does not grow with the vertex count, but a
// value written in place goes unseen. The size is needed as well as the address: a vector that
// shrinks, or grows within its capacity, keeps its address.
uint64_t Mesh::ArraysIdentity() const {
    uint64_t h = 1469598103934665603ull;
    const auto add = [&h](const void* data, size_t size) {
        h = (h ^ reinterpret_cast<uintptr_t>(data)) * 0x100000001b3ull;
        h = (h ^ size) * 0x100000001b3ull;
        h ^= h >> 29;
    };
    add(vertices.data(), vertices.size());
    add(normals.data(), normals.size());
    add(uv.data(), uv.size());
    add(indices.data(), indices.size());
    add(blendShapes.data(), blendShapes.size());
    // The list's own address and size say nothing about a vector replaced inside one shape, so the
    // shapes' vectors are added too.
    for (const BlendShape& s : blendShapes) {
        add(s.deltaVertices.data(), s.deltaVertices.size());
        add(s.deltaNormals.data(), s.deltaNormals.size());
    }
    return h;
}

uint64_t Mesh::version() const {
    const uint64_t identity = ArraysIdentity();
    if (version_ == 0 || identity != arraysIdentity_) {
        arraysIdentity_ = identity;
        version_ = NextVersion();
    }
    return version_;
}

// Storing the identity along with the new number keeps the next version() from counting the same
// change twice.
void Mesh::MarkChanged() {
    arraysIdentity_ = ArraysIdentity();
    version_ = NextVersion();
}

Bounds Mesh::bounds() const { return Bounds::Around(vertices); }

// Counts elements in use, not spare capacity. A shape whose offsets still wait adds just its
// struct and name.
size_t Mesh::heldBytes() const {
    size_t bytes = vertices.size() * sizeof(Vec3) + normals.size() * sizeof(Vec3) + uv.size() * sizeof(Vec2) +
                   indices.size() * sizeof(uint32_t);
    for (const BlendShape& shape : blendShapes)
        bytes +=
            sizeof(BlendShape) + shape.name.size() + (shape.deltaVertices.size() + shape.deltaNormals.size()) * sizeof(Vec3);
    return bytes;
}

// The reference points into the shape list, so it holds until that list or the name changes; the
// static empty string gives an out-of-range index something lasting to refer to.
const std::string& Mesh::GetBlendShapeName(int index) const {
    static const std::string none;
    if (index < 0 || index >= blendShapeCount()) return none;
    return blendShapes[static_cast<size_t>(index)].name;
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

// The lengths are not checked against the vertices here; Validate() reports a mismatch.
void Mesh::AddBlendShape(std::string name, std::vector<Vec3> deltaVertices, std::vector<Vec3> deltaNormals) {
    blendShapes.push_back(BlendShape{std::move(name), std::move(deltaVertices), std::move(deltaNormals)});
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    AreaWeightedNormals(vertices, indices, normals);
    // Needed because refilling normals of the same size reuses their storage, which leaves the
    // identity as it was.
    MarkChanged();
}

void Mesh::AreaWeightedNormals(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
                               std::vector<Vec3>& normals) {
    // Must come before the pointers are taken, since assign may move the storage; it also zeroes
    // the sums.
    normals.assign(vertices.size(), Vec3{});
    // Through plain pointers: the web build's -Oz keeps each indexing of a span or vector a call.
    const Vec3* const at = vertices.data();
    const uint32_t* const index = indices.data();
    Vec3* const sum = normals.data();
    const size_t count = vertices.size();
    // Leftover indices are ignored: with 7 of them, t runs over 0 and 3 and stops at 6, as 8 < 7
    // fails.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = index[t], b = index[t + 1], c = index[t + 2];
        if (a >= count || b >= count || c >= count) continue;
        // The cross product's length is twice the area: larger triangles weigh more.
        Vec3 n = Vec3::Cross(at[b] - at[a], at[c] - at[a]);
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    for (size_t i = 0; i < count; ++i) sum[i] = sum[i].Normalized();
}

std::string Mesh::Validate() const {
    const size_t n = vertices.size();
    if (!normals.empty() && normals.size() != n)
        return std::to_string(normals.size()) + " normals for " + std::to_string(n) + " vertices";
    if (!uv.empty() && uv.size() != n) return std::to_string(uv.size()) + " uv for " + std::to_string(n) + " vertices";
    if (indices.size() % 3 != 0) return std::to_string(indices.size()) + " indices is not a whole number of triangles";
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n)
            return "index " + std::to_string(i) + " names vertex " + std::to_string(indices[i]) + " of " + std::to_string(n);
    for (const BlendShape& s : blendShapes) {
        // Waiting offsets are still empty and would fail the size test below.
        if (offsetsWaiting_) break;
        if (s.deltaVertices.size() != n)
            return "blend shape '" + s.name + "' has " + std::to_string(s.deltaVertices.size()) + " offsets for " +
                   std::to_string(n) + " vertices";
        if (!s.deltaNormals.empty() && s.deltaNormals.size() != n)
            return "blend shape '" + s.name + "' has " + std::to_string(s.deltaNormals.size()) + " normal offsets for " +
                   std::to_string(n) + " vertices";
    }
    return {};
}

void Mesh::SetBlendShapeOffsetsWaiting(bool waiting) {
    // Queued only on the step from not waiting to waiting. Clearing the flag leaves the entry in
    // the queue, to be dropped when its turn comes.
    if (waiting && !offsetsWaiting_) Waiting().emplace_back(this);
    offsetsWaiting_ = waiting;
}

void Mesh::MakeBlendShapeOffsets() const {
    if (!offsetsWaiting_) return;
    auto& self = const_cast<Mesh&>(*this);  // every mesh is made mutable; see the declaration
    // Cleared before the fill, so a nested call from the filler returns at once.
    self.offsetsWaiting_ = false;
    // Made, not changed: the version stands (unless the arrays changed unseen before).
    const bool counted = version_ != 0 && arraysIdentity_ == ArraysIdentity();
    self.FillBlendShapeOffsets();
    // Filling allocates new storage, which version() would take for a change. With version 7
    // current beforehand, storing the new identity keeps it at 7; otherwise the old identity stays
    // and the next read counts afresh.
    if (counted) arraysIdentity_ = ArraysIdentity();
}

bool Mesh::MakeOneWaitingBlendShapeOffsets() {
    auto& waiting = Waiting();
    while (!waiting.empty()) {
        Ref<Mesh> next = waiting.front();
        waiting.erase(waiting.begin());
        // Stale entries are dropped within the same call, so they do not use up its one fill.
        if (next && next->offsetsWaiting_) {  // not gone, and not made on demand meanwhile
            next->MakeBlendShapeOffsets();
            return true;
        }
    }
    return false;
}

BOOST_DESCRIBE_STRUCT(Bounds, (), (center, size))
BOOST_DESCRIBE_STRUCT(BlendShape, (), (name, deltaVertices, deltaNormals))
BOOST_DESCRIBE_STRUCT(Mesh, (Object), (vertices, normals, uv, indices, blendShapes))

}  // namespace platform

TIDYFOLD_REFLECT_RECORD(platform::Bounds)
TIDYFOLD_REFLECT_RECORD(platform::BlendShape)
TIDYFOLD_REFLECT_CLASS(platform::Mesh)
