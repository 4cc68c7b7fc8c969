#pragma once
// The preferences store: 32-bit integers by key, kept between runs.
//
// The store lives in "prefs.json" in Application::persistentDataPath(), one JSON object of key
// -> integer. It is read on first use (the temporary files of writes that were killed are
// removed then); every change is written through at once, atomically (FileIO::WriteAtomically),
// so that a crash or a kill leaves either the old or the new file.
//   - A member whose value is not a 32-bit integer is dropped, with a warning naming its key;
//     the other keys are kept.
//   - A file that is not such an object (malformed, nested too deep, not an object) is set aside
//     under the first free name of "prefs.json.corrupt", "prefs.json.corrupt.1", ... (every
//     set-aside copy is kept), an error line naming it goes to the log, and the store starts
//     empty.
//   - A file that cannot be read (no permission, not a regular file, over 256 MiB) or set aside
//     is never overwritten: one error line says so, and changes are kept in memory for the run.
// A change that cannot be written is logged as an error and kept in memory.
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
