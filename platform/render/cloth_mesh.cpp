#include "platform/render/cloth_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/object/reflect.h"
#include "platform/scene/generation_budget.h"

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSame = 1e-4f;     // two grid values closer than this are one
constexpr float kSliver = 0.004f;  // no grid row this close to the end of a column

// Ascending, by insertion: a cloth's grid has a few dozen values, and std::sort's introsort is
// 1.3 KB of the web build's code that nothing else needs.
void SortAscending(std::vector<float>& values) {
    for (auto it = values.begin(); it != values.end(); ++it)
        std::rotate(std::upper_bound(values.begin(), it, *it), it, it + 1);
}

float Smooth(float edge0, float edge1, float v) {
    if (edge1 <= edge0) return v >= edge0 ? 1.0f : 0.0f;
    float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How far up a relief lifts the top at (x, z): 1 inside, fading to 0 over `soft` outside.
float ReliefShare(const ClothRelief& r, float x, float z) {
    float sx = std::min(Smooth(r.min.x - r.soft, r.min.x, x), 1.0f - Smooth(r.max.x, r.max.x + r.soft, x));
    float sz = std::min(Smooth(r.min.y - r.soft, r.min.y, z), 1.0f - Smooth(r.max.y, r.max.y + r.soft, z));
    return std::min(sx, sz);
}

// The curve of the flap's middle surface at fold angle `theta`, as a function of the distance
// s from the line: a circle of radius `radius` up to the angle `alpha`, then a gentler arc
// that turns the rest of the way to `theta` over `length`.
struct FlapCurve {
    float radius, alpha, theta, length;

    // Position (across, up) relative to the line and the tangent angle at s.
    void At(float s, float& across, float& up, float& angle) const {
        const float arcEnd = radius * alpha;
        if (s <= arcEnd) {
            angle = s / radius;
            across = radius * std::sin(angle);
            up = radius * (1 - std::cos(angle));
            return;
        }
        const float a0 = radius * std::sin(alpha), u0 = radius * (1 - std::cos(alpha));
        const float rest = std::max(length - arcEnd, 1e-4f);
        const float bend = (theta - alpha) / rest;  // curvature of the gentle arc
        const float t = s - arcEnd;
        if (bend < 1e-5f) {
            angle = alpha;
            across = a0 + t * std::cos(alpha);
            up = u0 + t * std::sin(alpha);
            return;
        }
        angle = std::min(alpha + bend * t, theta);
        const float along = std::min(t, rest);
        const float end = alpha + bend * along;
        across = a0 + (std::sin(end) - std::sin(alpha)) / bend;
        up = u0 + (std::cos(alpha) - std::cos(end)) / bend;
        if (t > rest) {  // beyond the flap's length: straight on
            across += (t - rest) * std::cos(theta);
            up += (t - rest) * std::sin(theta);
        }
    }
};

// `start` bent by `share` of `fold`, into `out`.
void BendInto(const std::vector<Vec3>& start, const ClothFold& fold, float thickness, float share, std::vector<Vec3>& out) {
    out = start;
    if (share <= 0) return;
    const Vec2 n = fold.normal.Normalized();
    const Vec2 along{-n.y, n.x};
    float length = 0;
    for (const Vec3& p : start) length = std::max(length, (p.x - fold.point.x) * n.x + (p.z - fold.point.y) * n.y);
    const float theta = kPi * std::clamp(share, 0.0f, 1.0f);
    const float endRadius = std::max((fold.rest - fold.top) / 2 + fold.depth / 2, 1e-4f);
    FlapCurve curve{endRadius + 2 * thickness * std::sin(theta), theta * (1 - 0.5f * std::sin(theta)), theta, length};
    const float middle = fold.top - fold.depth / 2;
    for (Vec3& p : out) {
        const float dx = p.x - fold.point.x, dz = p.z - fold.point.y;
        const float s = dx * n.x + dz * n.y;
        if (s <= 0) continue;
        const float u = dx * along.x + dz * along.y;
        const float below = middle - p.y;  // how far under the middle surface
        float across = 0, up = 0, angle = 0;
        curve.At(s, across, up, angle);
        const float a = across + below * std::sin(angle);
        p.y = middle + up - below * std::cos(angle);
        p.x = fold.point.x + along.x * u + n.x * a;
        p.z = fold.point.y + along.y * u + n.y * a;
    }
}

std::vector<Vec3> Bend(const std::vector<Vec3>& start, const ClothFold& fold, float thickness, float share) {
    std::vector<Vec3> out;
    BendInto(start, fold, thickness, share, out);
    return out;
}

}  // namespace

std::vector<Vec3> ClothMesh::FinalPose(const std::string& name) const {
    if (name.empty()) return vertices;
    return FoldPose(name, 1.0f);
}

