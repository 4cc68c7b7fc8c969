#include "platform/render/mesh_primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {
namespace {

float Along(Vec3 v, Vec3 axis) { return Vec3::Dot(v, axis); }

// One face of a (rounded) box: the grid of `us` x `vs` points on the plane at distance
// half-along-normal, with axes a and b such that Cross(a, b) = normal. Each point is pulled onto
// the rounded surface: clamped into the inner box (half - radius) and pushed out by `radius`.
void AddFace(Mesh& m, Vec3 normal, Vec3 a, Vec3 b, Vec3 half, float radius, const std::vector<float>& us,
             const std::vector<float>& vs) {
    const Vec3 inner = half - Vec3::One() * radius;
    const Vec3 plane = normal * std::fabs(Along(half, normal));
    const auto base = static_cast<uint32_t>(m.vertices.size());
    // The arrays grow once and are written through pointers: the web build's -Oz keeps each
    // push_back and each indexing a call, and the room's boxes make thousands before the first frame.
    const size_t nu = us.size(), nv = vs.size();
    const float* const u = us.data();
    const float* const v = vs.data();
    m.vertices.resize(m.vertices.size() + nu * nv);
    m.normals.resize(m.normals.size() + nu * nv);
    m.uv.resize(m.uv.size() + nu * nv);
    Vec3* vertex = m.vertices.data() + m.vertices.size() - nu * nv;
    Vec3* vertexNormal = m.normals.data() + m.normals.size() - nu * nv;
    Vec2* vertexUv = m.uv.data() + m.uv.size() - nu * nv;
    for (size_t j = 0; j < nv; ++j) {
        for (size_t i = 0; i < nu; ++i) {
            Vec3 p = plane + a * u[i] + b * v[j];
            Vec3 n = normal;
            if (radius > 0) {
                Vec3 c{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                       std::clamp(p.z, -inner.z, inner.z)};
                Vec3 out = (p - c).Normalized();
                if (out != Vec3{}) n = out;
                p = c + n * radius;
            }
            *vertex++ = p;
            *vertexNormal++ = n;
            *vertexUv++ = {static_cast<float>(i) / static_cast<float>(nu - 1),
                           static_cast<float>(j) / static_cast<float>(nv - 1)};
        }
    }
    if (nu < 2 || nv < 2) return;
    const size_t cells = (nu - 1) * (nv - 1);
    m.indices.resize(m.indices.size() + cells * 6);
    uint32_t* index = m.indices.data() + m.indices.size() - cells * 6;
    auto at = [&](size_t i, size_t j) { return base + static_cast<uint32_t>(j * nu + i); };
    for (size_t j = 0; j + 1 < nv; ++j) {
        for (size_t i = 0; i + 1 < nu; ++i, index += 6) {
            // Corners: 00, 10 (one step along a), 01 (one step along b), 11.
            index[0] = at(i, j);
            index[1] = at(i + 1, j);
            index[2] = at(i, j + 1);
            index[3] = at(i + 1, j);
            index[4] = at(i + 1, j + 1);
            index[5] = at(i, j + 1);
        }
    }
}

// Grid coordinates along one side of half-length h: flat from -inner to inner, and `segments`
// steps of a quarter circle at each end.
std::vector<float> Coordinates(float h, float radius, int segments) {
    if (radius <= 0) return {-h, h};
    float inner = h - radius;
    std::vector<float> out;
    const float quarter = std::numbers::pi_v<float> / 2;
    for (int k = 0; k <= segments; ++k)
        out.push_back(-inner - radius * std::cos(quarter * static_cast<float>(k) / static_cast<float>(segments)));
    for (int k = 0; k <= segments; ++k) {
        float u = inner + radius * std::sin(quarter * static_cast<float>(k) / static_cast<float>(segments));
        if (k == 0 && std::fabs(u - out.back()) < 1e-6f) continue;  // no flat part: the halves meet
        out.push_back(u);
    }
    out.front() = -h;
    out.back() = h;
    return out;
}

struct FaceAxes {
    Vec3 normal, a, b;
};

// Cross(a, b) = normal for each face.
constexpr FaceAxes kFaces[] = {
    {Vec3::Right(), Vec3::Up(), Vec3::Forward()}, {Vec3::Left(), Vec3::Forward(), Vec3::Up()},
    {Vec3::Up(), Vec3::Forward(), Vec3::Right()}, {Vec3::Down(), Vec3::Right(), Vec3::Forward()},
    {Vec3::Forward(), Vec3::Right(), Vec3::Up()}, {Vec3::Back(), Vec3::Up(), Vec3::Right()},
};

std::vector<float> CoordinatesAlong(Vec3 axis, Vec3 half, float radius, int segments) {
    return Coordinates(std::fabs(Along(half, axis)), radius, segments);
}

}  // namespace

