// Damaged, hostile and oversized save files and records, through the savers: every failure is
// the saver's own logged error naming the field, a save beyond the limits fails like the other
// save failures (logged, then thrown) and leaves the file as it was, everything within them reads
// back, and the savers clean up after saves that were killed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "kestrix/persistence/binary_saver.h"
#include "kestrix/persistence/json_saver.h"
#include "platform/object/reflect.h"
#include "platform/runtime/log.h"
#include "platform/storage/nrbf_writer.h"
#include "platform/storage/record_limits.h"
#include "support/temp_data_folder.h"

namespace save_limits {

struct Nested : Kestrix::IData {
    int32_t value = 0;
    std::vector<Nested> children;
    std::string text;
    void Init() override {}
};
BOOST_DESCRIBE_STRUCT(Nested, (Kestrix::IData), (value, children, text))

enum class Wide : uint32_t { Low = 1, High = 0x80000000u, Top = 0xFFFFFFFFu };
BOOST_DESCRIBE_ENUM(Wide, Low, High, Top)

struct WideHolder : Kestrix::IData {
    Wide wide = Wide::Low;
    std::vector<Wide> more;
    void Init() override {}
};
BOOST_DESCRIBE_STRUCT(WideHolder, (Kestrix::IData), (wide, more))

struct FloatHolder : Kestrix::IData {
    float ratio = 0;
    void Init() override {}
};
BOOST_DESCRIBE_STRUCT(FloatHolder, (Kestrix::IData), (ratio))

}  // namespace save_limits
TIDYFOLD_REFLECT_RECORD(save_limits::Nested)
TIDYFOLD_REFLECT_ENUM(save_limits::Wide)
TIDYFOLD_REFLECT_RECORD(save_limits::WideHolder)
TIDYFOLD_REFLECT_RECORD(save_limits::FloatHolder)

namespace {

using namespace save_limits;
using Kestrix::BinarySaver;
using Kestrix::JsonSaver;
using platform::LogCapture;
using platform::LogLevel;
using platform::RecordLimits;

// A chain of records, `depth` steps from the top record to the deepest value.
Nested Chain(int depth) {
    Nested top;
    Nested* at = &top;
    for (int steps = 1; steps + 2 <= depth; steps += 2) {  // a list item is two steps: field, index
        at->children.resize(1);
        at = &at->children[0];
    }
    at->value = depth;
    return top;
}

// The action fails with an error line starting with `linePrefix` and holding `text`, then throws.
template <typename Action>
void ExpectLoggedFailure(LogCapture& log, Action action, const std::string& linePrefix, const std::string& text) {
    log.Clear();
    try {
        action();
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& e) {
        ASSERT_EQ(log.Lines().size(), 1u) << e.what();
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, linePrefix + e.what());
        EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        EXPECT_LT(std::string(e.what()).size(), 1000u) << "quotes too much of the value";
    }
}

class SaveLimitsTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    LogCapture log;
};

template <typename Saver>
void ExpectOneSetOfLimits(LogCapture& log) {
    SCOPED_TRACE(Saver().GetPath());
    Saver saver;
    // At the limits: saved and read back.
    Nested deepest = Chain(RecordLimits::kMaxDepth);
    saver.Save(deepest);
    Nested read = saver.Load();
    int depth = 1;
    for (const Nested* at = &read; !at->children.empty(); at = &at->children[0]) depth += 2;
    EXPECT_EQ(depth, RecordLimits::kMaxDepth - 1);
    Nested longest;
    longest.children.resize(RecordLimits::kMaxValues / 4 - 8);  // each child: itself, value, children, text
    saver.Save(longest);
    EXPECT_EQ(saver.Load().children.size(), longest.children.size());

    // Beyond them: logged, thrown, and the file kept as it was.
    std::string before = ReadBytes(saver.GetPath());
    struct Case {
        const char* what;
        Nested record;
        const char* message;
    };
    Nested longList;
    longList.children.resize(1048600);
    Nested huge;
    huge.text.assign(RecordLimits::kMaxFileBytes + 1000, 'x');
    const Case cases[] = {
        {"too deep", Chain(RecordLimits::kMaxDepth + 2), "nested deeper than 64 levels"},
        {"too many values", longList, "field 'children': a list of 1048600 entries"},
        {"too large a file", huge, "more than the 64 MiB a save file may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectLoggedFailure(
            log, [&] { saver.Save(c.record); }, "Serialization failed due to: ", c.message);
        EXPECT_EQ(ReadBytes(saver.GetPath()), before);
    }
    saver.Delete();
    ExpectLoggedFailure(
        log, [&] { saver.Save(longList); }, "Serialization failed due to: ", "1048600");
    EXPECT_FALSE(FileExists(saver.GetPath())) << "a failed first save leaves no file";
}

TEST_F(SaveLimitsTest, BothSaversWriteOnlyWhatTheyReadBack) {
    ExpectOneSetOfLimits<BinarySaver<Nested>>(log);
    ExpectOneSetOfLimits<JsonSaver<Nested>>(log);
}

