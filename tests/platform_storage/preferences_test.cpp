/*
 * Drives the static Preferences store against prefs.json in a temporary data folder and checks
 * three things together: what the getters return, what the file holds, and what was logged. Reload
 * discards the values in memory and reads the file again, so tests put a file in place, call
 * Reload and then look. Each change is expected in the file as soon as the call returns. The last
 * test forks a writer and kills it to see that the file stays whole.
 */
#include "platform/storage/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"
#include "support/temp_data_folder.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Preferences;

class PreferencesTest : public ::testing::Test {
protected:
    // Runs after the members below are constructed, so the temporary folder already exists when
    // the store looks for its file.
    void SetUp() override { Preferences::Reload(); }  // the store reads the folder of the test

    // parse throws on anything that is not complete JSON, so each use also checks that the file is
    // whole.
    nlohmann::json FileContents() const { return nlohmann::json::parse(ReadBytes(file)); }

    TempDataFolder folder;
    LogCapture log;
    // Its initializer uses folder, so it has to be declared after it.
    std::string file = folder.File("prefs.json");
};

TEST_F(PreferencesTest, KeepsIntegersByKeyInPrefsJson) {
    EXPECT_EQ(Preferences::GetInt("Level"), 0);
    // The fallback is only returned and not stored, which the HasKey check on the next line
    // confirms.
    EXPECT_EQ(Preferences::GetInt("Level", 5), 5);
    EXPECT_FALSE(Preferences::HasKey("Level"));
    EXPECT_FALSE(FileExists(file));  // reading writes nothing

    Preferences::SetInt("Level", 3);
    Preferences::SetInt("Lowest", std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(Preferences::HasKey("Level"));
    EXPECT_EQ(Preferences::GetInt("Level", 5), 3);
    EXPECT_EQ(FileContents(), (nlohmann::json{{"Level", 3}, {"Lowest", std::numeric_limits<int32_t>::min()}}));

    // Without this the getter could answer from memory and say nothing about the file.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Lowest"), std::numeric_limits<int32_t>::min());

    Preferences::DeleteKey("Level");
    EXPECT_FALSE(Preferences::HasKey("Level"));
    EXPECT_EQ(FileContents(), (nlohmann::json{{"Lowest", std::numeric_limits<int32_t>::min()}}));

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("Lowest"));
    // Deleting everything leaves a file with an empty object; the file itself is not removed.
    EXPECT_EQ(FileContents(), nlohmann::json::object());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("Lowest"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, SetsEveryCorruptFileAsideUnderANumberedNameAndStartsEmpty) {
    // Each of these damages the document as a whole. A number like 1e400 alone would cost only its
    // own member, but here a comma or a closing bracket is missing as well. The million open
    // brackets test nesting far deeper than a recursive parser could follow.
    const std::string corrupt[] = {"not json",
                                   "",
                                   "[1,2]",
                                   R"({"Level":3)",
                                   "{\"Level\":" + std::string(1000000, '['),
                                   R"({"Level":1e400 "Sound":1})",
                                   R"({"Level":[1e400})",
                                   "{\"\xff:1}"};
    for (size_t n = 0; n < std::size(corrupt); ++n) {
        const std::string& text = corrupt[n];
        SCOPED_TRACE(text.substr(0, 20));
        WriteBytes(file, text);
        log.Clear();
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey("Level"));
        EXPECT_FALSE(FileExists(file));
        // The first copy has no number and later ones count from 1: n = 0 gives prefs.json.corrupt
        // and n = 7 gives prefs.json.corrupt.7.
        std::string aside = file + ".corrupt" + (n ? "." + std::to_string(n) : "");
        EXPECT_EQ(ReadBytes(aside), text);  // the earlier copies stay
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(aside), std::string::npos) << log.Lines()[0].text;
        // One of the texts is a million characters long, so the message must not quote the content
        // in full.
        EXPECT_LT(log.Lines()[0].text.size(), 400u);

        // Once the bad file has been moved away the store may write again, and it starts from
        // empty.
        Preferences::SetInt("Level", 1);
        EXPECT_EQ(FileContents(), (nlohmann::json{{"Level", 1}}));
    }
    EXPECT_EQ(ReadBytes(file + ".corrupt"), corrupt[0]);
}

