// stb_truetype is compiled here: the distance field below uses its ray-crossing and cubic helpers.
// The loop is stbtt_GetGlyphSDF's (public domain), with its arithmetic kept as it is written there
// so that every pixel comes out the same.
#define STB_TRUETYPE_IMPLEMENTATION
// The cubic solver takes one cosine of a double, which alone would bring the double-precision sine
// and cosine into the web build: in single precision, as the rest of it (the same bytes for every
// glyph of DejaVu Sans from U+0020 to U+024F at 32, 48 and 64 px).
#define STBTT_cos(x) std::cos(static_cast<float>(x))
#define STBTT_acos(x) std::acos(static_cast<float>(x))
#include <stb_truetype.h>
#include <cmath>

#include "platform/render/gl/glyph_sdf.h"

#include <algorithm>
#include <vector>

namespace platform::gl {
namespace {

// A vertex of the glyph's outline, scaled to pixels (y down), with what the search needs of the
// line or curve that ends at it.
struct ScaledVertex {
    unsigned char type = 0;
    float x = 0, y = 0, cx = 0, cy = 0;
    float precompute = 0;                              // stb's per-edge constant
    float boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;  // a curve's control box
};

// stbtt__compute_crossings_x over the edges that cross the row at all (`edges`, in outline
// order); `y` is the row, already moved off the vertices as stb moves it.
int Crossings(float x, float y, const int* edges, int edgeCount, const stbtt_vertex* verts) {
    float orig[2], ray[2] = {1, 0};
    int winding = 0;
    orig[0] = x;
    orig[1] = y;
    for (int k = 0; k < edgeCount; ++k) {
        const int i = edges[k];
        if (verts[i].type == STBTT_vline) {
            int x0 = (int)verts[i - 1].x, y0 = (int)verts[i - 1].y;
            int x1 = (int)verts[i].x, y1 = (int)verts[i].y;
            if (y > STBTT_min(y0, y1) && y < STBTT_max(y0, y1) && x > STBTT_min(x0, x1)) {
                float x_inter = (y - y0) / (y1 - y0) * (x1 - x0) + x0;
                if (x_inter < x) winding += (y0 < y1) ? 1 : -1;
            }
        }
        if (verts[i].type == STBTT_vcurve) {
            int x0 = (int)verts[i - 1].x, y0 = (int)verts[i - 1].y;
            int x1 = (int)verts[i].cx, y1 = (int)verts[i].cy;
            int x2 = (int)verts[i].x, y2 = (int)verts[i].y;
            int ax = STBTT_min(x0, STBTT_min(x1, x2)), ay = STBTT_min(y0, STBTT_min(y1, y2));
            int by = STBTT_max(y0, STBTT_max(y1, y2));
            if (y > ay && y < by && x > ax) {
                float q0[2], q1[2], q2[2];
                float hits[2][2];
                q0[0] = (float)x0;
                q0[1] = (float)y0;
                q1[0] = (float)x1;
                q1[1] = (float)y1;
                q2[0] = (float)x2;
                q2[1] = (float)y2;
                if (equal(q0, q1) || equal(q1, q2)) {
                    x0 = (int)verts[i - 1].x;
                    y0 = (int)verts[i - 1].y;
                    x1 = (int)verts[i].x;
                    y1 = (int)verts[i].y;
                    if (y > STBTT_min(y0, y1) && y < STBTT_max(y0, y1) && x > STBTT_min(x0, x1)) {
                        float x_inter = (y - y0) / (y1 - y0) * (x1 - x0) + x0;
                        if (x_inter < x) winding += (y0 < y1) ? 1 : -1;
                    }
                } else {
                    int num_hits = stbtt__ray_intersect_bezier(orig, ray, q0, q1, q2, hits);
                    if (num_hits >= 1)
                        if (hits[0][0] < 0) winding += (hits[0][1] < 0 ? -1 : 1);
                    if (num_hits >= 2)
                        if (hits[1][0] < 0) winding += (hits[1][1] < 0 ? -1 : 1);
                }
            }
        }
    }
    return winding;
}

// Whether the edge ending at vertex i can cross the row at y (in font units) at all.
bool CrossesRow(const stbtt_vertex* verts, int i, float y) {
    if (i == 0) return false;
    if (verts[i].type == STBTT_vline) {
        int y0 = (int)verts[i - 1].y, y1 = (int)verts[i].y;
        return y > STBTT_min(y0, y1) && y < STBTT_max(y0, y1);
    }
    if (verts[i].type == STBTT_vcurve) {
        int y0 = (int)verts[i - 1].y, y1 = (int)verts[i].cy, y2 = (int)verts[i].y;
        return y > STBTT_min(y0, STBTT_min(y1, y2)) && y < STBTT_max(y0, STBTT_max(y1, y2));
    }
    return false;
}

// The nearest distance from (sx, sy) to the outline's edges in `near` (outline order), or `start`
// when none is nearer.
float NearestDistance(const ScaledVertex* v, const int* near, int nearCount, float sx, float sy, float start) {
    float min_dist = start;
    // The nearest vertex first: every vertex is a point of the outline that the search below would
    // weigh anyway, so the distance comes out the same, and the curves' boxes are culled against it.
    for (int k = 0; k < nearCount; ++k) {
        const float x0 = v[near[k]].x, y0 = v[near[k]].y;
        const float dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
        if (dist2 < min_dist * min_dist) min_dist = (float)STBTT_sqrt(dist2);
    }
    for (int k = 0; k < nearCount; ++k) {
        const int i = near[k];
        const float x0 = v[i].x, y0 = v[i].y;
        if (v[i].type == STBTT_vline && v[i].precompute != 0.0f && i > 0) {
            const float x1 = v[i - 1].x, y1 = v[i - 1].y;
            float dist, dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
            if (dist2 < min_dist * min_dist) min_dist = (float)STBTT_sqrt(dist2);
            dist = (float)STBTT_fabs((x1 - x0) * (y0 - sy) - (y1 - y0) * (x0 - sx)) * v[i].precompute;
            if (dist < min_dist) {
                float dx = x1 - x0, dy = y1 - y0;
                float px = x0 - sx, py = y0 - sy;
                float t = -(px * dx + py * dy) / (dx * dx + dy * dy);
                if (t >= 0.0f && t <= 1.0f) min_dist = dist;
            }
        } else if (v[i].type == STBTT_vcurve && i > 0) {
            const float x2 = v[i - 1].x, y2 = v[i - 1].y;
            const float x1 = v[i].cx, y1 = v[i].cy;
            // Coarse culling against the control box, which the search's start narrows.
            if (sx > v[i].boxX0 - min_dist && sx < v[i].boxX1 + min_dist && sy > v[i].boxY0 - min_dist &&
                sy < v[i].boxY1 + min_dist) {
                int num = 0;
                float ax = x1 - x0, ay = y1 - y0;
                float bx = x0 - 2 * x1 + x2, by = y0 - 2 * y1 + y2;
                float mx = x0 - sx, my = y0 - sy;
                float res[3] = {0.f, 0.f, 0.f};
                float px, py, t, it, dist2;
                float a_inv = v[i].precompute;
                if (a_inv == 0.0) {  // 2nd degree: the quadratic formula
                    float a = 3 * (ax * bx + ay * by);
                    float b = 2 * (ax * ax + ay * ay) + (mx * bx + my * by);
                    float c = mx * ax + my * ay;
                    if (a == 0.0) {  // linear
                        if (b != 0.0) res[num++] = -c / b;
                    } else {
                        float discriminant = b * b - 4 * a * c;
                        if (discriminant < 0) {
                            num = 0;
                        } else {
                            float root = (float)STBTT_sqrt(discriminant);
                            res[0] = (-b - root) / (2 * a);
                            res[1] = (-b + root) / (2 * a);
                            num = 2;
                        }
                    }
                } else {
                    float b = 3 * (ax * bx + ay * by) * a_inv;
                    float c = (2 * (ax * ax + ay * ay) + (mx * bx + my * by)) * a_inv;
                    float d = (mx * ax + my * ay) * a_inv;
                    num = stbtt__solve_cubic(b, c, d, res);
                }
                dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
                if (dist2 < min_dist * min_dist) min_dist = (float)STBTT_sqrt(dist2);
                for (int r = 0; r < num; ++r) {
                    if (res[r] < 0.0f || res[r] > 1.0f) continue;
                    t = res[r], it = 1.0f - t;
                    px = it * it * x0 + 2 * t * it * x1 + t * t * x2;
                    py = it * it * y0 + 2 * t * it * y1 + t * t * y2;
                    dist2 = (px - sx) * (px - sx) + (py - sy) * (py - sy);
                    if (dist2 < min_dist * min_dist) min_dist = (float)STBTT_sqrt(dist2);
                }
            }
        }
    }
    return min_dist;
}

}  // namespace

unsigned char* GlyphSdf(const stbtt_fontinfo& info, float scale, int glyph, int padding, unsigned char onEdge,
                        float pixelDistScale, int* width, int* height, int* xoff, int* yoff) {
    if (scale == 0) return nullptr;
    int ix0, iy0, ix1, iy1;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, 0.0f, 0.0f, &ix0, &iy0, &ix1, &iy1);
    if (ix0 == ix1 || iy0 == iy1) return nullptr;
    ix0 -= padding;
    iy0 -= padding;
    ix1 += padding;
    iy1 += padding;
    const int w = ix1 - ix0, h = iy1 - iy0;
    if (width) *width = w;
    if (height) *height = h;
    if (xoff) *xoff = ix0;
    if (yoff) *yoff = iy0;

