#pragma once
// Mesh: an asset of triangles with per-vertex normals and texture coordinates, and named blend
// shapes (per-vertex offsets that a skinned mesh renderer mixes in by weight).
//
// Winding: for a triangle (a, b, c), Cross(b - a, c - a) points to its front, which is
// clockwise as seen from the front in the engine's left-handed frame.
//
//   { "type": "Mesh", "vertices": [[0,0,0], [0,1,0], [1,0,0]], "normals": [[0,0,-1], ...],
//     "uv": [[0,0], [0,1], [1,0]], "indices": [0, 1, 2],
//     "blendShapes": [ { "name": "Squash", "deltaVertices": [[0,-0.5,0], [0,0,0], [0,0,0]] } ] }
//
// Loaded files are not trusted: Validate() tells whether the arrays fit together before anything
// indexes them.
//
// Changes: version() is the mesh's change counter, what the renderer's copies and the screen's
// fingerprint follow instead of reading the arrays (a mesh may hold half a million vertices). It
// moves on by itself when an array of the mesh or of a blend shape is replaced (another size or
// storage: assigning a new vector, resizing); values edited in place need MarkChanged() after.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/object/object.h"
#include "platform/render/bounds.h"

namespace platform {

struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaVertices;  // one per mesh vertex
    std::vector<Vec3> deltaNormals;   // one per mesh vertex, or empty
};

class Mesh : public Object {
public:
    TIDYFOLD_CLASS(Mesh)

    Mesh() = default;
    Mesh(const Mesh& other) = default;

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;      // one per vertex, or empty
    std::vector<Vec2> uv;           // one per vertex, or empty
    std::vector<uint32_t> indices;  // three per triangle
    std::vector<BlendShape> blendShapes;

    // Differs from the last value read whenever the data may have changed (see above); never 0.
    uint64_t version() const;
    // The arrays' values were edited in place.
    void MarkChanged();

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // The box around all vertices; zero-sized at the origin for an empty mesh.
    Bounds bounds() const;
    // The bytes its arrays hold, blend-shape offsets made so far included (what a generated
    // mesh takes from the load budget).
    size_t heldBytes() const;

    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // "" for an index out of range.
    const std::string& GetBlendShapeName(int index) const;
    // The lowest index with exactly that name, or -1.
    int GetBlendShapeIndex(std::string_view name) const;
    void AddBlendShape(std::string name, std::vector<Vec3> deltaVertices, std::vector<Vec3> deltaNormals = {});

    // Area-weighted vertex normals from the triangles.
    void RecalculateNormals();
    // The same for any positions of the vertices, into `normals` (resized to them, storage
    // reused); a triangle naming a vertex out of range is skipped.
    static void AreaWeightedNormals(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
                                    std::vector<Vec3>& normals);
    // "" when the mesh is consistent, else what is wrong with it. Blend shapes whose offsets are
    // still to be made count as fitting: their maker sizes them to the mesh.
    std::string Validate() const;

    // Blend shape offsets that a generated mesh (ClothMesh) makes when they are first needed:
    // the shapes and their names are there from the load, their offsets empty until this runs.
    // Whoever reads deltaVertices or deltaNormals calls it first; it does nothing once they are
    // made. Logically const: the offsets were always the mesh's, only made later.
    void MakeBlendShapeOffsets() const;
    bool blendShapeOffsetsWaiting() const { return offsetsWaiting_; }
    // Makes the offsets of one loaded mesh that still waits for them (the frame loop calls this
    // once a frame after the first, so that a fold rarely has to wait); false when none waits.
    static bool MakeOneWaitingBlendShapeOffsets();

protected:
    // Whether the offsets are to be made by FillBlendShapeOffsets, on first need or in the frame
    // loop (false: they are made, or there are none).
    void SetBlendShapeOffsetsWaiting(bool waiting);
    // Fills in every blend shape's offsets in place (the list keeps its size and storage).
    virtual void FillBlendShapeOffsets() {}

private:
    // The arrays' storage and sizes, in a word.
    uint64_t ArraysIdentity() const;

    bool offsetsWaiting_ = false;
    mutable uint64_t version_ = 0;         // 0: not read yet
    mutable uint64_t arraysIdentity_ = 0;  // when version_ was last counted
};

}  // namespace platform
