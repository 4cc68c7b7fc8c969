// GUIDebugger: row keys, the corner toggle, getters only while open, row texts and cell sizes.
#include <gtest/gtest.h>

#include <filesystem>

#include "kestrix/diagnostics/gui_debugger.h"
#include "platform/gui/gui.h"
#include "platform/runtime/culture.h"
#include "platform/runtime/log.h"
#include "platform/storage/resources.h"
#include "platform_gui/gui_test_support.h"

using namespace platform;
using Kestrix::GUIDebugger;

namespace {

// A value type with its own ToString, which is where the text of an AddCustom row comes from.
struct Cell {
    int column, row;
    std::string ToString() const { return "cell " + std::to_string(column) + "/" + std::to_string(row); }
};

class GUIDebuggerTest : public tidyfold_test::GUITest {
protected:
    void SetUp() override {
        GUITest::SetUp();
        // Tests run with the settings asset missing unless they write one: silence that line.
        quiet_.emplace();
    }
    void TearDown() override {
        // The log capture ends before the base class tears down, and the culture is put back
        // because the tests below change it for everything that formats numbers.
        quiet_.reset();
        Culture::SetCurrent(Culture::Invariant());
        GUITest::TearDown();
    }

    static GUIDebugger& Debugger() { return GUIDebugger::Instance(); }
    // The point lies inside the corner button, and the same tap opens a closed overlay and closes
    // an open one, so callers must know which state they are in.
    void ToggleOverlay() { Tap({1050, 30}); }

    // The texts painted in the last repaint, in painting order.
    static std::vector<std::string> Texts() {
        // With the overlay open the result alternates label and value, row by row. An empty result
        // means that no row was painted, which the tests use as the sign of a closed overlay.
        std::vector<std::string> texts;
        for (auto& c : GUISystem::drawCommands())
            if (c.kind == GUIDrawCommand::Kind::Text) texts.push_back(c.text);
        return texts;
    }
    // Collected in the same order as Texts, so equal indexes refer to the same piece of text.
    static std::vector<Rect> TextRects() {
        std::vector<Rect> rects;
        for (auto& c : GUISystem::drawCommands())
            if (c.kind == GUIDrawCommand::Kind::Text) rects.push_back(c.rect);
        return rects;
    }

    // Optional so that a test which checks the log itself can end this capture early.
    std::optional<LogCapture> quiet_;
};

TEST_F(GUIDebuggerTest, KeysCountUpAndAreNeverReused) {
    auto getter = [] { return 7; };
    // Keys come back through the last argument. Starting at -1, which is never handed out here,
    // shows that each call really wrote one.
    int a = -1, b = -1, c = -1, d = -1, e = -1;
    Debugger().AddInt("a", getter, a);
    Debugger().AddInt("b", getter, b);
    Debugger().AddInt("c", getter, c);
    EXPECT_EQ((std::vector{a, b, c}), (std::vector{0, 1, 2}));

    // Removing the middle row leaves a gap: the next key is 3, not the freed 1.
    Debugger().Remove(1);
    Debugger().AddInt("d", getter, d);
    EXPECT_EQ(d, 3);

    // Keys never issued, or already removed, change nothing.
    Debugger().Remove(1);
    Debugger().Remove(42);
    Debugger().Remove(-1);
    ToggleOverlay();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "7", "c", "7", "d", "7"}));

    // Clear drops the rows but not the count, so the next key is 4 and a key kept from before
    // cannot hit a newer row.
    Debugger().Clear();
    Debugger().AddBool(
        "e", [] { return true; }, e);
    EXPECT_EQ(e, 4);
}

