#include "platform/backend/web/web_page_files.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/backend/web/web_files.h"
#include "platform/backend/web/web_storage_report.h"
#include "platform/runtime/log.h"

// web_library.js
extern "C" {
size_t tidyfold_web_assets_size();
void tidyfold_web_assets_copy(char* to);
void tidyfold_web_mount_data(const char* path, const char* localStorageFiles);
// kind: 0 nothing there (removed), 1 a file of `size` bytes at `bytes`, 2 a folder.
void tidyfold_web_file_changed(const char* path, const char* bytes, size_t size, int kind);
void tidyfold_web_file_put(const char* path, const char* bytes, size_t size, int kind);
void tidyfold_web_files_commit();
}

namespace platform {
namespace {

struct DataFolder {
    std::string folder;                // the data folder's path
    std::vector<std::string> changed;  // paths to write to IndexedDB at the next flush
    bool failing = false;              // the last write failed (said once until one succeeds)
    bool localCopyFailing = false;     // the last copy to local storage failed (said once likewise)
};

DataFolder& Data() {
    static DataFolder& data = *new DataFolder;  // lives as long as the page
    return data;
}

int KindCode(WebFiles::Kind kind) {
    switch (kind) {
        case WebFiles::Kind::Missing: return 0;
        case WebFiles::Kind::File: return 1;
        case WebFiles::Kind::Folder: return 2;
    }
    return 0;
}

// Tells the page what `path` now holds, through `tell` (a change or a write of one).
template <typename Tell>
void Describe(const std::string& path, Tell tell) {
    const WebFiles::Kind kind = WebFiles::KindOf(path);
    std::string_view bytes;
    if (kind == WebFiles::Kind::File) bytes = *WebFiles::Read(path);
    tell(path.c_str(), bytes.data(), bytes.size(), KindCode(kind));
}

void MarkChanged(const std::string& path) {
    auto& changed = Data().changed;
    if (std::find(changed.begin(), changed.end(), path) == changed.end()) changed.push_back(path);
}

}  // namespace

bool WebPageFiles::MountAssets(const std::string& folder, std::string& why) {
    const size_t size = tidyfold_web_assets_size();
    std::unique_ptr<char[]> bytes(new char[size]);
    tidyfold_web_assets_copy(bytes.get());
    why = WebFiles::MountPacked(folder, std::move(bytes), size);
    return why.empty();
}

void WebPageFiles::MountData(const std::string& folder, const std::string& localStorageFiles) {
    // Nothing logs here: the log file is itself in the folder.
    Data().folder = folder;
    WebFiles::Watch(folder, [](const std::string& path) {
        MarkChanged(path);
        Describe(path, tidyfold_web_file_changed);
    });
    tidyfold_web_mount_data(folder.c_str(), localStorageFiles.c_str());
}

}  // namespace platform

// What IndexedDB holds, put back before the game starts: a file of `size` bytes, whose bytes the
// page then writes at the address returned (nullptr when it has no place), or a folder (`size` -1).
// Only what lies in the data folder as written (the page has left out any other key already).
extern "C" EMSCRIPTEN_KEEPALIVE char* TidyfoldWebFilesLoad(const char* path, int size) {
    if (!platform::WebFiles::IsPlainPathIn(platform::Data().folder, path)) return nullptr;
    if (size < 0) {
        platform::WebFiles::LoadFolder(path);
        return nullptr;
    }
    return platform::WebFiles::LoadFile(path, static_cast<size_t>(size));
}

// The changes since the last flush, to IndexedDB in one transaction (called by the page a tick
// after a change, and when it is hidden).
extern "C" EMSCRIPTEN_KEEPALIVE void TidyfoldWebFilesFlush() {
    auto& data = platform::Data();
    const std::vector<std::string> changed = std::move(data.changed);
    data.changed.clear();
    for (const std::string& path : changed) platform::Describe(path, tidyfold_web_file_put);
    tidyfold_web_files_commit();
}

// A file of a flush whose transaction failed: written again, as it is then, with the next flush.
extern "C" EMSCRIPTEN_KEEPALIVE void TidyfoldWebFilesChanged(const char* path) { platform::MarkChanged(path); }

// The end of a flush's transaction: `failed` null when it was written, else the files it held.
extern "C" EMSCRIPTEN_KEEPALIVE void TidyfoldWebFilesWritten(const char* failed, const char* reason) {
    using platform::WebStorageReport;
    auto& data = platform::Data();
    const bool saidAlready = data.failing;  // the log line itself changes the log file: once is enough
    data.failing = failed != nullptr;
    if (!failed) {
        WebStorageReport::Clear(WebStorageReport::Problem::DatabaseFull);
        WebStorageReport::Clear(WebStorageReport::Problem::DatabaseRefused);
        return;
    }
    if (saidAlready) return;
    platform::Log::Error(std::string("cannot save ") + failed + " to IndexedDB (" + reason +
                         "): kept in memory for this visit, and written again with the next change");
    WebStorageReport::Report(std::string_view(reason).find("QuotaExceededError") != std::string_view::npos
                                 ? WebStorageReport::Problem::DatabaseFull
                                 : WebStorageReport::Problem::DatabaseRefused);
}

// The end of a copy to local storage of the file `name`: `failed` null when it was kept, else
// why not (`full`: for want of room). IndexedDB's copy, newer, is then the one read at the next start.
extern "C" EMSCRIPTEN_KEEPALIVE void TidyfoldWebLocalCopyWritten(const char* name, const char* failed, int full) {
    using platform::WebStorageReport;
    auto& data = platform::Data();
    const bool saidAlready = data.localCopyFailing;
    data.localCopyFailing = failed != nullptr;
    if (!failed) {
        WebStorageReport::Clear(WebStorageReport::Problem::LocalStorageFull);
        WebStorageReport::Clear(WebStorageReport::Problem::LocalStorageRefused);
        return;
    }
    if (saidAlready) return;
    platform::Log::Error(std::string("cannot keep ") + name + " in local storage (" + failed +
                         "): the copy in IndexedDB is the one read at the next start");
    WebStorageReport::Report(full ? WebStorageReport::Problem::LocalStorageFull
                                  : WebStorageReport::Problem::LocalStorageRefused);
}

// Stored entries that were not read back: keys outside the data folder (taken out of the
// database) or files the store had no place for (kept there).
extern "C" EMSCRIPTEN_KEEPALIVE void TidyfoldWebStoredEntriesLeftOut(const char* keys) {
    platform::Log::Warning(std::string("left out saved data that lies outside the data folder or does not fit: ") + keys);
    platform::WebStorageReport::Report(platform::WebStorageReport::Problem::DamagedData);
}
