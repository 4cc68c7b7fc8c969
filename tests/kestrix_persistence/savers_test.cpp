/*
 * Runs the binary and the JSON saver against real files in a temporary data folder and checks
 * where they save, what a second save leaves in the file, and how failures come out. Each test
 * saves through a saver, then looks at the file's bytes, the loaded record or the captured log.
 * The two savers differ on purpose in the expectations: a JSON save replaces the file while a
 * binary one keeps a longer tail, and a binary save that cannot open its file throws without
 * logging.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "kestrix/persistence/binary_saver.h"
#include "kestrix/persistence/json_saver.h"
#include "platform/runtime/log.h"
#include "platform/storage/json_record.h"
#include "save_records.h"
#include "support/temp_data_folder.h"

namespace {

using Kestrix::BinarySaver;
using Kestrix::JsonSaver;
using platform::Application;
using platform::LogCapture;
using platform::LogLevel;
using save_records::SaverRecord;

// Leaves scores empty and ratio 0, so records made here compare equal when coins and player match.
SaverRecord Record(int32_t coins, std::string player = "p") {
    SaverRecord r;
    r.coins = coins;
    r.player = std::move(player);
    return r;
}

// GoogleTest builds a new fixture for each test, so files and log lines of one test do not reach
// the next.
class SaversTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    LogCapture log;
};

// Expects editor mode to be off on entry, since the first GetPath must give the build path, and
// switches it off again for the next call.
template <typename Saver>
void ExpectPaths(const std::string& editorPath, const std::string& buildPath) {
    Saver saver;
    EXPECT_EQ(saver.EditorSavePath(), editorPath);
    EXPECT_EQ(saver.BuildSavePath(), buildPath);
    EXPECT_EQ(saver.GetPath(), buildPath);
    Application::setEditor(true);  // asked at every call
    EXPECT_EQ(saver.GetPath(), editorPath);
    Application::setEditor(false);
}

TEST_F(SaversTest, UseTheEditorPathInsideTheEditorAndTheDataFolderInABuild) {
    ExpectPaths<BinarySaver<SaverRecord>>("Assets/data.bin", folder.File("data.bin"));
    ExpectPaths<JsonSaver<SaverRecord>>("Assets/data.json", folder.File("data.json"));

    // The editor path is relative, so the working folder has to change before the saves, or they
    // would land wherever the tests were started.
    folder.EnterAsWorkingFolder();
    Application::setEditor(true);
    // Different coins in the two files let the Load below show that the JSON saver read its own
    // file.
    BinarySaver<SaverRecord>().Save(Record(1));
    JsonSaver<SaverRecord>().Save(Record(2));
    EXPECT_TRUE(FileExists(folder.File("Assets/data.bin")));  // relative to the working folder
    EXPECT_TRUE(FileExists(folder.File("Assets/data.json")));
    EXPECT_FALSE(FileExists(folder.File("data.bin")));
    EXPECT_EQ(JsonSaver<SaverRecord>().Load().coins, 2);
}

TEST_F(SaversTest, ANullRecordThrowsAndTouchesNothing) {
    BinarySaver<SaverRecord> binary;
    JsonSaver<SaverRecord> json;
    binary.Save(Record(1));
    json.Save(Record(1));
    std::string binBefore = ReadBytes(binary.GetPath()), jsonBefore = ReadBytes(json.GetPath());
    // The casts give both list entries the same pointer type, which the braced list needs, and the
    // call goes through the interface.
    for (Kestrix::ISaver<SaverRecord>* saver :
         {static_cast<Kestrix::ISaver<SaverRecord>*>(&binary), static_cast<Kestrix::ISaver<SaverRecord>*>(&json)}) {
        try {
            saver->Save(nullptr);
            ADD_FAILURE() << "saved null";
        } catch (const Kestrix::NullReferenceError& e) {
            EXPECT_STREQ(e.what(), "Data cannot be null");
        }
    }
    // Unlike the other failures of a JSON save, a null record is thrown without a log line.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ReadBytes(binary.GetPath()), binBefore);
    EXPECT_EQ(ReadBytes(json.GetPath()), jsonBefore);
}

TEST_F(SaversTest, AShorterBinarySaveKeepsTheEarlierTailAndStillLoads) {
    BinarySaver<SaverRecord> saver;
    saver.Save(Record(1, std::string(500, 'x')));
    auto longSize = std::filesystem::file_size(saver.GetPath());
    saver.Save(Record(2, "short"));
    // The new stream overwrites only the front of the file; Load stops at the end of that stream
    // and ignores the old bytes behind it.
    EXPECT_EQ(std::filesystem::file_size(saver.GetPath()), longSize);
    EXPECT_EQ(saver.Load(), Record(2, "short"));
}

TEST_F(SaversTest, AJsonSaveReplacesTheWholeFile) {
    JsonSaver<SaverRecord> saver;
    saver.Save(Record(1, std::string(500, 'x')));
    saver.Save(Record(2, "short"));
    std::string text = ReadBytes(saver.GetPath());
    EXPECT_EQ(text, platform::ToJson(Record(2, "short")));
    EXPECT_EQ(std::filesystem::file_size(saver.GetPath()), text.size());
    // Without the cast, a signed char holding 0xEF would compare as -17 with 239, and the check
    // could not fail.
    EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEF);  // no byte-order mark
}

// Logs "<line>" and throws a failure whose message the line ends with.
template <typename Failure, typename Action>
void ExpectLoggedFailure(LogCapture& log, Action action, const std::string& linePrefix, const std::string& lineSuffix) {
    // Drops lines from earlier steps, so that the count of one below covers this action alone.
    log.Clear();
    try {
        action();
        ADD_FAILURE() << "no failure";
    } catch (const Failure& e) {
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, linePrefix + e.what());
        // The text may stand anywhere in the message, not just at its end.
        EXPECT_NE(std::string(e.what()).find(lineSuffix), std::string::npos) << e.what();
    }
}

TEST_F(SaversTest, JsonFailuresAreLoggedThenThrown) {
    JsonSaver<SaverRecord> saver;
    std::string path = saver.GetPath();
    saver.Save(Record(1));
    std::string before = ReadBytes(path);

    SaverRecord unwritable = Record(2);
    // JSON has no way to write NaN, so the save fails on this field before the file is touched.
    unwritable.ratio = std::nanf("");
    ExpectLoggedFailure<platform::SerializationError>(
        log, [&] { saver.Save(unwritable); }, "Serialization failed due to: ", "field 'ratio'");
    EXPECT_EQ(ReadBytes(path), before);

    WriteBytes(path, "{\"coins\":1,");
    ExpectLoggedFailure<platform::SerializationError>(
        log, [&] { saver.Load(); }, "Deserialization failed due to: ", "malformed JSON");

    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // exists, cannot be read
    ExpectLoggedFailure<std::system_error>(
        log, [&] { saver.Load(); }, "Couldn't read data from " + path + " due to: ", "Is a directory");

    // A path that runs through a regular file cannot be opened, whatever rights the user running
    // the tests has.
    WriteBytes(folder.File("plain"), "a file, not a folder");
    Application::setPersistentDataPath(folder.File("plain/saves"));
    JsonSaver<SaverRecord> misplaced;
    ExpectLoggedFailure<std::system_error>(
        log, [&] { misplaced.Save(Record(3)); }, "File save failed due to: ", "Not a directory");
}

TEST_F(SaversTest, BinaryFailuresToOpenPropagateWithoutALogLine) {
    WriteBytes(folder.File("plain"), "a file, not a folder");
    Application::setPersistentDataPath(folder.File("plain/saves"));
    BinarySaver<SaverRecord> misplaced;
    EXPECT_THROW(misplaced.Save(Record(1)), std::system_error);
    EXPECT_TRUE(log.Lines().empty());

    // Back to the usable folder, so that the next failure comes from the file itself.
    Application::setPersistentDataPath(folder.Path());
    BinarySaver<SaverRecord> saver;
    std::filesystem::create_directory(saver.GetPath());  // exists, cannot be opened for writing
    EXPECT_THROW(saver.Load(), std::system_error);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaversTest, BinaryFailuresToReadAreLoggedThenThrown) {
    BinarySaver<SaverRecord> saver;
    saver.Save(Record(1, "some player"));
    std::string whole = ReadBytes(saver.GetPath());
    // Half a stream still starts with a valid header, so reading fails later, when the bytes run
    // out; the empty file below fails at the header.
    WriteBytes(saver.GetPath(), whole.substr(0, whole.size() / 2));
    ExpectLoggedFailure<platform::SerializationError>(
        log, [&] { saver.Load(); }, "Deserialization failed due to: ", "ends early");
    WriteBytes(saver.GetPath(), "");
    ExpectLoggedFailure<platform::SerializationError>(
        log, [&] { saver.Load(); }, "Deserialization failed due to: ", "no serialization header");
}

}  // namespace
