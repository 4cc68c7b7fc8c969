/*
 * Applies the command line to the platform and then runs one mode: validation, a bot, a
 * screenshot, a window or a headless game. The settings come first, so that they are in force when
 * the log file is opened and the first scene loads; validation returns before both. The modes are
 * tested in a fixed order, and the first that applies returns its status. A window that finds no
 * display falls through to the headless run at the end.
 */
#include "app/run_game.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/autoplay.h"
#include "app/screen_bot.h"
#include "app/screenshot_pose.h"
#include "game/level_preference.h"
#include "platform/audio/audio.h"
#if TIDYFOLD_HAVE_OPENAL
#include "platform/audio/openal/openal_audio.h"
#endif
#include "platform/backend/headless.h"
#if TIDYFOLD_HAVE_DESKTOP
#include "platform/backend/desktop/desktop_backend.h"
#include "platform/backend/desktop/offscreen_session.h"
#endif
#include "platform/input/input.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/validate.h"

namespace tidyfold {
namespace {

// The largest window or screenshot side we ask any backend for.
constexpr int kMaxSide = 16384;

// "WxH", nothing before or after, each side 1..kMaxSide.
bool ParseSize(const std::string& text, int& w, int& h) {
    // from_chars takes no leading space or plus sign and reports a number too large for int. So
    // "540x1170" passes, while "540x", " 540x1170" and "540x1170px" are refused. The test against
    // `end` comes before the read of the 'x', as the text may stop after the first number.
    const char* end = text.data() + text.size();
    auto first = std::from_chars(text.data(), end, w);
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != 'x') return false;
    auto second = std::from_chars(first.ptr + 1, end, h);
    return second.ec == std::errc() && second.ptr == end && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

int Validate() {
    int checked = 0;
    auto errors = platform::ValidateAssets(&checked);
    for (auto& e : errors) platform::Log::Error(e);
    std::printf("validated %d files: %zu with errors\n", checked, errors.size());
    return errors.empty() ? 0 : 1;
}

}  // namespace

// Returns the exit status: 2 for a bad --size or --pose, 1 when the scene cannot be loaded,
// otherwise what the chosen mode gives.
int RunGame(const AppOptions& options) {
    using namespace platform;
    if (!options.assetsDir.empty()) Application::setAssetsPath(options.assetsDir);
    if (!options.dataDir.empty()) Application::setPersistentDataPath(options.dataDir);
    Application::setEditor(options.editor);
    Application::setDebugBuild(options.debug);
    // Seeded before the scene loads, so shared random draws made while loading repeat as well.
    if (options.seed) Random::InitState(*options.seed);
    int w = 0, h = 0;
    if (!ParseSize(options.size, w, h)) {
        std::fprintf(stderr, "--size: expected WxH with each side from 1 to %d, found '%.40s'\n", kMaxSide,
                     options.size.c_str());
        return 2;
    }
    Screen::SetSize(w, h);
    // Poses are refused before anything runs, in every build.
    std::vector<FoldPose> poses;
    for (const std::string& text : options.poses) {
        std::string why;
        auto pose = ParseFoldPose(text, &why);
        if (!pose) {
            std::fprintf(stderr, "--pose: %s\n", why.c_str());
            return 2;
        }
        poses.push_back(*pose);
    }
    if (options.validate) return Validate();

    std::string logFile = (std::filesystem::path(Application::persistentDataPath()) / "log.txt").string();
    if (!Log::SetFile(logFile))
        Log::Warning("cannot open the log file " + logFile + " (" + std::strerror(errno) +
                     "); log lines go to the console only");
    // Stored before the scene loads, replacing the level kept so far; --level 1 stores 0.
    if (options.level) LevelPreference::Set(*options.level - 1);
    try {
        SceneManager::LoadSceneNow(0);
    } catch (const LoadError& e) {
        Log::Error(std::string("the game cannot start: ") + e.what());
        return 1;
    }
    // Tested before --autoplay, so the screen bot is the one that runs when both are given. Either
    // of them takes precedence over --screenshot.
    if (options.autoplayScreenLevels) {
        if (!options.headless) Log::Warning("--autoplay-screen plays headless");
        return RunScreenAutoplay(*options.autoplayScreenLevels, options.frames);
    }
    if (options.autoplayLevels) {
        if (!options.headless) Log::Warning("--autoplay plays headless");
        return RunAutoplay(*options.autoplayLevels, options.frames);
    }
#if TIDYFOLD_HAVE_DESKTOP
    if (!options.screenshot.empty()) {
        ScreenshotPoser poser(options.botFrames, std::move(poses));
        // A --frames value below what the poser needs is raised to that number, and a larger one
        // is kept.
        const int frames = std::max(options.frames.value_or(2), poser.framesNeeded());
        const int status =
            desktop::RunScreenshot(options.screenshot, frames, w, h, [&](int frame) { poser.BeforeFrame(frame); });
        // A picture that lacks a pose counts as a failure and is deleted, so that it is not
        // mistaken for the one asked for. The error code keeps remove from throwing if the file
        // cannot be deleted.
        if (status == 0 && poser.missedAPose()) {
            std::error_code ignored;
            std::filesystem::remove(options.screenshot, ignored);
            Log::Error("--screenshot: removed " + options.screenshot + ", which does not show the poses asked for");
            return 1;
        }
        return status;
    }
    if (!options.headless) {
#if TIDYFOLD_HAVE_OPENAL
        Audio::SetBackend(OpenAudioDevice());
#endif
        desktop::DesktopOptions window{.width = w, .height = h, .frames = options.frames};
        const auto status = desktop::RunDesktop(window);
        Audio::SetBackend(nullptr);  // closes the device; a headless run records its sounds
        // An empty status means there was no display, and the run goes on headless below.
        if (status) return *status;
        Log::Warning("no display; running headless");
    }
#else
    if (!options.screenshot.empty()) {
        Log::Error("--screenshot: this build has no renderer");
        return 1;
    }
    if (!options.headless) Log::Warning("no window backend in this build; running headless");
#endif
    // This run ends by itself even without --frames, after 600 frames.
    HeadlessBackend backend;
    backend.Run(options.frames.value_or(600));
    return 0;
}

}  // namespace tidyfold
