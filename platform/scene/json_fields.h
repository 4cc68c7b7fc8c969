#pragma once
// Internal to scene and asset loading (pulls in nlohmann json: include only from .cpp files).
// Reads a JSON value into a reflected field.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/object/type_info.h"
#include "platform/storage/json_parse.h"

namespace platform::scene_detail {

struct FieldContext {
    std::string file;
    std::string object;  // "'Desk' (id 4)"
    // Resolves an integer id of the same file; null when unknown. Empty for asset files.
    std::function<Object*(int64_t id)> byId;
    // AssetRef fields: loaded at once (the validator), else only their paths checked.
    bool loadAssetRefs = false;
};

// Throws LoadError naming file, object and `path` (the field, e.g. "foldSituations[1].animationName").
void ReadValue(const nlohmann::json& j, void* address, const TypeInfo& type, const FieldContext& ctx,
               const std::string& path);

// Reads every key of `j` (except those in `skip`) into the matching reflected field of `owner`.
void ReadFields(const nlohmann::json& j, void* owner, const TypeInfo& type, const FieldContext& ctx,
                std::initializer_list<const char*> skip, const std::string& prefix = "");

// Scene, template and asset files: at most this large, this deeply nested and this many values.
constexpr size_t kMaxAssetFileBytes = size_t{16} << 20;
constexpr int kMaxAssetNesting = 64;
constexpr size_t kMaxAssetValues = size_t{1} << 20;

// The file's JSON document, parsed within the limits above. Throws LoadError naming the file and,
// for a syntax error inside a scene object, the object and the field.
nlohmann::json ParseFile(const std::string& fullPath, const std::string& path);

// "'Desk' (id 4)" for the index-th scene object of a file (its name and id, when it has them).
std::string DescribeObject(const nlohmann::json& object, size_t index);

}  // namespace platform::scene_detail
