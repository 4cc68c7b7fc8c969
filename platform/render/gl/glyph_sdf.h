#pragma once
// A glyph's signed distance field as stb_truetype's stbtt_GetGlyphSDF makes it, byte for byte
// (tests/platform_render/glyph_sdf_test.cpp), in about half its time:
//   - each pixel holds onEdge + pixelDistScale * distance (inside positive), clamped to 0..255, so
//     a pixel farther than max(onEdge, 255 - onEdge) / pixelDistScale from the outline holds 0 or
//     255 whatever the exact distance. stb starts each pixel's search at a distance of 999999 and
//     solves a cubic for every curve whose box lies within the distance found so far; this starts
//     it a pixel beyond the saturating distance, within a pixel of the neighbours' distances (it
//     moves by at most that from pixel to pixel) and at the nearest vertex, so that fewer are;
//   - each row weighs only the edges that can reach it: those within that distance of it for the
//     distance, those crossing it for the winding (inside or out);
//   - the vertices are scaled once per glyph rather than once per pixel (the same products).
struct stbtt_fontinfo;

namespace platform::gl {

// As stbtt_GetGlyphSDF: null for an empty glyph, else a width x height bitmap that the caller
// frees with stbtt_FreeSDF.
unsigned char* GlyphSdf(const stbtt_fontinfo& info, float scale, int glyph, int padding, unsigned char onEdge,
                        float pixelDistScale, int* width, int* height, int* xoff, int* yoff);

}  // namespace platform::gl
