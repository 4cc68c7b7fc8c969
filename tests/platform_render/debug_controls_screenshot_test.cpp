// A player's build and a developer's, on the executable's own screenshots: the shipped default
// shows neither the debug button nor the frame-rate label in the top left corner; --debug shows
// both.
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/math/color.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

namespace fs = std::filesystem;

struct Corner {
    int labelInk = 0;   // pixels of the frame-rate label's green
    int buttonInk = 0;  // pixels of the debug button's dark grey over the wardrobe
};

// Runs the executable for a screenshot and reads the top left corner of it back.
Corner ScreenshotCorner(const fs::path& dir, const std::string& extra) {
    const fs::path png = dir / ("shot" + extra + ".png");
    // Leak checking off as for the drawing tests themselves (sanitizer_options.cpp): the GL
    // driver's allocations at exit would fail an AddressSanitizer build of the executable.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(TIDYFOLD_EXECUTABLE) + " --screenshot " +
                                png.string() + " --data-dir " + (dir / "data").string() + " --assets " +
                                TIDYFOLD_ASSETS_DIR + " " + extra + " > " + (dir / "out.txt").string() + " 2>&1";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command << " failed";
        return {};
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    if (!pixels) {
        ADD_FAILURE() << "no picture at " << png;
        return {};
    }
    Corner corner;
    for (int y = 0; y < h / 10; ++y)
        for (int x = 0; x < w / 3; ++x) {
            const stbi_uc* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
            const platform::Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
            if (c.g > 0.8f && c.r < 0.45f && c.b < 0.45f) ++corner.labelInk;
            if (c.r < 0.45f && c.g < 0.45f && c.b < 0.45f) ++corner.buttonInk;
        }
    stbi_image_free(pixels);
    return corner;
}

TEST(DebugControlsScreenshot, TheShippedDefaultShowsNoDebugButtonAndDebugShowsIt) {
    const fs::path dir = fs::temp_directory_path() / ("tidyfold-debug-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Corner player = ScreenshotCorner(dir, "");
    const Corner developer = ScreenshotCorner(dir, "--debug");
    fs::remove_all(dir);
    if (testing::Test::HasFailure()) return;
    EXPECT_EQ(player.labelInk, 0) << "no frame-rate label";
    EXPECT_LT(player.buttonInk, 50) << "no debug button";
    EXPECT_GT(developer.labelInk, 30) << "the frame-rate label";
    EXPECT_GT(developer.buttonInk, 1000) << "the debug button";
}

}  // namespace
}  // namespace tidyfold_test