    const float scale_x = scale, scale_y = -scale;  // y down
    stbtt_vertex* verts = nullptr;
    const int num_verts = stbtt_GetGlyphShape(&info, glyph, &verts);
    std::vector<ScaledVertex> v(static_cast<size_t>(std::max(num_verts, 0)));
    for (int i = 0, j = num_verts - 1; i < num_verts; j = i++) {
        ScaledVertex& s = v[static_cast<size_t>(i)];
        s.type = verts[i].type;
        s.x = verts[i].x * scale_x;
        s.y = verts[i].y * scale_y;
        s.cx = verts[i].cx * scale_x;
        s.cy = verts[i].cy * scale_y;
        if (verts[i].type == STBTT_vline) {
            float x0 = verts[i].x * scale_x, y0 = verts[i].y * scale_y;
            float x1 = verts[j].x * scale_x, y1 = verts[j].y * scale_y;
            float dist = (float)STBTT_sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
            s.precompute = (dist == 0) ? 0.0f : 1.0f / dist;
        } else if (verts[i].type == STBTT_vcurve) {
            float x2 = verts[j].x * scale_x, y2 = verts[j].y * scale_y;
            float x1 = verts[i].cx * scale_x, y1 = verts[i].cy * scale_y;
            float x0 = verts[i].x * scale_x, y0 = verts[i].y * scale_y;
            float bx = x0 - 2 * x1 + x2, by = y0 - 2 * y1 + y2;
            float len2 = bx * bx + by * by;
            s.precompute = len2 != 0.0f ? 1.0f / (bx * bx + by * by) : 0.0f;
            if (i > 0) {  // the box of the curve from the previous vertex, as the search forms it
                const float px = verts[i - 1].x * scale_x, py = verts[i - 1].y * scale_y;
                s.boxX0 = STBTT_min(STBTT_min(x0, x1), px);
                s.boxY0 = STBTT_min(STBTT_min(y0, y1), py);
                s.boxX1 = STBTT_max(STBTT_max(x0, x1), px);
                s.boxY1 = STBTT_max(STBTT_max(y0, y1), py);
            }
        }
    }

