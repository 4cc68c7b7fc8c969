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
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/object/object.h"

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
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
    Material(const Material& other) = default;  // a new object with the same shader and values

    std::string shader = "Lit";
    std::vector<MaterialColor> colors;
    std::vector<MaterialFloat> floats;
    std::vector<MaterialTexture> textures;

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
