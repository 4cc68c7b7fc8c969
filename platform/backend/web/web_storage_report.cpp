/*
 * Keeps a list of the problems that still hold and passes the sentence of the last one to the
 * page. Report and Clear edit the list, then Show sends the result. WatchLog feeds Report from
 * error lines in the log, matched by their wording.
 */
#include "platform/backend/web/web_storage_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/log.h"

// web_library.js
extern "C" void tidyfold_web_storage_line(const char* line);

namespace platform {
namespace {

// Holds a problem at most once, since Report removes it before adding it.
std::vector<WebStorageReport::Problem>& Holding() {                       // the latest last
    static auto& problems = *new std::vector<WebStorageReport::Problem>;  // lives as long as the page
    return problems;
}

void Show() {
    const auto& problems = Holding();
    // An empty line goes out when no problem is left. The temporary string lasts until the call
    // returns, so the page must copy the text.
    tidyfold_web_storage_line(problems.empty() ? "" : std::string(WebStorageReport::LineFor(problems.back())).c_str());
}

}  // namespace

std::string_view WebStorageReport::LineFor(Problem problem) {
    switch (problem) {
        case Problem::LocalStorageFull:
        case Problem::DatabaseFull: return "This browser's storage is full: the game may not keep your progress.";
        case Problem::LocalStorageRefused:
        case Problem::DatabaseRefused: return "This browser refused to save the game: it may not keep your progress.";
        case Problem::NoDatabase:
            return "This browser does not keep the game's saved data: progress may be lost when the page closes.";
        case Problem::DamagedData: return "Some saved data was damaged and has been left out.";
        case Problem::DamagedSettings: return "The saved settings were damaged and have been reset.";
        case Problem::SettingsNotSaved: return "The game could not save its settings: it may not keep your progress.";
    }
    return {};
}

void WebStorageReport::Report(Problem problem) {
    auto& problems = Holding();
    // A repeated problem moves to the end: with A, B held, reporting A gives B, A, and clearing A
    // then shows B again.
    problems.erase(std::remove(problems.begin(), problems.end(), problem), problems.end());
    problems.push_back(problem);
    Show();
}

void WebStorageReport::Clear(Problem problem) {
    auto& problems = Holding();
    const auto end = std::remove(problems.begin(), problems.end(), problem);
    // Successful writes call Clear each time, so a problem not held leaves the page untouched.
    if (end == problems.end()) return;
    problems.erase(end, problems.end());
    Show();
}

void WebStorageReport::WatchLog() {
    Log::AddSink([](LogLevel level, std::string_view text) {
        if (level != LogLevel::Error) return;
        // These prefixes must match the logged text exactly, or the error never reaches the page.
        if (text.starts_with("Preferences file "))  // set aside as corrupt, or kept in memory
            Report(text.find(" is corrupt") != std::string_view::npos ? Problem::DamagedSettings
                                                                      : Problem::SettingsNotSaved);
        else if (text.starts_with("Preferences could not be saved")) Report(Problem::SettingsNotSaved);
    });
}

}  // namespace platform
