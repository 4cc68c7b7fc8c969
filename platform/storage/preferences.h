#pragma once
// The preferences store: 32-bit integers by key, kept between runs.
//
// The store lives in "prefs.json" in Application::persistentDataPath(), one JSON object of key
// -> integer. It is read on first use; every change is written through at once, atomically
// (FileIO::WriteAtomically), so that a crash or a kill leaves either the old or the new file. A
// file that does not parse as such an object is set aside as "prefs.json.corrupt" (replacing an
// earlier one), an error line naming it goes to the log, and the store starts empty. A change
// that cannot be written is logged as an error and kept in memory.
//
// Meant for the main thread. The store keeps using the folder it was read from; call Reload()
// after changing the persistent data path.
#include <cstdint>
#include <string>

namespace platform {

class Preferences {
public:
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Forgets what was read and reads the file again, from the current persistent data path.
    static void Reload();
    // The file the store is kept in.
    static std::string FilePath();
};

}  // namespace platform
