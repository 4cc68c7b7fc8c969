/*
 * Loads text and settings from a resources folder below a temporary assets path. The fixture
 * redirects the application-wide path before each test and puts it back afterwards, and Put
 * creates the files that the static Resources calls then look up by name without extension. The
 * tests separate three outcomes: loaded, absent without any message, and refused with an error in
 * the log.
 */
#include "platform/storage/resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/math/color.h"
#include "platform/object/reflect.h"
#include "platform/runtime/log.h"
#include "support/temp_data_folder.h"

namespace resource_fixtures {
// The defaults differ from the values in the test files, so a field shows whether it was loaded or
// left alone.
struct PanelSettings {
    int32_t fontSize = 12;
    std::string title = "default";
    platform::Color tint;
};
BOOST_DESCRIBE_STRUCT(PanelSettings, (), (fontSize, title, tint))
}  // namespace resource_fixtures
TIDYFOLD_REFLECT_RECORD(resource_fixtures::PanelSettings)

namespace {

using platform::Application;
using platform::LogLevel;
using platform::Resources;
using resource_fixtures::PanelSettings;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assets path is shared by the whole process, so the old value is saved here for
        // TearDown to restore.
        previousAssets = Application::assetsPath();
        Application::setAssetsPath(folder.Path());
        std::filesystem::create_directories(folder.File("resources/lists"));
    }
    void TearDown() override { Application::setAssetsPath(previousAssets); }
    void Put(const std::string& name, const std::string& bytes) { WriteBytes(folder.File("resources/" + name), bytes); }

    TempDataFolder folder;
    platform::LogCapture log;
    std::string previousAssets;
};

TEST_F(ResourcesTest, LoadsTextAssetsByName) {
    Put("names.txt",
        "\xEF\xBB\xBF"
        "Ann\nBob\n");
    Put("lists/first.txt", "Cy");
    EXPECT_EQ(Resources::Folder(), folder.Path() + "/resources/");
    EXPECT_EQ(Resources::LoadText("names"), "Ann\nBob\n");  // without the byte-order mark
    EXPECT_EQ(Resources::LoadText("lists/first"), "Cy");
    EXPECT_EQ(Resources::LoadText("missing"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());

    // A name that climbs out of the folder, an absolute path and an empty name are errors, unlike
    // a name that is merely missing.
    for (const char* bad : {"../names", "/etc/passwd", ""}) {
        SCOPED_TRACE(bad);
        log.Clear();
        EXPECT_EQ(Resources::LoadText(bad), std::nullopt);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid resource name \"" + std::string(bad) + "\""));
    }
}

TEST_F(ResourcesTest, LoadsSettingsAssetsIntoRecords) {
    Put("Panel.json", R"({"fontSize":20,"tint":{"r":1,"g":0.5,"b":0,"a":1}})");
    PanelSettings settings;
    ASSERT_TRUE(Resources::LoadSettings("Panel", settings));
    EXPECT_EQ(settings.fontSize, 20);
    EXPECT_EQ(settings.title, "default");  // not in the file
    // 0.5 has an exact float value, so plain equality works.
    EXPECT_EQ(settings.tint.g, 0.5f);

    PanelSettings untouched;
    EXPECT_FALSE(Resources::LoadSettings("Missing", untouched));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, ASettingsAssetThatDoesNotFitIsLoggedAndLeavesTheRecord) {
    // fontSize is valid and comes before the bad title, yet the record must keep 12: a load
    // changes all the fields it found or none.
    Put("Panel.json", R"({"fontSize":20,"title":7})");
    PanelSettings settings;
    EXPECT_FALSE(Resources::LoadSettings("Panel", settings));
    EXPECT_EQ(settings.fontSize, 12);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    // The whole message is fixed: path, record type, field, and the expected and found kinds.
    EXPECT_EQ(log.Lines()[0].text, "Settings asset " + folder.Path() +
                                       "/resources/Panel.json does not fit 'PanelSettings': field 'title': expected a "
                                       "string, found number");
}

}  // namespace
