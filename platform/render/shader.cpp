/*
 * Keeps two tables for the whole run behind Shader's static functions: one hands out an int for
 * each property name, the other holds the shader declarations by name. Both are built on first
 * use, the second already filled with the built-in shaders. Declare adds to that table or
 * overwrites an entry in place, and Find reads it. Nothing is ever removed from either table.
 */
#include "platform/render/shader.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace platform {
namespace {

struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    // names[id] is the reverse of ids, so the two must grow together.
    std::vector<std::string> names{""};  // index 0: no property
};

PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

ShaderProperty ColorProperty(const char* name) { return {name, ShaderPropertyType::Color}; }
ShaderProperty TextureProperty(const char* name) { return {name, ShaderPropertyType::Texture}; }
ShaderProperty FloatProperty(const char* name, float value) {
    ShaderProperty p{name, ShaderPropertyType::Float};
    p.defaultFloat = value;
    return p;
}

// Keyed by name; the values stay in place when a declaration is replaced.
using ShaderTable = std::map<std::string, std::unique_ptr<Shader>, std::less<>>;

ShaderTable& Shaders() {
    static ShaderTable table = [] {
        ShaderTable t;
        auto add = [&t](Shader s) {
            // The key is copied out before the shader is moved from, as the move may empty its
            // name.
            std::string key = s.name();
            t[key] = std::make_unique<Shader>(std::move(s));
        };
        add(Shader("Lit", {ColorProperty("_BaseColor"), TextureProperty("_BaseMap"), FloatProperty("_Smoothness", 0.5f),
                           FloatProperty("_Metallic", 0.0f)}));
        add(Shader("Unlit", {ColorProperty("_BaseColor"), TextureProperty("_BaseMap")}));
        add(Shader("Standard", {ColorProperty("_Color"), TextureProperty("_MainTex"), FloatProperty("_Glossiness", 0.5f),
                                FloatProperty("_Metallic", 0.0f)}));
        add(Shader("Sprites/Default", {ColorProperty("_Color"), TextureProperty("_MainTex")}));
        add(Shader("Particles/Unlit", {ColorProperty("_BaseColor"), TextureProperty("_BaseMap")}));
        return t;
    }();
    return table;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : name_(std::move(name)), properties_(std::move(properties)) {}

int Shader::PropertyToID(std::string_view name) {
    auto& t = Properties();
    std::string key(name);
    if (auto it = t.ids.find(key); it != t.ids.end()) return it->second;
    // The next id is the size before the push: with only the empty entry present, the first name
    // gets 1, the second 2.
    int id = static_cast<int>(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(std::move(key), id);
    return id;
}

// The reference points into the vector, so a later PropertyToID call with a new name can
// invalidate it; copy the text to keep it.
const std::string& Shader::PropertyName(int id) {
    auto& t = Properties();
    if (id <= 0 || static_cast<size_t>(id) >= t.names.size()) return t.names[0];
    return t.names[static_cast<size_t>(id)];
}

const Shader* Shader::Find(std::string_view name) {
    auto& t = Shaders();
    // The table's transparent comparison (std::less<>) lets this search by string_view without
    // building a string.
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.get();
}

void Shader::Declare(Shader shader) {
    auto& t = Shaders();
    auto it = t.find(shader.name());
    // Assigning into the existing object keeps its address, so a pointer from Find then shows the
    // new declaration, while pointers to its former properties no longer hold.
    if (it != t.end()) {
        *it->second = std::move(shader);
        return;
    }
    std::string key = shader.name();
    t[key] = std::make_unique<Shader>(std::move(shader));
}

// A linear search; if a name is declared twice, the first one wins.
const ShaderProperty* Shader::FindProperty(std::string_view propertyName) const {
    for (auto& p : properties_)
        if (p.name == propertyName) return &p;
    return nullptr;
}

}  // namespace platform