std::vector<Vec3> ClothMesh::FoldPose(const std::string& name, float share) const {
    for (const ClothFold& f : folds) {
        if (f.name != name) continue;
        return Bend(FinalPose(f.after), f, thickness, share);
    }
    return {};
}

std::string ClothMesh::Generate() { return Build(true); }

std::string ClothMesh::FinishLoading() {
    if (std::string why = Build(false); !why.empty()) return why;
    // The offsets still to be made count now: the frame loop makes them all soon.
    size_t waiting = 0;
    if (blendShapeOffsetsWaiting()) waiting = blendShapes.size() * vertices.size() * 2 * sizeof(Vec3);
    return GenerationBudget::Take(heldBytes() + waiting);
}

std::string ClothMesh::CheckBounds() const {
    for (const std::string& why :
         {CheckCount("columns", columns.size(), kMaxColumns), CheckCount("xGrid", xGrid.size(), kMaxGridValues),
          CheckCount("zGrid", zGrid.size(), kMaxGridValues), CheckCount("reliefs", reliefs.size(), kMaxReliefs),
          CheckCount("folds", folds.size(), kMaxFolds)})
        if (!why.empty()) return why;
    for (size_t f = 0; f < folds.size(); ++f)
        if (std::string why = CheckRange("folds[" + std::to_string(f) + "].steps", folds[f].steps, 1, ClothFold::kMaxSteps);
            !why.empty())
            return why;
    return {};
}

