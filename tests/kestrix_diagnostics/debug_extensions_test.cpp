// DebugExtensions::Log: the colour tag's rounding and clamping, and the console's colours.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrix/diagnostics/debug_extensions.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/log.h"
#include "support/engine_test.h"

using namespace platform;
using Kestrix::DebugExtensions;

namespace {

// A channel is multiplied by 255, rounded and held within 0 to 255, then written as two hex
// digits. For example 0.3f gives 76.5, which goes to the even 76, or 4C. NaN becomes 00.
TEST(DebugExtensionsTest, ColourChannelsAreRoundedHalfToEvenAndClamped) {
    struct Case {
        Color color;
        const char* hex;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, "FF0000"},
        {{0.5f, 0.1f, 0.7f, 1}, "801AB2"},                 // 127.5 -> 128, 25.5 -> 26, 178.5 -> 178: halves go to even
        {{0.3f, 0.6f, 0.9f, 0}, "4C99E6"},                 // 76.5 -> 76; alpha never shows
        {{-0.5f, 1.5f, 2, 1}, "00FFFF"},                   // outside 0..1: clamped
        {{std::nanf(""), 0.0039f, 0.0019f, 1}, "000100"},  // 0.99 -> 1, 0.48 -> 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(DebugExtensions::ToHexRGB(c.color), c.hex);
    }
}

class DebugExtensionsLog : public tidyfold_test::EngineTest {};

TEST_F(DebugExtensionsLog, EveryOverloadWritesOneTaggedInfoLine) {
    LogCapture log;
    // An empty local type shows that the first argument need not be an engine type.
    struct Anything {
    } anything;
    DebugExtensions::Log(anything, "Saved", Color::Red());
    DebugExtensions::Log(Log{}, "Saved", {1, 0, 0, 0.25f});
    // Out-of-range channels clamp to the same red, 1.2 to FF and -1 to 00, so the three lines come
    // out identical.
    DebugExtensions::Log(SceneObject::Create("Logger"), "Saved", {1.2f, -1, 0, 1});
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>(3, {LogLevel::Info, "<color=#FF0000>Saved</color>"})));
}

TEST(DebugExtensionsTest, TheConsoleShowsColourTagsAsTerminalColours) {
    testing::internal::CaptureStdout();
    Log::SetConsoleColors(true);
    // Closing the inner tag must bring back the outer colour, and closing the outer one the
    // terminal's default, so open colours have to be remembered as a stack.
    Log::Info("<color=#FF8000>warm <color=#00FF00>green</color> again</color> plain");
    Log::Info("<color=#nothex>kept</color>");
    // Also leaves the switch off for the tests that run after this one.
    Log::SetConsoleColors(false);
    Log::Info("<color=#FF8000>raw</color>");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "[info] \x1b[38;2;255;128;0mwarm \x1b[38;2;0;255;0mgreen\x1b[38;2;255;128;0m again\x1b[39m plain\n"
              "[info] <color=#nothex>kept</color>\n"
              "[info] <color=#FF8000>raw</color>\n");
}

}  // namespace