TEST_F(SaveLimitsTest, DamagedJsonFailsWithTheSaversErrorNamingTheField) {
    JsonSaver<Nested> saver;
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"value":1e400})", "field 'value': number out of range: 1e400"},
        {R"({"children":[{"value":1e400}]})", "field 'children[0].value': number out of range: 1e400"},
        {R"({"value":-1)" + std::string(3000, '0') + "e9}", "field 'value': number out of range: -1000000000"},
        {R"({"junk":)" + std::string(1000000, '[') + "}", "nested deeper than 64 levels"},
        {R"({"children":)" + std::string(1000000, '[') + "}",
         "field 'children[0]': expected an object for 'Nested', found array"},
        {R"({"value":"x)" + std::string(100000, 'y') + "\"}", "field 'value': expected an integer, found string"},
        {"{\"text\":\"\xff\"}", "malformed JSON"},
        {R"({"value":1,})", "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        WriteBytes(saver.GetPath(), c.text);
        ExpectLoggedFailure(
            log, [&] { saver.Load(); }, "Deserialization failed due to: ", c.message);
    }
}

TEST_F(SaveLimitsTest, ABinarySaveKeepsTheTailOfAFileLargerThanASaveMayBe) {
    BinarySaver<Nested> saver;
    Nested first;
    first.value = 1;
    saver.Save(first);
    // A stream followed by more than 64 MiB of older bytes (sparse: cheap to make).
    size_t large = RecordLimits::kMaxFileBytes + (1 << 20);
    std::filesystem::resize_file(saver.GetPath(), large);
    EXPECT_EQ(saver.Load().value, 1);
    Nested second;
    second.value = 2;
    saver.Save(second);
    EXPECT_EQ(std::filesystem::file_size(saver.GetPath()), large);
    EXPECT_EQ(saver.Load().value, 2);
}

TEST_F(SaveLimitsTest, SavesRemoveTheTemporaryFilesOfKilledSaves) {
    JsonSaver<Nested> saver;
    std::string path = saver.GetPath();
    const std::string older = path + ".tmp.Ab12Cd";            // before process ids
    const std::string gone = path + ".tmp.2147483646.Ab12Cd";  // no such process
    const std::string running = path + ".tmp.1.Ab12Cd";        // a process that lives
    const std::string mine = path + ".tmp." + std::to_string(::getpid()) + ".Ab12Cd";
    const std::string other = folder.File("notes.tmp.Ab12Cd");  // not ours
    for (const std::string& p : {older, gone, running, mine, other}) WriteBytes(p, "x");
    saver.Save(Nested());
    EXPECT_FALSE(FileExists(older));
    EXPECT_FALSE(FileExists(gone));
    EXPECT_TRUE(FileExists(running));
    EXPECT_TRUE(FileExists(mine));
    EXPECT_TRUE(FileExists(other));
}

TEST_F(SaveLimitsTest, UnsignedEnumValuesFromTwoToTheThirtyFirstRoundTrip) {
    WideHolder holder;
    holder.wide = Wide::High;
    holder.more = {Wide::Top, Wide::Low, Wide::High};
    BinarySaver<WideHolder> binary;
    binary.Save(holder);
    WideHolder read = binary.Load();
    EXPECT_EQ(read.wide, Wide::High);
    EXPECT_EQ(read.more, holder.more);
    JsonSaver<WideHolder> json;
    json.Save(holder);
    EXPECT_EQ(json.Load().more, holder.more);
}

TEST_F(SaveLimitsTest, ADoubleBeyondTheFloatRangeIsRefusedLikeInJson) {
    BinarySaver<FloatHolder> saver;
    FloatHolder holder;
    holder.ratio = 1;
    std::string bytes = platform::ToNrbf(holder);
    // The one member, a Single: its type code sits before the library id, its value at the end.
    size_t n = bytes.size();
    ASSERT_EQ(bytes[n - 10], 11);
    bytes[n - 10] = 6;  // Double
    double wide = 1e300;
    bytes.replace(n - 5, 4, std::string(reinterpret_cast<const char*>(&wide), 8));
    WriteBytes(saver.GetPath(), bytes);
    ExpectLoggedFailure(
        log, [&] { saver.Load(); },
        "Deserialization failed due to: ", "field 'ratio': the Double value 1e+300 is out of range for float");

    JsonSaver<FloatHolder> json;
    WriteBytes(json.GetPath(), R"({"ratio":1e300})");
    ExpectLoggedFailure(
        log, [&] { json.Load(); }, "Deserialization failed due to: ", "1e+300 is out of range for float");
    holder.ratio = -std::numeric_limits<float>::infinity();
    ExpectLoggedFailure(
        log, [&] { json.Save(holder); }, "Serialization failed due to: ", "JSON cannot hold the value -inf");
}

TEST_F(SaveLimitsTest, AFailedDeleteLogsItsLine) {
    for (std::string path : {BinarySaver<Nested>().GetPath(), JsonSaver<Nested>().GetPath()}) {
        std::filesystem::create_directories(path + "/inside");  // a folder that is not empty
        ExpectLoggedFailure(
            log,
            [] {
                BinarySaver<Nested>().Delete();
                JsonSaver<Nested>().Delete();
            },
            "Couldn't delete " + path + " due to: ", "");
        std::filesystem::remove_all(path);
    }
}

}  // namespace
