/*
 * Loads named assets as text or into a record parsed from JSON. Both loaders go through ReadAsset,
 * which turns an invalid name or a failed read into a log line and nullopt, so callers see the
 * same result as for a missing asset.
 */
#include "platform/storage/resources.h"

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/relative_path.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_record.h"

namespace platform {
namespace {

// The asset's bytes, nullopt when missing (or unreadable, after logging).
std::optional<std::string> ReadAsset(const std::string& name, const char* extension) {
    // Checked before the name is joined to the folder, so a rejected name never reaches the file
    // read.
    if (!StaysInside(name)) {
        Log::Error("Invalid resource name \"" + name + "\"");
        return std::nullopt;
    }
    std::string path = Resources::Folder() + name + extension;
    try {
        return FileIO::Read(path);
    } catch (const std::exception& e) {
        Log::Error("Resource " + path + " cannot be read: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

std::string Resources::Folder() { return Application::assetsPath() + "/resources/"; }

std::optional<std::string> Resources::LoadText(const std::string& name) {
    std::optional<std::string> text = ReadAsset(name, ".txt");
    // A file holding nothing but the mark gives an empty string, not nullopt.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

bool Resources::LoadSettings(const std::string& name, void* record, const TypeInfo& type) {
    std::optional<std::string> text = ReadAsset(name, ".json");
    // ReadAsset has already logged any failure worth a line, so none is added here.
    if (!text) return false;
    try {
        JsonRecord::Read(*text, record, type);
        return true;
    } catch (const std::exception& e) {
        Log::Error("Settings asset " + Folder() + name + ".json does not fit '" + type.name + "': " + e.what());
        return false;
    }
}

}  // namespace platform