TEST_F(GUIDebuggerTest, ClearClosesTheOverlayAndRemovesEveryRow) {
    int calls = 0, key = -1;
    Debugger().AddInt(
        "n", [&] { return ++calls; }, key);
    ToggleOverlay();
    // Proves that the getter was live, so that its silence after Clear means something.
    ASSERT_GT(calls, 0);

    Debugger().Clear();
    int later = 0;
    Debugger().AddInt(
        "later", [&] { return ++later; }, key);
    EXPECT_EQ(key, 1);
    // Reset after Clear, so any count from here on would come from a row that should be gone.
    calls = 0;
    Frame(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(later, 0);  // closed: the new row's getter is not called either
    EXPECT_TRUE(Texts().empty());
    ToggleOverlay();
    // The getter returns a new number on every pass. The painted text comes from the last repaint,
    // so it must equal the latest count.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"later", std::to_string(later)}));
}

TEST_F(GUIDebuggerTest, GettersRunOnlyWhileOpenOncePerPass) {
    int calls = 0, key = -1;
    Debugger().AddFloat(
        "f",
        [&] {
            ++calls;
            return 1.0f;
        },
        key);
    Frame(5);
    EXPECT_EQ(calls, 0);
    // Closed: only the corner button, its background and the black image.
    ASSERT_EQ(GUISystem::drawCommands().size(), 2u);
    EXPECT_EQ(GUISystem::drawCommands()[1].texture, GUITexture::Black());

    Tap({1050, 30});
    // The release's pass opens it and draws the rows, then a layout and a repaint pass.
    EXPECT_EQ(calls, 3);
    // Counting starts again once the overlay is open, which separates a steady frame from the
    // extra pass of the opening tap.
    calls = 0;
    Frame();
    EXPECT_EQ(calls, 2);  // layout and repaint

    calls = 0;
    Tap({1050, 30});
    // Press frame: four passes while open; release frame: its layout pass, then closed.
    EXPECT_EQ(calls, 5);
    calls = 0;
    Frame(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(GUIDebuggerTest, TheToggleIsA63PixelSquareInTheTopRightCorner) {
    int key = -1;
    Debugger().AddBool(
        "b", [] { return false; }, key);
    Frame();
    ASSERT_FALSE(GUISystem::drawCommands().empty());
    // The button is painted first. Its right edge is 1017 + 63 = 1080.
    EXPECT_EQ(GUISystem::drawCommands()[0].rect, (Rect{1017, 0, 63, 63}));

    struct Case {
        Vec2 at;
        bool opens;
    };
    // Points just inside and outside the square: the left edge at 1017 belongs to it, the bottom
    // edge at 63 does not.
    for (const Case& c :
         {Case{{1016.5f, 30}, false}, Case{{1017, 62.5f}, true}, Case{{1079.5f, 0}, true}, Case{{1050, 63}, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        Tap(c.at);
        EXPECT_EQ(!Texts().empty(), c.opens);
        // Only a tap that hit has opened the overlay; closing it again lets the next case start
        // from closed.
        if (c.opens) ToggleOverlay();
    }
}

TEST_F(GUIDebuggerTest, RowsShowLabelAndValueTextInKeyOrder) {
    // One variable takes every key in turn, because this test never removes a row and needs none
    // of them.
    int key = -1;
    Debugger().AddBool(
        "yes", [] { return true; }, key);
    Debugger().AddBool(
        "no", [] { return false; }, key);
    Debugger().AddInt(
        "int", [] { return -12; }, key);
    Debugger().AddFloat(
        "float", [] { return 0.1f; }, key);
    Debugger().AddString(
        "text", [] { return std::string("hello"); }, key);
    Debugger().AddVector2(
        "v2",
        [] {
            return Vec2{1.5f, -2};
        },
        key);
    Debugger().AddVector3(
        "v3",
        [] {
            return Vec3{0, 1, 2.25f};
        },
        key);
    Debugger().AddCustom<Cell>(
        "cell",
        [] {
            return Cell{3, 4};
        },
        key);
    ToggleOverlay();
    // Numbers appear in their short form, 0.1 and -2 without padding zeros, and booleans are
    // capitalised.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"yes", "True", "no", "False", "int", "-12", "float", "0.1", "text", "hello",
                                                 "v2", "X:1.5 Y:-2", "v3", "X:0 Y:1 Z:2.25", "cell", "cell 3/4"}));
}

TEST_F(GUIDebuggerTest, FloatRowsFollowTheCurrentCultureVectorRowsStayInvariant) {
    Culture::SetCurrent(Culture::FromLocaleName("de_DE.UTF-8"));
    int key = -1;
    Debugger().AddFloat(
        "float", [] { return 1.5f; }, key);
    Debugger().AddVector2(
        "v2",
        [] {
            return Vec2{1.5f, -2};
        },
        key);
    Debugger().AddVector3(
        "v3",
        [] {
            return Vec3{0, 1, 2.25f};
        },
        key);
    ToggleOverlay();
    // Only the plain float gets the German comma. In a vector the same 1.5 keeps its point.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"float", "1,5", "v2", "X:1.5 Y:-2", "v3", "X:0 Y:1 Z:2.25"}));
}

TEST_F(GUIDebuggerTest, WithoutTheSettingsAssetCellsAre144By72AndOneErrorSaysSo) {
    // The fixture's capture is ended first, so that the one declared next is the one receiving the
    // error.
    quiet_.reset();
    LogCapture log;
    int key = -1;
    Debugger().AddInt(
        "a", [] { return 1; }, key);
    Debugger().AddInt(
        "b", [] { return 2; }, key);
    // Two rows were added but one line is expected, so the failed lookup is not repeated per row.
    // It has already happened here, before the overlay is first opened.
    EXPECT_EQ(
        log.Lines(),
        (std::vector<LogLine>{{LogLevel::Error, "GUIDebugSettings not found in Resources, using the default settings!!"}}));
    ToggleOverlay();
    // No offsets in the default style: each text fills its cell; rows stack from the top left.
    EXPECT_EQ(TextRects(), (std::vector<Rect>{{0, 0, 144, 72}, {144, 0, 144, 72}, {0, 72, 144, 72}, {144, 72, 144, 72}}));
    for (auto& c : GUISystem::drawCommands()) {
        if (c.kind == GUIDrawCommand::Kind::Text) {
            EXPECT_EQ(c.fontSize, 24);
        }
    }
}

TEST_F(GUIDebuggerTest, CellsTakeSizeAndStyleFromTheSettingsAsset) {
    // Written before the first row is added, since the settings have been looked up by the time a
    // row exists.
    WriteAsset("resources/GUIDebugSettings.json",
               R"({"guiItemHeight": 30, "guiItemWidth": 100, "guiStyle": {"fontSize": 18,
                   "padding": {"left": 5, "right": 5, "top": 2, "bottom": 2},
                   "margin": {"left": 1, "right": 1, "top": 1, "bottom": 1}}})");
    int key = -1;
    Debugger().AddString(
        "a", [] { return std::string("x"); }, key);
    ToggleOverlay();
    // Cells at (1, 1) and (102, 1), 100 x 30; the texts inside their padding.
    EXPECT_EQ(TextRects(), (std::vector<Rect>{{6, 3, 90, 26}, {107, 3, 90, 26}}));
    for (auto& c : GUISystem::drawCommands()) {
        if (c.kind == GUIDrawCommand::Kind::Text) {
            EXPECT_EQ(c.fontSize, 18);
        }
    }
}

