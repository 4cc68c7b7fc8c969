// The save files: save and load of a record with 1,000 list entries through the data controller,
// in both formats, to real files in a temporary folder (each save is flushed to the disk); and
// the peak memory of reading the largest and the most expensive files each reader takes, each
// read in a child process of its own (counters: file and peak in MiB, peak / file); and the JSON
// text of the 1,000-entry record against RapidJSON's, as a reference.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kestrix/persistence/data_controller.h"
#include "platform/object/reflect.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/json_record.h"
#include "platform/storage/preferences.h"
#include "rapidjson/reader.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace bench_records {

struct Entry {
    std::string name;
    int32_t score = 0;
    float time = 0;
};
BOOST_DESCRIBE_STRUCT(Entry, (), (name, score, time))

// One record type per save format: a controller keeps the format it was initialized with.
#define TIDYFOLD_BENCH_RECORD(Name) \
    struct Name : Kestrix::IData {  \
        int32_t levelsWon = 0;      \
        std::string player;         \
        std::vector<Entry> entries; \
        void Init() override {}     \
    };                              \
    BOOST_DESCRIBE_STRUCT(Name, (Kestrix::IData), (levelsWon, player, entries))
TIDYFOLD_BENCH_RECORD(JsonGame)
TIDYFOLD_BENCH_RECORD(BinaryGame)
TIDYFOLD_BENCH_RECORD(BigGame)

}  // namespace bench_records
TIDYFOLD_REFLECT_RECORD(bench_records::Entry)
TIDYFOLD_REFLECT_RECORD(bench_records::JsonGame)
TIDYFOLD_REFLECT_RECORD(bench_records::BinaryGame)
TIDYFOLD_REFLECT_RECORD(bench_records::BigGame)

namespace {

namespace fs = std::filesystem;
using namespace bench_records;

// A data folder of its own for the whole program, removed at the end.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tidyfold-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        platform::Application::setPersistentDataPath(path);
        platform::Log::SetConsole(false);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};
BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

template <typename T>
T ThousandEntries() {
    T record;
    record.levelsWon = 12;
    record.player = "Player One";
    for (int i = 0; i < 1000; ++i) record.entries.push_back({"entry " + std::to_string(i), i * 7, 0.25f * i});
    return record;
}

template <typename T>
void Save(benchmark::State& state, Kestrix::SaveType type) {
    Folder();
    auto& controller = Kestrix::DataController<T>::Instance();
    controller.Initialize(type);
    T record = ThousandEntries<T>();
    for (auto _ : state) controller.Save(record);
}

template <typename T>
void Load(benchmark::State& state, Kestrix::SaveType type) {
    Folder();
    auto& controller = Kestrix::DataController<T>::Instance();
    controller.Initialize(type);
    controller.Save(ThousandEntries<T>());
    for (auto _ : state) benchmark::DoNotOptimize(controller.Load());
}

void BM_SaveJson(benchmark::State& state) { Save<JsonGame>(state, Kestrix::SaveType::Json); }
void BM_LoadJson(benchmark::State& state) { Load<JsonGame>(state, Kestrix::SaveType::Json); }
void BM_SaveBinary(benchmark::State& state) { Save<BinaryGame>(state, Kestrix::SaveType::Binary); }
void BM_LoadBinary(benchmark::State& state) { Load<BinaryGame>(state, Kestrix::SaveType::Binary); }
BENCHMARK(BM_SaveJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveBinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBinary)->Unit(benchmark::kMicrosecond);

// ---- the JSON text against a streaming JSON library ----
// The record's text alone (no file), written and read by the engine's serializer and, as the
// reference, by RapidJSON's Writer and SAX Reader with a handler made for this one record type.
// The reference must write the same bytes; the benchmark stops with an error where it does not.

