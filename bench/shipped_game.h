#pragma once
// The benchmarks' shipped game: the source tree's assets, with preferences, analytics and
// haptics in an empty data folder of the benchmark's own (console output off), and the engine
// emptied again afterwards. Header only: each benchmark file is a program of its own.
#include <filesystem>
#include <string>

#include "platform/engine/engine.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/scene/assets.h"
#include "platform/storage/preferences.h"

namespace bench {

// `folder` under the temporary folder, made empty, as the data folder; the stored "Level" (the
// levels won) set to `levelsWon`.
inline void UseShippedGame(const std::string& folder, int levelsWon = 0) {
    const auto data = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    platform::Log::SetConsole(false);
    platform::Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
    platform::Application::setPersistentDataPath(data.string());
    platform::Preferences::Reload();
    platform::Preferences::SetInt("Level", levelsWon);
}

inline void CloseGame() {
    platform::Engine::Reset();
    platform::Assets::Clear();
    platform::Log::SetConsole(true);
}

}  // namespace bench
