#pragma once
// Shaders as the render data model knows them: a name and the properties it declares (colours,
// floats, textures with their defaults). Materials name their shader; the GL renderer maps the
// name to a program of its own.
//
// Property identifiers: Shader::PropertyToID gives every property name one int for the whole
// run (the same name always the same id, different names different ids), so hot code can look
// properties up without text. Main thread only, like the rest of the scene.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace platform {

enum class ShaderPropertyType { Color, Float, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Color;
    Color defaultColor = Color::White();
    float defaultFloat = 0;
    std::string defaultTexture;  // image asset path; empty for none
};

class Shader {
public:
    Shader(std::string name, std::vector<ShaderProperty> properties);

    // The identifier of a property name; ids start at 1 and are never reused.
    static int PropertyToID(std::string_view name);
    // The name behind an identifier, or "" when no name was ever given that id.
    static const std::string& PropertyName(int id);

    // The built-in shaders: "Lit" and "Unlit" (_BaseColor, _BaseMap), "Standard" (_Color,
    // _MainTex), "Sprites/Default" (_Color, _MainTex), "Particles/Unlit" (_BaseColor, _BaseMap),
    // and whatever Declare added. Null for an unknown name. The pointer is valid for the call.
    static const Shader* Find(std::string_view name);
    // Adds a shader or replaces the declaration of one with the same name.
    static void Declare(Shader shader);

    const std::string& name() const { return name_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(std::string_view propertyName) const;

private:
    std::string name_;
    std::vector<ShaderProperty> properties_;
};

}  // namespace platform