    // Beyond this distance every pixel holds 0 or 255; a pixel's search starts a pixel farther.
    const float saturating = std::max(static_cast<float>(onEdge), 255.0f - static_cast<float>(onEdge)) / pixelDistScale;
    const float start = std::min(999999.0f, saturating + 1.0f);

    // Row by row, only the edges that can matter to it: those crossing it (for the winding), and
    // those within the search's start of it (a farther edge never comes nearer than the start).
    // Plain arrays and indices: the web build's -Oz keeps std::vector's accessors as calls.
    std::vector<int> crossingList(static_cast<size_t>(std::max(num_verts, 0))), nearList(crossingList.size());
    int* const crossing = crossingList.data();
    int* const near = nearList.data();
    const ScaledVertex* const scaled = v.data();
    // The distance moves by at most a pixel from one pixel to the next: a neighbour's distance
    // and a pixel more bound this pixel's from above, and its search starts there (with room for
    // the rounding of the neighbour's), so that curves farther away are culled at once.
    constexpr float kNeighbourReach = 1.0f + 1e-3f;
    std::vector<float> aboveList(static_cast<size_t>(w), start);
    float* const above = aboveList.data();
    auto* data = static_cast<unsigned char*>(STBTT_malloc(w * h, info.userdata));
    for (int y = iy0; y < iy1; ++y) {
        const float sy = (float)y + 0.5f;
        float y_gspace = (sy / scale_y);
        // As stbtt__compute_crossings_x moves the row: never through a vertex.
        const float y_frac = (float)STBTT_fmod(y_gspace, 1.0f);
        if (y_frac < 0.01f) y_gspace += 0.01f;
        else if (y_frac > 0.99f) y_gspace -= 0.01f;
        int crossingCount = 0, nearCount = 0;
        for (int i = 1; i < num_verts; ++i) {
            if (CrossesRow(verts, i, y_gspace)) crossing[crossingCount++] = i;
            const ScaledVertex& e = scaled[i];
            const float reach = start + 1.0f;
            if (e.type == STBTT_vline && e.precompute != 0.0f) {
                const float ey0 = STBTT_min(e.y, scaled[i - 1].y);
                const float ey1 = STBTT_max(e.y, scaled[i - 1].y);
                if (sy > ey0 - reach && sy < ey1 + reach) near[nearCount++] = i;
            } else if (e.type == STBTT_vcurve && sy > e.boxY0 - reach && sy < e.boxY1 + reach) {
                near[nearCount++] = i;
            }
        }
        float left = start;
        for (int x = ix0; x < ix1; ++x) {
            float sx = (float)x + 0.5f;
            float x_gspace = (sx / scale_x);
            int winding = Crossings(x_gspace, y_gspace, crossing, crossingCount, verts);
            const float bound = std::min({start, left + kNeighbourReach, above[x - ix0] + kNeighbourReach});
            float min_dist = NearestDistance(scaled, near, nearCount, sx, sy, bound);
            left = above[x - ix0] = min_dist;
            if (winding == 0) min_dist = -min_dist;  // outside the shape: negative
            float val = onEdge + pixelDistScale * min_dist;
            if (val < 0) val = 0;
            else if (val > 255) val = 255;
            data[(y - iy0) * w + (x - ix0)] = (unsigned char)val;
        }
    }
    STBTT_free(verts, info.userdata);
    return data;
}

}  // namespace platform::gl