std::string RapidJsonText(const JsonGame& record) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("levelsWon");
    writer.Int(record.levelsWon);
    writer.Key("player");
    writer.String(record.player.data(), static_cast<rapidjson::SizeType>(record.player.size()));
    writer.Key("entries");
    writer.StartArray();
    for (const Entry& entry : record.entries) {
        writer.StartObject();
        writer.Key("name");
        writer.String(entry.name.data(), static_cast<rapidjson::SizeType>(entry.name.size()));
        writer.Key("score");
        writer.Int(entry.score);
        writer.Key("time");
        writer.Double(entry.time);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Reads a JsonGame: the members it knows, by name, at their depth; anything else is refused.
class RapidJsonGameReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RapidJsonGameReader> {
public:
    explicit RapidJsonGameReader(JsonGame& record) : record_(record) {}
    bool Default() { return false; }
    bool StartObject() {
        ++depth_;
        if (depth_ == 3) record_.entries.emplace_back();
        return depth_ == 1 || (depth_ == 3 && inEntries_);
    }
    bool EndObject(rapidjson::SizeType) {
        --depth_;
        return true;
    }
    bool StartArray() {
        record_.entries.clear();
        inEntries_ = key_ == "entries";
        ++depth_;
        return inEntries_;
    }
    bool EndArray(rapidjson::SizeType) {
        --depth_;
        inEntries_ = false;
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        key_.assign(text, length);
        return true;
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (depth_ == 1 && key_ == "player") record_.player.assign(text, length);
        else if (depth_ == 3 && key_ == "name") record_.entries.back().name.assign(text, length);
        else return false;
        return true;
    }
    bool Int(int value) { return Number(value); }
    bool Uint(unsigned value) { return Number(value); }
    bool Double(double value) { return Number(value); }

private:
    bool Number(double value) {
        if (depth_ == 1 && key_ == "levelsWon") record_.levelsWon = static_cast<int32_t>(value);
        else if (depth_ == 3 && key_ == "score") record_.entries.back().score = static_cast<int32_t>(value);
        else if (depth_ == 3 && key_ == "time") record_.entries.back().time = static_cast<float>(value);
        else return false;
        return true;
    }
    JsonGame& record_;
    std::string key_;
    int depth_ = 0;
    bool inEntries_ = false;
};

void ReadRapidJson(const std::string& text, JsonGame& record) {
    RapidJsonGameReader handler(record);
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    if (!reader.Parse(stream, handler)) throw std::runtime_error("RapidJSON refused the text");
}

bool SameTextBothWays(benchmark::State& state) {
    const JsonGame record = ThousandEntries<JsonGame>();
    const std::string ours = platform::ToJson(record);
    if (ours != RapidJsonText(record)) {
        state.SkipWithError("RapidJSON's text differs from the engine's");
        return false;
    }
    JsonGame back;
    ReadRapidJson(ours, back);
    if (platform::ToJson(back) != ours) {
        state.SkipWithError("RapidJSON's reading differs from the engine's");
        return false;
    }
    return true;
}

void BM_WriteJsonText(benchmark::State& state) {
    const JsonGame record = ThousandEntries<JsonGame>();
    for (auto _ : state) benchmark::DoNotOptimize(platform::ToJson(record));
}
void BM_WriteJsonTextRapidJson(benchmark::State& state) {
    if (!SameTextBothWays(state)) return;
    const JsonGame record = ThousandEntries<JsonGame>();
    for (auto _ : state) benchmark::DoNotOptimize(RapidJsonText(record));
}
void BM_ReadJsonText(benchmark::State& state) {
    const std::string text = platform::ToJson(ThousandEntries<JsonGame>());
    for (auto _ : state) {
        JsonGame record;
        platform::FromJson(text, record);
        benchmark::DoNotOptimize(record);
    }
}
void BM_ReadJsonTextRapidJson(benchmark::State& state) {
    if (!SameTextBothWays(state)) return;
    const std::string text = platform::ToJson(ThousandEntries<JsonGame>());
    for (auto _ : state) {
        JsonGame record;
        ReadRapidJson(text, record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_WriteJsonText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteJsonTextRapidJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadJsonText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadJsonTextRapidJson)->Unit(benchmark::kMicrosecond);

// ---- peak memory ----

long MaxResidentKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs `read` in a child process and returns how far the child's peak resident memory rose
// above what it started with, in KiB.
long PeakOfChild(const std::function<void()>& read) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        long before = MaxResidentKiB();
        try {
            read();
        } catch (...) {}
        long rise = MaxResidentKiB() - before;
        ssize_t ignored = ::write(pipeEnds[1], &rise, sizeof rise);
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    long rise = -1;
    if (::read(pipeEnds[0], &rise, sizeof rise) != sizeof rise) rise = -1;
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return rise;
}

// Writes `size` bytes made of `head`, `unit` repeated and `tail`.
void WriteRepeated(const std::string& path, const std::string& head, const std::string& unit, const std::string& tail,
                   size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    std::string block;
    while (block.size() < (1 << 20)) block += unit;
    size_t written = head.size();
    while (written + block.size() + tail.size() <= size) {
        out << block;
        written += block.size();
    }
    while (written + unit.size() + tail.size() <= size) {
        out << unit;
        written += unit.size();
    }
    out << tail;
}

void Peak(benchmark::State& state, const std::string& fileName, const std::function<void(const std::string&)>& make,
          const std::function<void()>& read) {
    std::string path = Folder().path + "/" + fileName;
    make(path);
    double fileMiB = static_cast<double>(fs::file_size(path)) / (1 << 20);
    long rise = 0;
    for (auto _ : state) rise = PeakOfChild(read);
    state.counters["file_MiB"] = fileMiB;
    state.counters["peak_MiB"] = static_cast<double>(rise) / 1024;
    state.counters["peak_per_file"] = static_cast<double>(rise) / 1024 / fileMiB;
    fs::remove(path);
}

template <typename Saver>
void LoadWith() {
    Saver().Load();
}

constexpr size_t kSixtyMiB = size_t{60} << 20;

// data.json: one unknown member holding 60 MiB of empty lists (ignored by the record).
void BM_PeakJsonIgnoredLists(benchmark::State& state) {
    Peak(
        state, "data.json",
        [](const std::string& path) { WriteRepeated(path, "{\"levelsWon\":1,\"extra\":[[]", ",[]", "]}", kSixtyMiB); },
        LoadWith<Kestrix::JsonSaver<BigGame>>);
}
// data.json: a 60 MiB player name.
void BM_PeakJsonLongString(benchmark::State& state) {
    Peak(
        state, "data.json",
        [](const std::string& path) { WriteRepeated(path, "{\"levelsWon\":1,\"player\":\"", "abcdefgh", "\"}", kSixtyMiB); },
        LoadWith<Kestrix::JsonSaver<BigGame>>);
}
// data.json: as many list entries as the record may hold, each a small record.
void BM_PeakJsonManyEntries(benchmark::State& state) {
    Peak(
        state, "data.json",
        [](const std::string& path) {
            std::string entry = "{\"name\":\"e\",\"score\":1,\"time\":0.5}";
            std::string text = "{\"levelsWon\":1,\"entries\":[" + entry;
            for (int i = 1; i < 250000; ++i) text += "," + entry;
            text += "]}";
            std::ofstream(path, std::ios::binary) << text;
        },
        LoadWith<Kestrix::JsonSaver<BigGame>>);
}

// data.bin: a valid stream followed by 60 MiB of BinaryLibrary records before its MessageEnd.
std::string NrbfHeader() {
    std::string header("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17);
    return header;
}
void BM_PeakBinaryLibraries(benchmark::State& state) {
    Peak(
        state, "data.bin",
        [](const std::string& path) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << NrbfHeader();
            std::string block;
            for (int32_t id = 2; block.size() < kSixtyMiB; ++id) {
                char record[6] = {12, 0, 0, 0, 0, 0};
                std::memcpy(record + 1, &id, 4);
                block.append(record, 6);
            }
            out << block << '\x0b';
        },
        LoadWith<Kestrix::BinarySaver<BigGame>>);
}
// data.bin: the largest record the savers write, 250,000 entries, saved and then read.
void BM_PeakBinaryManyEntries(benchmark::State& state) {
    Peak(
        state, "data.bin",
        [](const std::string&) {
            BigGame record;
            record.entries.assign(250000, Entry{"e", 1, 0.5f});
            Kestrix::BinarySaver<BigGame>().Save(record);
        },
        LoadWith<Kestrix::BinarySaver<BigGame>>);
}

// data.bin: the streams that cost the parser most per byte within its value limit, parsed whole
// and then refused (their root is an array): a million empty strings, two million Booleans.
void WriteArrayStream(const std::string& path, uint8_t record, int32_t length, const std::string& elementCode,
                      const std::function<std::string(int32_t)>& item) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << NrbfHeader();
    char head[9] = {static_cast<char>(record), 1, 0, 0, 0};
    std::memcpy(head + 5, &length, 4);
    out.write(head, 9);
    out << elementCode;
    std::string block;
    for (int32_t i = 0; i < length; ++i) block += item(i);
    out << block << '\x0b';
}
void BM_PeakBinaryManyStrings(benchmark::State& state) {
    Peak(
        state, "data.bin",
        [](const std::string& path) {
            WriteArrayStream(path, 16, 1000000, "", [](int32_t i) {
                char record[6] = {6, 0, 0, 0, 0, 0};
                int32_t id = i + 2;
                std::memcpy(record + 1, &id, 4);
                return std::string(record, 6);
            });
        },
        LoadWith<Kestrix::BinarySaver<BigGame>>);
}
void BM_PeakBinaryBooleans(benchmark::State& state) {
    Peak(
        state, "data.bin",
        [](const std::string& path) {
            WriteArrayStream(path, 15, 2000000, "\x01", [](int32_t) { return std::string("\x01"); });
        },
        LoadWith<Kestrix::BinarySaver<BigGame>>);
}

// prefs.json: 200 MiB of nested lists as the value of one key.
void BM_PeakPreferencesNested(benchmark::State& state) {
    Peak(
        state, "prefs.json", [](const std::string& path) { WriteRepeated(path, "{\"Level\":", "[", "", size_t{200} << 20); },
        [] { platform::Preferences::Reload(); });
}
// prefs.json: 60 MiB of keys.
void BM_PeakPreferencesManyKeys(benchmark::State& state) {
    Peak(
        state, "prefs.json",
        [](const std::string& path) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << "{\"Level\":1";
            for (size_t i = 0, size = 0; size < kSixtyMiB; ++i) {
                std::string entry = ",\"k" + std::to_string(i) + "\":1";
                out << entry;
                size += entry.size();
            }
            out << "}";
        },
        [] { platform::Preferences::Reload(); });
}

BENCHMARK(BM_PeakJsonIgnoredLists)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakJsonLongString)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakJsonManyEntries)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakBinaryLibraries)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakBinaryManyEntries)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakBinaryManyStrings)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakBinaryBooleans)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakPreferencesNested)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakPreferencesManyKeys)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