std::string ClothMesh::Build(bool offsetsNow) {
    SetBlendShapeOffsetsWaiting(false);
    vertices.clear();
    normals.clear();
    uv.clear();
    indices.clear();
    blendShapes.clear();
    if (std::string why = CheckBounds(); !why.empty()) return why;
    if (columns.size() < 2) return FieldProblem("columns", "a cloth needs at least two columns");
    if (!(thickness > 0)) return FieldProblem("thickness", "must be above 0");
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string column = "columns[" + std::to_string(i) + "]";
        if (!(columns[i].z > columns[i].y)) return FieldProblem(column, "the highest z must be above the lowest");
        if (i > 0 && !(columns[i].x > columns[i - 1].x)) return FieldProblem(column, "x must ascend");
    }
    const int rimSteps = std::clamp(rim, 1, 12);

    // Vertex columns.
    std::vector<float> xs;
    for (const Vec3& c : columns) xs.push_back(c.x);
    for (float x : xGrid)
        if (x > columns.front().x && x < columns.back().x) xs.push_back(x);
    SortAscending(xs);
    xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return b - a < kSame; }), xs.end());
    std::vector<float> zs = zGrid;
    SortAscending(zs);

    auto span = [&](float x, float& lo, float& hi) {
        size_t i = 1;
        while (i + 1 < columns.size() && columns[i].x < x) ++i;
        const Vec3 a = columns[i - 1], b = columns[i];
        const float t = std::clamp((x - a.x) / (b.x - a.x), 0.0f, 1.0f);
        lo = a.y + (b.y - a.y) * t;
        hi = a.z + (b.z - a.z) * t;
    };
    auto topAt = [&](float x, float z) {
        float y = thickness;
        for (const ClothRelief& r : reliefs) y += r.height * ReliefShare(r, x, z);
        return y;
    };

    // Top and bottom grids: per column the z values, and the first vertex index of each.
    std::vector<std::vector<float>> colZ(xs.size());
    std::vector<uint32_t> topStart(xs.size()), bottomStart(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        float lo = 0, hi = 0;
        span(xs[i], lo, hi);
        auto& z = colZ[i];
        z.push_back(lo);
        for (float g : zs)
            if (g > lo + kSliver && g < hi - kSliver) z.push_back(g);
        z.push_back(hi);
    }
    // Counted before any is made: the top and bottom grids, and a ring of the rim at each of the
    // outline's vertices (every grid vertex at the ends of a column, and along the end columns).
    size_t gridVertices = 0;
    for (const auto& z : colZ) gridVertices += z.size();
    const size_t outline = 2 * xs.size() + colZ.front().size() + colZ.back().size() - 4;
    const size_t vertexCount = 2 * gridVertices + outline * static_cast<size_t>(rimSteps + 1);
    if (vertexCount > kMaxVertices)
        return FieldProblem("xGrid", "with zGrid it makes " + std::to_string(vertexCount) + " vertices, at most " +
                                         std::to_string(kMaxVertices) + " allowed");
    vertices.reserve(vertexCount);
    uv.reserve(vertexCount);
    for (int side = 0; side < 2; ++side) {
        for (size_t i = 0; i < xs.size(); ++i) {
            (side == 0 ? topStart : bottomStart)[i] = static_cast<uint32_t>(vertices.size());
            for (float z : colZ[i]) {
                vertices.push_back({xs[i], side == 0 ? topAt(xs[i], z) : 0.0f, z});
                uv.push_back({xs[i], z});
            }
        }
    }
    // Strips between neighbouring columns, zipped by z.
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const auto& a = colZ[i];
        const auto& b = colZ[i + 1];
        size_t ia = 0, ib = 0;
        while (ia + 1 < a.size() || ib + 1 < b.size()) {
            const bool stepA = ib + 1 >= b.size() || (ia + 1 < a.size() && a[ia + 1] <= b[ib + 1]);
            uint32_t p = static_cast<uint32_t>(ia), q, r = static_cast<uint32_t>(ib);
            for (int side = 0; side < 2; ++side) {
                const uint32_t sa = side == 0 ? topStart[i] : bottomStart[i];
                const uint32_t sb = side == 0 ? topStart[i + 1] : bottomStart[i + 1];
                uint32_t t0, t1, t2;
                if (stepA) {
                    q = static_cast<uint32_t>(ia + 1);
                    t0 = sa + p, t1 = sa + q, t2 = sb + r;
                } else {
                    q = static_cast<uint32_t>(ib + 1);
                    t0 = sa + p, t1 = sb + q, t2 = sb + r;
                }
                if (side == 0) indices.insert(indices.end(), {t0, t1, t2});
                else indices.insert(indices.end(), {t0, t2, t1});
            }
            if (stepA) ++ia;
            else ++ib;
        }
    }

    // The outline, walked once round: along the low edge, up the last column, back along the
    // high edge, down the first column. Each entry: top and bottom vertex indices.
    struct Edge {
        uint32_t top, bottom;
    };
    std::vector<Edge> loop;
    const size_t last = xs.size() - 1;
    for (size_t i = 0; i < xs.size(); ++i) loop.push_back({topStart[i], bottomStart[i]});
    for (size_t k = 1; k < colZ[last].size(); ++k)
        loop.push_back({topStart[last] + static_cast<uint32_t>(k), bottomStart[last] + static_cast<uint32_t>(k)});
    for (size_t i = last; i-- > 0;) {
        const auto k = static_cast<uint32_t>(colZ[i].size() - 1);
        loop.push_back({topStart[i] + k, bottomStart[i] + k});
    }
    for (size_t k = colZ[0].size() - 1; k-- > 1;)
        loop.push_back({topStart[0] + static_cast<uint32_t>(k), bottomStart[0] + static_cast<uint32_t>(k)});
    const size_t count = loop.size();
    std::vector<Vec2> outward(count);
    for (size_t j = 0; j < count; ++j) {
        const Vec3 prev = vertices[loop[(j + count - 1) % count].bottom];
        const Vec3 here = vertices[loop[j].bottom];
        const Vec3 next = vertices[loop[(j + 1) % count].bottom];
        auto out = [](Vec3 from, Vec3 to) { return Vec2{to.z - from.z, -(to.x - from.x)}.Normalized(); };
        outward[j] = (out(prev, here) + out(here, next)).Normalized();
    }
    // Rings of the rim, from the top edge round the outside to the bottom edge.
    const auto rimStart = static_cast<uint32_t>(vertices.size());
    for (size_t j = 0; j < count; ++j) {
        const Vec3 top = vertices[loop[j].top];
        const float bottomY = 0, topY = top.y;
        const float radius = (topY - bottomY) / 2;
        for (int k = 0; k <= rimSteps; ++k) {
            const float a = kPi / 2 - kPi * static_cast<float>(k) / static_cast<float>(rimSteps);
            const float out = radius * std::cos(a);
            vertices.push_back(
                {top.x + outward[j].x * out, bottomY + radius + radius * std::sin(a), top.z + outward[j].y * out});
            uv.push_back({top.x, top.z});
        }
    }
    auto ring = [&](size_t j, int k) { return rimStart + static_cast<uint32_t>(j * (rimSteps + 1) + k); };
    for (size_t j = 0; j < count; ++j) {
        const size_t n = (j + 1) % count;
        for (int k = 0; k < rimSteps; ++k) {
            uint32_t a = ring(j, k), b = ring(n, k), c = ring(j, k + 1), d = ring(n, k + 1);
            // Facing outwards: check one triangle against the outline's normal.
            Vec3 face = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            Vec3 expect{outward[j].x, 0, outward[j].y};
            if (Vec3::Dot(face, expect) >= 0) {
                indices.insert(indices.end(), {a, b, c, b, d, c});
            } else {
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        }
    }
    Mesh::AreaWeightedNormals(vertices, indices, normals);

    // The blend shapes, named now; their offsets made now or when first needed.
    for (size_t f = 0; f < folds.size(); ++f) {
        const ClothFold& fold = folds[f];
        const std::string at = "folds[" + std::to_string(f) + "]";
        if (fold.name.empty()) return FieldProblem(at + ".name", "a fold needs a name");
        if (!(fold.normal.x != 0 || fold.normal.y != 0))
            return FieldProblem(at + ".normal", "fold '" + fold.name + "' has no normal");
        bool afterEarlier = fold.after.empty();
        for (size_t g = 0; g < f && !afterEarlier; ++g) afterEarlier = folds[g].name == fold.after;
        if (!afterEarlier)
            return FieldProblem(at + ".after",
                                "fold '" + fold.name + "' comes after '" + fold.after + "', which is not an earlier fold");
        for (int k = 1; k <= fold.steps; ++k) AddBlendShape(fold.name + "_" + std::to_string(k), {}, {});
    }
    if (offsetsNow) FillBlendShapeOffsets();
    else SetBlendShapeOffsetsWaiting(!folds.empty());
    return {};
}

