#include "platform/storage/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "support/temp_data_folder.h"
#include "platform/runtime/log.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Preferences;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::Reload(); }  // the store reads the folder of the test

    nlohmann::json FileContents() const { return nlohmann::json::parse(ReadBytes(file)); }

    TempDataFolder folder;
    LogCapture log;
    std::string file = folder.File("prefs.json");
};

TEST_F(PreferencesTest, KeepsIntegersByKeyInPrefsJson) {
    EXPECT_EQ(Preferences::GetInt("Level"), 0);
    EXPECT_EQ(Preferences::GetInt("Level", 5), 5);
    EXPECT_FALSE(Preferences::HasKey("Level"));
    EXPECT_FALSE(FileExists(file));  // reading writes nothing

    Preferences::SetInt("Level", 3);
    Preferences::SetInt("Lowest", std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(Preferences::HasKey("Level"));
    EXPECT_EQ(Preferences::GetInt("Level", 5), 3);
    EXPECT_EQ(FileContents(), (nlohmann::json{{"Level", 3}, {"Lowest", std::numeric_limits<int32_t>::min()}}));

    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Lowest"), std::numeric_limits<int32_t>::min());

    Preferences::DeleteKey("Level");
    EXPECT_FALSE(Preferences::HasKey("Level"));
    EXPECT_EQ(FileContents(), (nlohmann::json{{"Lowest", std::numeric_limits<int32_t>::min()}}));

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("Lowest"));
    EXPECT_EQ(FileContents(), nlohmann::json::object());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("Lowest"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, SetsACorruptFileAsideAndStartsEmpty) {
    const char* corrupt[] = {"not json", "", "[1,2]", R"({"Level":"3"})", R"({"Level":3000000000})", R"({"Level":1.5})",
                             R"({"Level":3)"};
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        WriteBytes(file, text);
        log.Clear();
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey("Level"));
        EXPECT_FALSE(FileExists(file));
        EXPECT_EQ(ReadBytes(file + ".corrupt"), text);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(file), std::string::npos) << log.Lines()[0].text;

        Preferences::SetInt("Level", 1);
        EXPECT_EQ(FileContents(), (nlohmann::json{{"Level", 1}}));
    }
}

TEST_F(PreferencesTest, AChangeThatCannotBeWrittenIsLoggedAndKept) {
    WriteBytes(folder.File("plain"), "a file, not a folder");
    platform::Application::setPersistentDataPath(folder.File("plain/data"));
    Preferences::Reload();
    Preferences::SetInt("Level", 4);
    EXPECT_EQ(Preferences::GetInt("Level"), 4);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("Preferences could not be saved to " + folder.File("plain/data/prefs.json"), 0), 0u)
        << log.Lines()[0].text;
}

// A process killed at any moment of a write leaves a whole file behind: the old one or the new.
TEST_F(PreferencesTest, AKillDuringAWriteLosesNothing) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        int32_t start = round * 1000000;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int32_t i = 1; i < 1000000; ++i) Preferences::SetInt("counter", start + i);
            _exit(0);
        }
        // Wait until the child has written a few times, then kill it in the middle of its work.
        int32_t seen = 0;
        while (seen < start + 20) {
            if (FileExists(file)) {
                auto contents = FileContents();  // never a partial file, even while the child writes
                seen = contents.value("counter", 0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the writer ended early";
            usleep(200);
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));

        Preferences::Reload();
        int32_t kept = Preferences::GetInt("counter");
        EXPECT_GE(kept, seen);
        EXPECT_LT(kept, start + 1000000);
        EXPECT_TRUE(log.Lines().empty());
    }
}

}  // namespace
