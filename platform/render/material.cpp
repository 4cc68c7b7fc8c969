/*
 * Looks up a material's values in a fixed order: the entry the material holds, else the default
 * its shader declares for that type, else clear, 0 or "". The setters write only to the material's
 * own lists and never ask the shader. The overloads by identifier turn it into a name and go
 * through the overloads by name. The descriptions at the end expose the fields to reflection.
 */
#include "platform/render/material.h"

#include <algorithm>

#include "platform/object/ref.h"
#include "platform/object/reflect.h"
#include "platform/render/shader.h"

namespace platform {
namespace {

// A linear search that stops at the first match, so of two entries with one name only the earlier
// is read or written. The pointer aims into the vector and is good only until the vector grows.
template <typename Entry>
const Entry* FindEntry(const std::vector<Entry>& entries, std::string_view name) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

template <typename Entry>
Entry& EntryFor(std::vector<Entry>& entries, std::string_view name) {
    // Casting away const is legal here because `entries` itself came in mutable.
    if (auto* e = FindEntry(entries, name)) return const_cast<Entry&>(*e);
    // Relies on each entry type having exactly two members, the name first. The callers assign the
    // second at once, before another push_back could move the entry.
    entries.push_back(Entry{std::string(name), {}});
    return entries.back();
}

// Looked up by name on each call, so a change of `shader` takes effect at the next read.
const ShaderProperty* Declared(const Material& m, std::string_view name) {
    const Shader* s = Shader::Find(m.shader);
    return s ? s->FindProperty(name) : nullptr;
}

// An id that Shader::PropertyToID never handed out names no property: it is not written.
bool IsKnownId(int id) { return !Shader::PropertyName(id).empty(); }

}  // namespace

// The type is not compared: a material holding a float "_Tint" has the property, yet
// GetColor("_Tint") may still give clear.
bool Material::HasProperty(std::string_view name) const {
    return Declared(*this, name) || FindEntry(colors, name) || FindEntry(floats, name) || FindEntry(textures, name);
}
bool Material::HasProperty(int id) const { return IsKnownId(id) && HasProperty(Shader::PropertyName(id)); }

Color Material::GetColor(std::string_view name) const {
    if (auto* e = FindEntry(colors, name)) return e->value;
    // Without the type test, a property declared as a float or texture would hand out its colour
    // default.
    if (auto* p = Declared(*this, name); p && p->type == ShaderPropertyType::Color) return p->defaultColor;
    return Color::Clear();
}
Color Material::GetColor(int id) const { return GetColor(Shader::PropertyName(id)); }
void Material::SetColor(std::string_view name, Color value) { EntryFor(colors, name).value = value; }
void Material::SetColor(int id, Color value) {
    if (IsKnownId(id)) SetColor(Shader::PropertyName(id), value);
}

float Material::GetFloat(std::string_view name) const {
    if (auto* e = FindEntry(floats, name)) return e->value;
    if (auto* p = Declared(*this, name); p && p->type == ShaderPropertyType::Float) return p->defaultFloat;
    return 0;
}
float Material::GetFloat(int id) const { return GetFloat(Shader::PropertyName(id)); }
void Material::SetFloat(std::string_view name, float value) { EntryFor(floats, name).value = value; }
void Material::SetFloat(int id, float value) {
    if (IsKnownId(id)) SetFloat(Shader::PropertyName(id), value);
}

std::string Material::GetTexture(std::string_view name) const {
    if (auto* e = FindEntry(textures, name)) return e->texture;
    if (auto* p = Declared(*this, name); p && p->type == ShaderPropertyType::Texture) return p->defaultTexture;
    return {};
}
std::string Material::GetTexture(int id) const { return GetTexture(Shader::PropertyName(id)); }
void Material::SetTexture(std::string_view name, std::string texture) {
    EntryFor(textures, name).texture = std::move(texture);
}
void Material::SetTexture(int id, std::string texture) {
    if (IsKnownId(id)) SetTexture(Shader::PropertyName(id), std::move(texture));
}

// A declared "_BaseColor" is enough to win: if the shader declares it and the material holds only
// "_Color", the shader's default is returned and the held "_Color" is ignored.
Color Material::mainColor() const { return HasProperty("_BaseColor") ? GetColor("_BaseColor") : GetColor("_Color"); }

// A new field must be added to its list here, or reflection does not see it.
BOOST_DESCRIBE_STRUCT(MaterialColor, (), (name, value))
BOOST_DESCRIBE_STRUCT(MaterialFloat, (), (name, value))
BOOST_DESCRIBE_STRUCT(MaterialTexture, (), (name, texture))
BOOST_DESCRIBE_ENUM(Fabric, None, Jersey, Rib, Denim, Terry, Cotton)
BOOST_DESCRIBE_ENUM(Print, Plain, Stripes, Dots, Checks)
BOOST_DESCRIBE_STRUCT(StitchLine, (), (from, to))
BOOST_DESCRIBE_STRUCT(Material, (Object),
                      (shader, colors, floats, textures, fabric, detailScale, detailStrength, print, printColor, printScale,
                       printAngle, stitches, stitchColor))

}  // namespace platform

TIDYFOLD_REFLECT_RECORD(platform::MaterialColor)
TIDYFOLD_REFLECT_RECORD(platform::MaterialFloat)
TIDYFOLD_REFLECT_RECORD(platform::MaterialTexture)
TIDYFOLD_REFLECT_ENUM(platform::Fabric)
TIDYFOLD_REFLECT_ENUM(platform::Print)
TIDYFOLD_REFLECT_RECORD(platform::StitchLine)
TIDYFOLD_REFLECT_CLASS(platform::Material)
