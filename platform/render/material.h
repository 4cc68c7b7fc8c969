#pragma once
// Material: an asset that names a shader and holds property values by name. A property the
// material does not hold reads as the shader's declared default.
//
//   { "type": "Material", "shader": "Lit",
//     "colors":   [ { "name": "_BaseColor", "value": [1, 0.5, 0, 1] } ],
//     "floats":   [ { "name": "_Smoothness", "value": 0.2 } ],
//     "textures": [ { "name": "_BaseMap", "texture": "images/cloth.png" } ] }
//
// Every accessor comes by name and by property identifier (Shader::PropertyToID).
//
// Cloth (fabric.h), drawn by lit shaders from the mesh's uv (times _TilingX/_TilingY), no texture:
//
//   { "type": "Material", "shader": "Lit", "colors": [ { "name": "_BaseColor", "value": [...] } ],
//     "fabric": "Jersey", "detailScale": 28, "detailStrength": 1,
//     "print": "Stripes", "printColor": [0.96, 0.91, 0.85, 1], "printScale": 0.08, "printAngle": 0,
//     "stitches": [ { "from": [-0.05, 0.3], "to": [-0.05, -0.1] } ], "stitchColor": [0.88, 0.72, 0.42, 1] }
//
//   "fabric"          None (default), Jersey, Rib, Denim, Terry, Cotton: the relief, lit as a
//                     fine bump with a little shading in its hollows; it fades out where one
//                     repeat gets smaller than four pixels (gone at two), so it never shimmers
//   "detailScale"     repeats of the relief per uv unit; 0 (default): the fabric's own
//                     (DefaultDetailScale: 16 for rib to 32 for cotton, for uv in metres)
//   "detailStrength"  0..1 (default 1): how deep the relief looks
//   "print"           Plain (default), Stripes, Dots, Checks, in "printColor" (its alpha is how
//                     much it covers), one repeat per "printScale" uv units (default 0.08), turned
//                     by "printAngle" degrees
//   "stitches"        up to 8 dashed seam lines in uv, in "stitchColor" (default a light thread)
// Cloth keeps its highlight soft and matte: the shader caps "_Smoothness" at 0.3 for it. Each
// combination of fabric, print and stitches in use is a shader variant of its own, compiled when
// first drawn: a level's cloth should keep to a handful of them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/object/object.h"
#include "platform/render/fabric.h"

namespace platform {

class Shader;

struct MaterialColor {
    std::string name;
    Color value;
};

struct MaterialFloat {
    std::string name;
    float value = 0;
};

struct MaterialTexture {
    std::string name;
    std::string texture;  // image asset path; empty for none
};

class Material : public Object {
public:
    TIDYFOLD_CLASS(Material)

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
    Material(const Material& other) = default;  // a new object with the same shader and values

    std::string shader = "Lit";
    std::vector<MaterialColor> colors;
    std::vector<MaterialFloat> floats;
    std::vector<MaterialTexture> textures;

    Fabric fabric = Fabric::None;
    float detailScale = 0;  // 0: DefaultDetailScale(fabric)
    float detailStrength = 1;
    Print print = Print::Plain;
    Color printColor = Color::White();
    float printScale = 0.08f;
    float printAngle = 0;  // degrees
    std::vector<StitchLine> stitches;
    Color stitchColor{0.88f, 0.74f, 0.48f, 1};

    static constexpr size_t kMaxStitches = 8;  // more are not drawn
    // The material draws cloth: a fabric, a print or stitches.
    bool isCloth() const { return fabric != Fabric::None || print != Print::Plain || !stitches.empty(); }

    // The material's shader declares the property, or the material holds a value for it.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    // The held value, else the shader's default for it, else clear (colour), 0 or "".
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value);

    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);

    std::string GetTexture(std::string_view name) const;
    std::string GetTexture(int id) const;
    void SetTexture(std::string_view name, std::string texture);
    void SetTexture(int id, std::string texture);

    // The colour lit and unlit drawing uses: "_BaseColor" when the material has it, else "_Color".
    Color mainColor() const;
};

}  // namespace platform
