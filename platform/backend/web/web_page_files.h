#pragma once
// What the page brings to the web build's files (web_files.h): the assets, from the data file the
// page has downloaded before the program starts (web_assets.js), and the data folder, read back
// from IndexedDB (the read begins as the page starts: web_saved_files.js) and written there again
// at the page's next tick after each change, and when the page is hidden (web_library.js).
#include <string>

namespace platform {

class WebPageFiles {
public:
    // The data file's files as `folder`; false, with the reason in `why`, when it is damaged.
    static bool MountAssets(const std::string& folder, std::string& why);
    // The data folder `folder` as IndexedDB holds it (only the keys that lie in it as written),
    // with the `localStorageFiles` (names, comma-separated) as local storage holds them where its
    // copy is of the same generation or newer (web_library.js); from then on each change of the
    // folder goes to IndexedDB, and of those files to local storage at once. A write that
    // IndexedDB or local storage refuses is logged as an error and told on the page
    // (web_storage_report.h); IndexedDB's is tried again at the next change. Calls
    // TidyfoldWebStart(kept) once the folder is there: at once when IndexedDB's answer has come,
    // else when it comes; `kept` is false when IndexedDB is not available (the folder then lasts
    // as long as the page).
    static void MountData(const std::string& folder, const std::string& localStorageFiles);
};

}  // namespace platform
