#pragma once
// A glyph's signed distance field as stb_truetype's stbtt_GetGlyphSDF makes it, byte for byte,
// in a fraction of its time: the distance search stops where the value saturates.
//
// Each pixel holds onEdge + pixelDistScale * distance (inside positive), clamped to 0..255, so a
// pixel farther than (max(onEdge, 255 - onEdge) / pixelDistScale) from the outline holds 0 or 255
// whatever the exact distance. stb starts each pixel's search at a distance of 999999 and solves
// a cubic for every curve whose box lies within the distance found so far; this starts it just
// beyond the saturating distance, so only the curves near the pixel are solved. The vertices are
// scaled once per glyph instead of once per pixel (the same products). The outcome is the same.
struct stbtt_fontinfo;

namespace platform::gl {

// As stbtt_GetGlyphSDF: null for an empty glyph, else a width x height bitmap that the caller
// frees with stbtt_FreeSDF.
unsigned char* GlyphSdf(const stbtt_fontinfo& info, float scale, int glyph, int padding, unsigned char onEdge,
                        float pixelDistScale, int* width, int* height, int* xoff, int* yoff);

}  // namespace platform::gl