// Blend shape offsets, fold by fold, in the order Build named the shapes. Each fold's end pose
// (and its normals) is kept for the folds that come after it. A fold moves only the vertices
// beyond its line, so only the normals of the vertices on a triangle that touches one of those
// change: the rest are the start pose's, and the changed ones are summed over their triangles in
// the same order as Mesh::AreaWeightedNormals does, so they come out the same.
void ClothMesh::FillBlendShapeOffsets() {
    std::vector<std::vector<Vec3>> endPoses(folds.size()), endNormals(folds.size());
    std::vector<Vec3> pose, bentNormals;
    std::vector<uint32_t> changed;  // vertices on a triangle with a moving vertex
    std::vector<char> moves(vertices.size()), onChanged(vertices.size());
    size_t shape = 0;
    for (size_t f = 0; f < folds.size(); ++f) {
        const ClothFold& fold = folds[f];
        const std::vector<Vec3>* start = fold.after.empty() ? &vertices : nullptr;
        const std::vector<Vec3>* startNormals = fold.after.empty() ? &normals : nullptr;
        for (size_t g = 0; g < f && !start; ++g)
            if (folds[g].name == fold.after) start = &endPoses[g], startNormals = &endNormals[g];

        const Vec2 n = fold.normal.Normalized();
        for (size_t v = 0; v < start->size(); ++v)
            // With a margin: a vertex on the line that rounding lets Bend move is counted too.
            moves[v] = ((*start)[v].x - fold.point.x) * n.x + ((*start)[v].z - fold.point.y) * n.y > -1e-5f;
        changed.clear();
        std::fill(onChanged.begin(), onChanged.end(), 0);
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            if (!moves[a] && !moves[b] && !moves[c]) continue;
            for (uint32_t v : {a, b, c})
                if (!onChanged[v]) onChanged[v] = 1, changed.push_back(v);
        }
        // The triangles on a changed vertex (their first index).
        std::vector<uint32_t> summed;
        for (size_t t = 0; t + 2 < indices.size(); t += 3)
            if (onChanged[indices[t]] || onChanged[indices[t + 1]] || onChanged[indices[t + 2]])
                summed.push_back(static_cast<uint32_t>(t));

        for (int k = 1; k <= fold.steps; ++k) {
            BendInto(*start, fold, thickness, static_cast<float>(k) / static_cast<float>(fold.steps), pose);
            bentNormals = *startNormals;
            for (uint32_t v : changed) bentNormals[v] = Vec3{};
            for (uint32_t t : summed) {
                const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
                const Vec3 cross = Vec3::Cross(pose[b] - pose[a], pose[c] - pose[a]);
                if (onChanged[a]) bentNormals[a] += cross;
                if (onChanged[b]) bentNormals[b] += cross;
                if (onChanged[c]) bentNormals[c] += cross;
            }
            for (uint32_t v : changed) bentNormals[v] = bentNormals[v].Normalized();
            BlendShape& out = blendShapes[shape++];
            out.deltaVertices.resize(pose.size());
            out.deltaNormals.resize(pose.size());
            for (size_t v = 0; v < pose.size(); ++v) {
                out.deltaVertices[v] = pose[v] - vertices[v];
                out.deltaNormals[v] = bentNormals[v] - normals[v];
            }
        }
        endPoses[f] = std::move(pose);
        endNormals[f] = bentNormals;
    }
}

BOOST_DESCRIBE_STRUCT(ClothRelief, (), (min, max, height, soft))
BOOST_DESCRIBE_STRUCT(ClothFold, (), (name, after, point, normal, top, depth, rest, steps))
BOOST_DESCRIBE_STRUCT(ClothMesh, (Mesh), (thickness, rim, columns, xGrid, zGrid, reliefs, folds))

}  // namespace platform

TIDYFOLD_REFLECT_RECORD(platform::ClothRelief)
TIDYFOLD_REFLECT_RECORD(platform::ClothFold)
TIDYFOLD_REFLECT_CLASS(platform::ClothMesh)
