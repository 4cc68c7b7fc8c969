/*
 * Tests the controller that saves, loads and deletes one record type through a JSON or binary
 * saver. An operation first makes sure the controller is initialized, then hands the work to its
 * saver, which uses data.json or data.bin in the data folder. Controllers are single instances
 * that outlive a test, so the tests use record types of their own to start from an uninitialized
 * state. Results are judged by the files left behind, the captured log lines and the exceptions
 * that reach the caller.
 */
#include "kestrix/persistence/data_controller.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/log.h"
#include "platform/storage/json_record.h"
#include "platform/storage/nrbf_graph.h"
#include "platform/storage/nrbf_reader.h"
#include "save_records.h"
#include "support/temp_data_folder.h"

namespace {

using Kestrix::DataController;
using Kestrix::SaveType;
using platform::LogCapture;
using platform::LogLevel;
using namespace save_records;

// Compared as a whole line below, so a change of wording in the controller must be made here too.
constexpr const char* kNotInitialized = "DataController is not initialized, initializing with Json save type";
constexpr const char* kAlreadyInitialized = "DataController is already initialized.";

// Builds a record with known content without calling Init, so its values can't be confused with
// the 100 coins of a fresh one. The ratio 0.25 is exact in binary and survives a text round trip
// unchanged.
template <typename T>
T Record(int32_t coins, std::string player = "p", std::vector<int32_t> scores = {1, 2}) {
    T r;
    r.coins = coins;
    r.player = std::move(player);
    r.scores = std::move(scores);
    r.ratio = 0.25f;
    return r;
}

class DataControllerTest : public ::testing::Test {
protected:
    // Must be declared before the two paths: members are initialized in order of declaration, and
    // the paths are built from it.
    TempDataFolder folder;
    LogCapture log;
    std::string json = folder.File("data.json");
    std::string bin = folder.File("data.bin");
};

TEST_F(DataControllerTest, ThereIsOneControllerPerRecordType) {
    auto& a = DataController<InstanceA>::Instance();
    EXPECT_EQ(&a, &DataController<InstanceA>::Instance());
    auto& b = DataController<InstanceB>::Instance();
    // Different save types give the controllers different files, so a state shared between them
    // would show up below as a missing file.
    a.Initialize(SaveType::Binary);
    b.Initialize(SaveType::Json);  // b is a controller of its own, not yet initialized
    EXPECT_EQ(log.Count(LogLevel::Info, kAlreadyInitialized), 0);
    a.Save(Record<InstanceA>(1));
    b.Save(Record<InstanceB>(2));
    EXPECT_TRUE(FileExists(bin));
    EXPECT_TRUE(FileExists(json));
}

TEST_F(DataControllerTest, AnOperationBeforeInitializeInitializesWithJsonOnce) {
    auto& controller = DataController<SavedBeforeInitialize>::Instance();
    controller.Save(Record<SavedBeforeInitialize>(5));
    EXPECT_EQ(log.Lines(), (std::vector<platform::LogLine>{{LogLevel::Info, kNotInitialized}}));
    EXPECT_TRUE(FileExists(json));

    // This late call changes nothing but the log: the JSON saver stays, which is why the second
    // save leaves no data.bin.
    controller.Initialize(SaveType::Binary);
    EXPECT_TRUE(log.Contains(LogLevel::Info, kAlreadyInitialized));
    controller.Save(Record<SavedBeforeInitialize>(6));
    EXPECT_EQ(controller.Load().coins, 6);
    EXPECT_FALSE(FileExists(bin));
    EXPECT_EQ(log.Count(LogLevel::Info, kNotInitialized), 1);
}

TEST_F(DataControllerTest, SavesAndLoadsABinaryRecord) {
    auto& controller = DataController<BinaryRoundTrip>::Instance();
    controller.Initialize(SaveType::Binary);
    // The name ends in a two-byte UTF-8 character and the scores include the lowest int, to cover
    // text beyond ASCII and the edge of the number range.
    auto saved = Record<BinaryRoundTrip>(-42, "Zo\xC3\xAB", {3, std::numeric_limits<int32_t>::min()});
    controller.Save(saved);
    EXPECT_EQ(controller.Load(), saved);
    EXPECT_FALSE(FileExists(json));
    // Reads the file without the controller, to check that the root object carries the record's
    // class name.
    auto graph = platform::nrbf::Parse(ReadBytes(bin));
    ASSERT_NE(graph.FindClass(graph.rootId), nullptr);
    EXPECT_EQ(graph.FindClass(graph.rootId)->Name(), "BinaryRoundTrip");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataControllerTest, LoadWithoutAFileSavesAndReturnsAFreshInitializedRecord) {
    auto& jsonController = DataController<FreshJson>::Instance();
    jsonController.Initialize(SaveType::Json);
    FreshJson fromJson = jsonController.Load();
    EXPECT_EQ(fromJson.coins, 100);
    EXPECT_EQ(fromJson.player, "new");
    ASSERT_TRUE(FileExists(json));
    // The file must hold exactly the record that was returned, so a second load would give the
    // same one.
    EXPECT_EQ(ReadBytes(json), platform::ToJson(fromJson));

    auto& binaryController = DataController<FreshBinary>::Instance();
    binaryController.Initialize(SaveType::Binary);
    FreshBinary fromBinary = binaryController.Load();
    EXPECT_EQ(fromBinary.coins, 100);
    FreshBinary inFile;
    // Decodes the file directly, because a call to Load could hide a record that was never
    // written.
    platform::FromNrbf(ReadBytes(bin), inFile);
    EXPECT_EQ(inFile, fromBinary);
}

TEST_F(DataControllerTest, DeleteRemovesTheFileAndTheNextLoadStartsAfresh) {
    auto& controller = DataController<Deleted>::Instance();
    controller.Initialize(SaveType::Json);
    controller.Delete();  // no file: nothing happens
    EXPECT_TRUE(log.Lines().empty());
    controller.Save(Record<Deleted>(7));
    controller.Delete();
    EXPECT_FALSE(FileExists(json));
    // 100 instead of the 7 saved above shows that the record was made anew, not kept in memory.
    EXPECT_EQ(controller.Load().coins, 100);
    EXPECT_TRUE(FileExists(json));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataControllerTest, ForceInitializeReplacesTheSaverButNotTheInitializedState) {
    auto& fresh = DataController<Forced>::Instance();
    // Installs the binary saver but leaves the controller marked as uninitialized, so the next
    // operation replaces that saver with the JSON one.
    fresh.ForceInitialize(SaveType::Binary);
    fresh.Save(Record<Forced>(1));  // the check still runs and installs the JSON saver
    EXPECT_TRUE(log.Contains(LogLevel::Info, kNotInitialized));
    EXPECT_TRUE(FileExists(json));
    EXPECT_FALSE(FileExists(bin));

    auto& initialized = DataController<ForcedAfterInitialize>::Instance();
    initialized.Initialize(SaveType::Json);
    // Here the controller already counts as initialized, so the check passes and the forced saver
    // stays in use.
    initialized.ForceInitialize(SaveType::Binary);
    initialized.Save(Record<ForcedAfterInitialize>(2));
    EXPECT_TRUE(FileExists(bin));
    EXPECT_EQ(initialized.Load().coins, 2);
}

TEST_F(DataControllerTest, RecordTypesOfOneSaveTypeShareTheFile) {
    DataController<SharedJsonA>::Instance().Initialize(SaveType::Json);
    DataController<SharedJsonB>::Instance().Initialize(SaveType::Json);
    DataController<SharedJsonA>::Instance().Save(Record<SharedJsonA>(1));
    DataController<SharedJsonB>::Instance().Save(Record<SharedJsonB>(2));
    // The second save replaces the whole file; nothing of the first record remains.
    EXPECT_EQ(ReadBytes(json), platform::ToJson(Record<SharedJsonB>(2)));
    // JSON carries no class name, so A accepts B's record and reads 2, not the 1 it saved itself.
    EXPECT_EQ(DataController<SharedJsonA>::Instance().Load().coins, 2);  // same field names

    // In data.bin the record's class is named: another record type is refused.
    DataController<SharedBinaryA>::Instance().Initialize(SaveType::Binary);
    DataController<SharedBinaryB>::Instance().Initialize(SaveType::Binary);
    DataController<SharedBinaryA>::Instance().Save(Record<SharedBinaryA>(3));
    // The failure is logged and also thrown on to the caller.
    EXPECT_THROW(DataController<SharedBinaryB>::Instance().Load(), platform::SerializationError);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Deserialization failed due to: MS-NRBF: the stream holds class 'SharedBinaryA', "
                             "expected class 'SharedBinaryB'"));
}