TEST_F(GUIDebuggerTest, TheShippedSettingsAssetHoldsTheDefaultCellSizes) {
    Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
    Kestrix::GUIDebugSettings settings;
    // The defaults are wiped first; otherwise a value missing from the asset would go unnoticed,
    // because the default equals the expected number.
    settings.guiItemHeight = settings.guiItemWidth = 0;
    settings.guiStyle.fontSize = 0;
    ASSERT_TRUE(Resources::LoadSettings("GUIDebugSettings", settings));
    EXPECT_EQ(settings.guiItemHeight, 72.0f);
    EXPECT_EQ(settings.guiItemWidth, 144.0f);
    EXPECT_EQ(settings.guiStyle.fontSize, 24);
}

TEST_F(GUIDebuggerTest, AGetterThatChangesTheRowsTakesEffectFromTheNextPass) {
    int self = -1, added = -1;
    Debugger().AddInt(
        "self",
        [&] {
            // The key is captured by reference and read only when the getter runs, after AddInt
            // has stored it. The row thus removes itself while the rows are being drawn.
            Debugger().Remove(self);
            Debugger().AddInt(
                "added", [] { return 2; }, added);
            return 1;
        },
        self);
    ToggleOverlay();  // the first pass removes the row and adds another: no crash
    // A second run of the getter would have issued key 2. Key 1 shows that the removed row was not
    // called in the later passes of the same tap.
    EXPECT_EQ(added, 1);
    Frame();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"added", "2"}));
}

}  // namespace
