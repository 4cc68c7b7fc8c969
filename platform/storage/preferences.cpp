#include "platform/storage/preferences.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_parse.h"
#include "platform/storage/preferences_salvage.h"

namespace platform {
namespace {

// Counts the outermost object as level 1: 64 open levels are accepted and the 65th throws, inside
// dropped members as well.
constexpr int kMaxNesting = 64;

struct Store {
    bool loaded = false;
    // False when the file could not be read or set aside: it is left alone and changes stay in
    // memory for the rest of the run.
    bool writable = true;
    // Set when the file is loaded and used for saving too, so changes go back to the path that was
    // read.
    std::string path;
    std::map<std::string, int32_t> values;
};

// A local static is constructed on first call, so it is ready even for callers that run during
// static initialization.
Store& State() {
    static Store store;
    return store;
}

struct Entries {
    std::map<std::string, int32_t> values;
    std::vector<std::string> dropped;  // keys whose values are not 32-bit integers
};

// Reads the file's object as it goes, without building a document: each member is a key and a
// 32-bit integer; a member with any other value is dropped. Throws std::runtime_error for text
// that is no such object (malformed, nested deeper than kMaxNesting, not an object).
class EntriesReader final : public JsonEvents {
public:
    Entries entries;

    bool null() override { return Value(std::nullopt); }
    bool boolean(bool) override { return Value(std::nullopt); }
    bool number_integer(int64_t v) override {
        return Value(std::in_range<int32_t>(v) ? std::optional<int32_t>(static_cast<int32_t>(v)) : std::nullopt);
    }
    bool number_unsigned(uint64_t v) override {
        return Value(std::in_range<int32_t>(v) ? std::optional<int32_t>(static_cast<int32_t>(v)) : std::nullopt);
    }
    bool number_float(double) override { return Value(std::nullopt); }
    bool string(std::string&) override { return Value(std::nullopt); }
    bool start_object() override { return Open(true); }
    bool key(std::string_view name) override {
        if (depth_ == 1) key_ = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array() override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(const JsonSyntaxError& error) override {
        throw std::runtime_error(error.reason + " at byte " + std::to_string(error.position));
    }

private:
    // Depth tells where the value stands: 0 is a bare value in place of the object, 1 a member's
    // value, and anything deeper part of a dropped member.
    bool Value(std::optional<int32_t> value) {
        if (depth_ == 0) throw std::runtime_error("not a JSON object");
        if (depth_ > 1) return true;  // inside a dropped member
        // Erasing first makes the last of several equal keys count: {"a":1,"a":"x"} ends with no
        // value for a.
        entries.values.erase(key_);
        if (value) entries.values[key_] = *value;
        else entries.dropped.push_back(key_);
        return true;
    }
    bool Open(bool object) {
        if (depth_ == 0 && !object) throw std::runtime_error("not a JSON object");
        // A list or object as a member's value is recorded as dropped before the depth rises. In
        // {"a":[1,2]}, a is listed once and the 1 and 2 are then ignored.
        if (depth_ == 1) Value(std::nullopt);
        if (++depth_ > kMaxNesting)
            throw std::runtime_error("nested deeper than " + std::to_string(kMaxNesting) + " levels");
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    std::string key_;
};

Entries ParseEntries(const std::string& text) {
    EntriesReader reader;
    ParseJsonEvents(text, reader);
    return std::move(reader.entries);
}

// Keeps the log line short: for ten keys, the first eight are quoted and " and 2 more" follows.
std::string KeyList(const std::vector<std::string>& keys) {
    std::string list;
    for (size_t i = 0; i < keys.size() && i < 8; ++i) list += (i ? ", \"" : "\"") + ShortText(keys[i], 40) + "\"";
    if (keys.size() > 8) list += " and " + std::to_string(keys.size() - 8) + " more";
    return list;
}

// Clearing writable turns later saves into no-ops, so this message is the one notice of it.
void KeepInMemory(Store& store, const std::string& problem) {
    store.writable = false;
    Log::Error("Preferences file " + store.path + " " + problem +
               "; it is left as it is, and changes are kept in memory for this run");
}

// Moves the file to the first free name of "prefs.json.corrupt", "prefs.json.corrupt.1", ...
// so that every set-aside copy is kept.
void SetAside(Store& store, const std::string& reason) {
    for (int n = 0; n < 1000; ++n) {
        std::string aside = store.path + ".corrupt" + (n ? "." + std::to_string(n) : "");
        // Tested first because a rename can replace an existing file, which would lose an earlier
        // copy.
        if (FileIO::NameTaken(aside)) continue;
        if (FileIO::Rename(store.path, aside)) {
            Log::Error("Preferences file " + store.path + " is corrupt (" + reason + "); moved it to " + aside +
                       " and started with empty preferences");
            return;
        }
        KeepInMemory(store, "is corrupt (" + reason + ") and could not be moved aside (" + std::strerror(errno) + ")");
        return;
    }
    KeepInMemory(store, "is corrupt (" + reason + ") and there is no free name to move it aside to");
}

Store& Loaded() {
    Store& store = State();
    if (store.loaded) return store;
    store.loaded = true;
    store.writable = true;
    store.path = Preferences::FilePath();
    store.values.clear();
    FileIO::RemoveLeftovers(store.path);
    std::optional<std::string> text;
    try {
        text = FileIO::Read(store.path);
    } catch (const std::exception& e) {
        KeepInMemory(store, std::string("cannot be read (") + e.what() + ")");
        return store;
    }
    if (!text) return store;
    Entries entries;
    try {
        entries = ParseEntries(*text);
    } catch (const std::exception& e) {
        // A value the JSON grammar refuses costs that member only, when the rest is still an object.
        std::optional<SalvagedPreferences> salvaged = SalvagePreferences(*text, kMaxNesting);
        if (!salvaged) {
            SetAside(store, e.what());
            return store;
        }
        entries.values = std::move(salvaged->values);
        entries.dropped = std::move(salvaged->dropped);
    }
    store.values = std::move(entries.values);
    if (!entries.dropped.empty())
        Log::Warning("Preferences file " + store.path + ": dropped " + KeyList(entries.dropped) +
                     ", whose values are not 32-bit integers");
    return store;
}

void WriteThrough(const Store& store) {
    if (!store.writable) return;                               // said once, when the file was read
    nlohmann::json document(nlohmann::json::value_t::object);  // not json::object(): see json_parse.cpp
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
    // emplace leaves an existing value alone, so the old value can be compared: setting 5 over 5
    // touches no file, 5 over 6 or a new key saves.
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

// Saves even when the map was already empty, leaving a file that holds an empty object.
void Preferences::DeleteAll() {
    Store& store = Loaded();
    store.values.clear();
    WriteThrough(store);
}

// Discards the map, including changes that were never saved, and lets saving be tried again, since
// Loaded sets writable anew.
void Preferences::Reload() {
    State().loaded = false;
    Loaded();
}

std::string Preferences::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

}  // namespace platform