TEST_F(DataControllerTest, ConcurrentFormsDoTheSameWorkOnAWorker) {
    auto& controller = DataController<Concurrent>::Instance();
    controller.Initialize(SaveType::Binary);
    Concurrent fresh = controller.LoadConcurrent();  // no file yet: a fresh record is saved
    EXPECT_EQ(fresh.coins, 100);
    EXPECT_TRUE(FileExists(bin));

    controller.SaveConcurrent(Record<Concurrent>(9, "worker"));
    // A plain Load straight after SaveConcurrent must already find the new record, so the call has
    // to return after its worker has finished writing.
    EXPECT_EQ(controller.Load(), Record<Concurrent>(9, "worker"));
    EXPECT_EQ(controller.LoadConcurrent(), controller.Load());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataControllerTest, FailuresInTheWorkerStayThereAfterOneErrorLine) {
    auto& controller = DataController<ConcurrentFailure>::Instance();
    controller.Initialize(SaveType::Json);
    // The exception for the null record ends in the worker as one log line, and no file is
    // created.
    controller.SaveConcurrent(nullptr);  // returns normally
    EXPECT_FALSE(FileExists(json));
    EXPECT_EQ(log.Lines(), (std::vector<platform::LogLine>{
                               {LogLevel::Error, "SaveConcurrent failed on its worker thread: Data cannot be null"}}));
    // Emptied so that the count of one below covers the load alone.
    log.Clear();

    // JSON cut off in the middle of a value, so parsing has to fail.
    WriteBytes(json, "{\"coins\":");
    ConcurrentFailure placeholder = controller.LoadConcurrent();
    EXPECT_EQ(placeholder, ConcurrentFailure());  // default-constructed, Init() not called
    ASSERT_EQ(log.Lines().size(), 1u);            // the saver's line only
    // rfind with position 0 tests for a prefix; the parser's own detail after it is left open.
    EXPECT_EQ(log.Lines()[0].text.rfind("Deserialization failed due to: malformed JSON: ", 0), 0u);
    // The same broken file makes the direct form throw, unlike the concurrent one.
    EXPECT_THROW(controller.Load(), platform::SerializationError);
}

TEST_F(DataControllerTest, AnUnknownSaveTypeLeavesNoSaverAndOperationsFail) {
    auto& controller = DataController<UnknownSaveType>::Instance();
    // Initialize accepts the value without throwing and still counts as done. That is why Save
    // below fails for lack of a saver instead of falling back to JSON.
    controller.Initialize(static_cast<SaveType>(7));
    EXPECT_THROW(controller.Save(Record<UnknownSaveType>(1)), std::logic_error);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DataController has no saver: it was initialized with an unknown save type"));
    log.Clear();
    // The same error arises in the worker, but does not reach the caller.
    EXPECT_NO_THROW(controller.SaveConcurrent(Record<UnknownSaveType>(1)));
    EXPECT_EQ(log.Lines().size(), 1u);  // logged once, not again by the worker
}

}  // namespace
