/*
 * SetUp swaps the process-wide asset and data paths for folders of the test's own and resets the
 * engine; TearDown resets it again, restores the asset path and deletes the folders. A derived
 * fixture that overrides SetUp must call this one first, or the reset would come after its own
 * changes to the engine. Tests then write assets and step frames by hand.
 */
#pragma once
// Test fixture: a fresh engine, a temporary assets folder and data folder per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/runtime/application.h"
#include "platform/scene/assets.h"

namespace tidyfold_test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / "tidyfold-tests" /
                (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
        fs::create_directories(root_ / "data");
        savedAssets_ = platform::Application::assetsPath();
        platform::Application::setAssetsPath((root_ / "assets").string());
        platform::Application::setPersistentDataPath((root_ / "data").string());
        platform::Assets::Clear();
        platform::Engine::Reset();
    }
    void TearDown() override {
        platform::Engine::Reset();
        platform::Assets::Clear();
        platform::Application::setAssetsPath(savedAssets_);
        std::filesystem::remove_all(root_);
    }

    // Writes a file under the temporary assets folder.
    void WriteAsset(const std::string& path, const std::string& text) {
        auto full = root_ / "assets" / path;
        // An output stream creates no missing folders, so a path such as levels/a.json needs its
        // parent made first.
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) platform::Engine::RunFrame(1.0f / 60.0f);
    }
    std::filesystem::path root_;

private:
    std::string savedAssets_;
};

}  // namespace tidyfold_test
