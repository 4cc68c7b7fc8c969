#include "platform/storage/preferences.h"

#include <cstdio>
#include <stdexcept>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/file_io.h"

namespace platform {
namespace {

struct Store {
    bool loaded = false;
    std::string path;
    std::map<std::string, int32_t> values;
};

Store& State() {
    static Store store;
    return store;
}

// The entries of a well-formed file, or the reason it is not one.
std::map<std::string, int32_t> ParseEntries(const std::string& text) {
    nlohmann::json document = nlohmann::json::parse(text);  // throws parse_error
    if (!document.is_object()) throw std::runtime_error("not a JSON object");
    std::map<std::string, int32_t> entries;
    for (auto& [key, value] : document.items()) {
        bool fits = value.is_number_integer() &&
                    (value.is_number_unsigned() ? std::in_range<int32_t>(value.get<uint64_t>())
                                                : std::in_range<int32_t>(value.get<int64_t>()));
        if (!fits) throw std::runtime_error("the value of \"" + key + "\" is not a 32-bit integer");
        entries.emplace(key, static_cast<int32_t>(value.get<int64_t>()));
    }
    return entries;
}

void SetAside(const std::string& path, const std::string& reason) {
    std::string aside = path + ".corrupt";
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        Log::Error("Preferences file " + path + " is corrupt (" + reason + "); moved it to " + aside +
                   " and started with empty preferences");
    else
        Log::Error("Preferences file " + path + " is corrupt (" + reason +
                   ") and could not be moved aside; started with empty preferences");
}

Store& Loaded() {
    Store& store = State();
    if (store.loaded) return store;
    store.loaded = true;
    store.path = Preferences::FilePath();
    store.values.clear();
    std::optional<std::string> text;
    try {
        text = FileIO::Read(store.path);
    } catch (const std::exception& e) {
        Log::Error("Preferences file " + store.path + " cannot be read (" + e.what() +
                   "); started with empty preferences");
        return store;
    }
    if (!text) return store;
    try {
        store.values = ParseEntries(*text);
    } catch (const std::exception& e) {
        SetAside(store.path, e.what());
    }
    return store;
}

void WriteThrough(const Store& store) {
    nlohmann::json document = nlohmann::json::object();
    for (auto& [key, value] : store.values) document[key] = value;
    try {
        FileIO::WriteAtomically(store.path, document.dump());  // dump throws for a key that is not UTF-8
    } catch (const std::exception& e) {
        Log::Error("Preferences could not be saved to " + store.path + ": " + e.what());
    }
}

}  // namespace

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) {
    const Store& store = Loaded();
    auto it = store.values.find(key);
    return it == store.values.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    Store& store = Loaded();
    auto [it, inserted] = store.values.emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    WriteThrough(store);
}

bool Preferences::HasKey(const std::string& key) { return Loaded().values.count(key) > 0; }

void Preferences::DeleteKey(const std::string& key) {
    Store& store = Loaded();
    if (store.values.erase(key) > 0) WriteThrough(store);
}

void Preferences::DeleteAll() {
    Store& store = Loaded();
    store.values.clear();
    WriteThrough(store);
}

void Preferences::Reload() {
    State().loaded = false;
    Loaded();
}

std::string Preferences::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

}  // namespace platform
