#pragma once
// The cloth a lit material shows: a woven or knitted surface drawn from the mesh's uv by the lit
// shader (no texture), a printed pattern over it, and stitch lines. See material.h for the file
// fields and scene_pass.h for how it is drawn.
#include "platform/math/vec2.h"

namespace platform {

// The surface relief. Each repeats `detailScale` times per uv unit.
enum class Fabric {
    None,    // smooth
    Jersey,  // fine vertical knit: columns of V-shaped loops along v
    Rib,     // soft raised stripes along v
    Denim,   // diagonal twill
    Terry,   // small loops in staggered rows
    Cotton,  // a faint plain weave
};

// The pattern printed over the surface in the print colour, `printScale` uv units per repeat.
enum class Print {
    Plain,    // none
    Stripes,  // bands across v (a turn by printAngle sets their way)
    Dots,     // round dots in staggered rows
    Checks,   // gingham: two crossing sets of bands, darker where they cross
};

// A stitched seam drawn as a dashed line from one uv point to another.
struct StitchLine {
    Vec2 from;
    Vec2 to;
};

// Repeats per uv unit when the material leaves detailScale at 0: sized so that a garment about
// one uv unit wide shows its weave at phone size (a few pixels per repeat).
constexpr float DefaultDetailScale(Fabric fabric) {
    switch (fabric) {
        case Fabric::Jersey: return 28;
        case Fabric::Rib: return 16;
        case Fabric::Denim: return 24;
        case Fabric::Terry: return 22;
        case Fabric::Cotton: return 32;
        case Fabric::None: break;
    }
    return 0;
}

}  // namespace platform
