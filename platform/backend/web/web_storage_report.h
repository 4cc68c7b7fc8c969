#pragma once
// What the player is told of the browser's stores. Each problem goes to the log, as the desktop
// logs its own, and to the page's storage line (Module.onStorageLine, web/index.html): one
// sentence a player understands, the latest problem that still holds; a problem that ends (a
// later write that succeeds) takes its sentence away again.
#include <string_view>

namespace platform {

class WebStorageReport {
public:
    enum class Problem {
        LocalStorageFull,     // a copy refused by local storage for want of room
        LocalStorageRefused,  // refused for another reason
        DatabaseFull,         // a write refused by IndexedDB for want of room
        DatabaseRefused,      // refused for another reason
        NoDatabase,           // no IndexedDB: the data folder lasts as long as the page
        DamagedData,          // stored entries that could not be read back, left out
        DamagedSettings,      // the preferences file set aside as corrupt
        SettingsNotSaved,     // the preferences file could not be written
    };

    // Shows `problem`'s sentence on the page (the log line is the caller's).
    static void Report(Problem problem);
    // Takes it away again, when it no longer holds.
    static void Clear(Problem problem);
    // Reports the preferences store's own error lines (platform/storage/preferences.h) as they
    // are logged.
    static void WatchLog();
    // The sentence the page shows for `problem`.
    static std::string_view LineFor(Problem problem);
};

}  // namespace platform