std::unique_ptr<Mesh> MeshPrimitives::Box(Vec3 size) { return RoundedBox(size, 0.0f, 1); }

std::unique_ptr<Mesh> MeshPrimitives::RoundedBox(Vec3 size, float radius, int segments) {
    auto m = std::make_unique<Mesh>();
    m->SetName(radius > 0 ? "RoundedBox" : "Box");
    Vec3 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2, std::fabs(size.z) / 2};
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(segments, 1);
    for (const FaceAxes& f : kFaces)
        AddFace(*m, f.normal, f.a, f.b, half, radius, CoordinatesAlong(f.a, half, radius, segments),
                CoordinatesAlong(f.b, half, radius, segments));
    return m;
}

std::unique_ptr<Mesh> MeshPrimitives::Quad(Vec2 size) {
    auto m = std::make_unique<Mesh>();
    m->SetName("Quad");
    float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
    // Facing -z: a = up, b = right (Cross(up, right) = back).
    AddFace(*m, Vec3::Back(), Vec3::Up(), Vec3::Right(), Vec3{hx, hy, 0}, 0.0f, {-hy, hy}, {-hx, hx});
    for (size_t i = 0; i < m->vertices.size(); ++i)
        m->uv[i] = {hx > 0 ? m->vertices[i].x / (2 * hx) + 0.5f : 0.5f, hy > 0 ? m->vertices[i].y / (2 * hy) + 0.5f : 0.5f};
    return m;
}

std::unique_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int segments) {
    auto m = std::make_unique<Mesh>();
    m->SetName("Cylinder");
    segments = std::max(segments, 3);
    radius = std::fabs(radius);
    const float h = std::fabs(height) / 2;
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    auto ring = [&](int k, float y) {
        float t = step * static_cast<float>(k % segments);
        return Vec3{radius * std::cos(t), y, radius * std::sin(t)};
    };
    // Side: a seam of duplicated vertices so that u runs 0..1 around.
    for (int k = 0; k <= segments; ++k) {
        for (float y : {-h, h}) {
            Vec3 p = ring(k, y);
            m->vertices.push_back(p);
            m->normals.push_back(Vec3{p.x, 0, p.z}.Normalized());
            m->uv.push_back({static_cast<float>(k) / static_cast<float>(segments), y < 0 ? 0.0f : 1.0f});
        }
    }
    for (int k = 0; k < segments; ++k) {
        auto bottom = static_cast<uint32_t>(2 * k), top = bottom + 1, nextBottom = bottom + 2, nextTop = bottom + 3;
        // Cross(up, tangent) points outwards.
        m->indices.insert(m->indices.end(), {bottom, top, nextBottom});
        m->indices.insert(m->indices.end(), {top, nextTop, nextBottom});
    }
    // Caps: a centre and a ring each.
    for (float y : {-h, h}) {
        Vec3 normal = y < 0 ? Vec3::Down() : Vec3::Up();
        auto centre = static_cast<uint32_t>(m->vertices.size());
        m->vertices.push_back({0, y, 0});
        m->normals.push_back(normal);
        m->uv.push_back({0.5f, 0.5f});
        for (int k = 0; k < segments; ++k) {
            Vec3 p = ring(k, y);
            m->vertices.push_back(p);
            m->normals.push_back(normal);
            m->uv.push_back({radius > 0 ? p.x / (2 * radius) + 0.5f : 0.5f, radius > 0 ? p.z / (2 * radius) + 0.5f : 0.5f});
        }
        for (int k = 0; k < segments; ++k) {
            uint32_t cur = centre + 1 + static_cast<uint32_t>(k);
            uint32_t next = centre + 1 + static_cast<uint32_t>((k + 1) % segments);
            if (y > 0) m->indices.insert(m->indices.end(), {centre, next, cur});
            else m->indices.insert(m->indices.end(), {centre, cur, next});
        }
    }
    return m;
}

}  // namespace platform