TEST_F(PreferencesTest, DropsOnlyTheKeysWhoseValuesAreNotIntegersAndNamesThem) {
    struct Case {
        const char* text;
        const char* dropped;
    };
    // Values have to be integers that fit 32 bits: 3.0 is refused although it is whole, and
    // 3000000000 exceeds 2147483647. Dropped keys are listed in file order and spelled as in the
    // file, even with an invalid escape. In the last case the brace inside a string must not be
    // taken for the end of the object.
    const Case cases[] = {
        {R"({"Level":"x","Sound":1})", "\"Level\""},
        {R"({"Level":3.0,"Sound":1})", "\"Level\""},
        {R"({"Level":3000000000,"Sound":1,"Deep":[[{"a":1}]],"Flag":true})", "\"Level\", \"Deep\", \"Flag\""},
        // Values the JSON grammar refuses cost their own member only.
        {R"({"Level":1e400,"Sound":1})", "\"Level\""},
        {R"({"Sound":1, "Level" : "\q"})", "\"Level\""},
        {"{\"Level\":\"\xff\",\"Sound\":1}", "\"Level\""},
        {"{\"Le\\vel\":2,\"Sound\":1,\"Level\":[\"}\",-0x1]}", "\"Le\\vel\", \"Level\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteBytes(file, c.text);
        log.Clear();
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey("Level"));
        EXPECT_EQ(Preferences::GetInt("Sound"), 1);
        EXPECT_EQ(ReadBytes(file), c.text);  // until the next change
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        // Matching from "dropped " up to ", whose" pins the whole list, so an extra key in it
        // would fail the check.
        EXPECT_NE(log.Lines()[0].text.find(std::string("dropped ") + c.dropped + ", whose"), std::string::npos)
            << log.Lines()[0].text;
        EXPECT_FALSE(FileExists(file + ".corrupt"));
        Preferences::SetInt("Level", 2);
        // The first change writes the file from memory, and with that the dropped members are gone
        // from it.
        EXPECT_EQ(FileContents(), (nlohmann::json{{"Level", 2}, {"Sound", 1}}));
    }
}

// What cannot be read or set aside is left alone: the store goes on in memory and says so once.
TEST_F(PreferencesTest, NeverOverwritesAFileItCouldNotRead) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    // The cases fail at different points: a folder cannot be read as a file, a FIFO would block a
    // plain open for reading until a writer appears, and the last file is one byte over the limit
    // of 268435456.
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(file); }, "Is a directory"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "not a regular file"},
        {"a file over 256 MiB",
         [&] {
             WriteBytes(file, "{\"Level\":5}");
             // Growing the file fills it with zero bytes, so the test need not write 256 MiB
             // itself.
             std::filesystem::resize_file(file, (size_t{256} << 20) + 1);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all because the previous case may have left a folder behind.
        std::filesystem::remove_all(file);
        c.make();
        auto before = std::filesystem::status(file).type();
        log.Clear();
        Preferences::Reload();  // a FIFO must not block here
        Preferences::SetInt("Level", 7);
        Preferences::SetInt("Sound", 1);
        EXPECT_EQ(Preferences::GetInt("Level"), 7);
        EXPECT_EQ(std::filesystem::status(file).type(), before);
        if (before == std::filesystem::file_type::regular) {
            // An unchanged size shows that neither SetInt replaced the file with the short new
            // content.
            EXPECT_EQ(std::filesystem::file_size(file), (size_t{256} << 20) + 1);
        }
        // One line in total, although both changes after the failed read could not be saved
        // either.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("kept in memory"), std::string::npos) << log.Lines()[0].text;
    }
    std::filesystem::remove_all(file);
}

TEST_F(PreferencesTest, AChangeThatCannotBeWrittenIsLoggedAndKept) {
    // A regular file stands where the path needs a folder, so plain/data cannot be created and the
    // write must fail.
    WriteBytes(folder.File("plain"), "a file, not a folder");
    platform::Application::setPersistentDataPath(folder.File("plain/data"));
    Preferences::Reload();
    Preferences::SetInt("Level", 4);
    EXPECT_EQ(Preferences::GetInt("Level"), 4);
    // The only line comes from the failed save; loading from a path that does not exist counts as
    // an empty store.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("Preferences could not be saved to " + folder.File("plain/data/prefs.json"), 0), 0u)
        << log.Lines()[0].text;
}

// A process killed at any moment of a write leaves a whole file behind: the old one or the new.
TEST_F(PreferencesTest, AKillDuringAWriteLosesNothing) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Gives each round its own range, such as 2000001 to 2999999 in round 2. A value left by
        // an earlier round is below start, so the wait loop cannot mistake it for the new child's
        // work.
        int32_t start = round * 1000000;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int32_t i = 1; i < 1000000; ++i) Preferences::SetInt("counter", start + i);
            // _exit ends the child without running destructors or exit handlers, which would
            // otherwise act on the parent's temporary folder and test state.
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
            // With WNOHANG the result is 0 as long as the child is running. Anything else means
            // there is no writer left to interrupt.
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the writer ended early";
            usleep(200);
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms that the signal ended the child, and not that it had finished its loop just
        // before.
        EXPECT_TRUE(WIFSIGNALED(status));

        // The parent's copy in memory dates from before the child's writes, so it has to read the
        // file again.
        Preferences::Reload();
        int32_t kept = Preferences::GetInt("counter");
        // The child goes on writing between the last look and the kill, so the value may be higher
        // than seen but must not be lower.
        EXPECT_GE(kept, seen);
        EXPECT_LT(kept, start + 1000000);
        EXPECT_TRUE(log.Lines().empty());
    }
}

}  // namespace
