#pragma once
// Internal to scene and asset loading (pulls in nlohmann json: include only from .cpp files).
// Reads a JSON value into a reflected field.
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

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

// Where a value lies among the fields ("foldSituations[1].animationName"). A file holds many
// values and an error names one, so the text is made only for the error: a path is a chain of
// steps on the stack, each naming the names it was made from (keys of the document, field names).
class FieldPath {
public:
    FieldPath() = default;                          // the fields themselves: ""
    FieldPath(const char* field) : name_(field) {}  // NOLINT: implicit, a field by its name
    FieldPath Field(std::string_view name) const { return FieldPath(this, name, kNoIndex); }  // "path.name"
    FieldPath Element(size_t index) const { return FieldPath(this, {}, index); }              // "path[index]"
    std::string Text() const;

private:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);
    FieldPath(const FieldPath* parent, std::string_view name, size_t index) : parent_(parent), name_(name), index_(index) {}
    const FieldPath* parent_ = nullptr;
    std::string_view name_;
    size_t index_ = kNoIndex;
};

// Throws LoadError naming file, object and `path`.
void ReadValue(const nlohmann::json& j, void* address, const TypeInfo& type, const FieldContext& ctx, const FieldPath& path);

// Reads every key of `j` (except those in `skip`) into the matching reflected field of `owner`;
// `at` is where `j` lies (its keys are fields of it).
void ReadFields(const nlohmann::json& j, void* owner, const TypeInfo& type, const FieldContext& ctx,
                std::initializer_list<const char*> skip, const FieldPath& at = {});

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
