// The save files: save and load of a record with 1,000 list entries through the data controller,
// in both formats, to real files in a temporary folder (each save is flushed to the disk), beside
// the same JSON save and load written with RapidJSON (Debian's rapidjson-dev) as the reference:
// the same text, byte for byte, through the same file calls, so that only the JSON work differs; and
// the peak memory of reading the largest and the most expensive files each reader takes, each
// read in a child process of its own (counters: file and peak in MiB, peak / file).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "kestrix/persistence/data_controller.h"
#include "kestrix/persistence/save_file.h"
#include "platform/object/reflect.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_record.h"
#include "platform/storage/preferences.h"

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

// ---- the reference: the same JSON through RapidJSON ----

// The record's text as JsonRecord writes it: members in declared order, floats as the shortest
// decimal that reads back to the same float (here every time is a multiple of 0.25, whose double
// is that decimal too, so RapidJSON's shortest double gives the same digits).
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
    return {buffer.GetString(), buffer.GetSize()};
}

// Reads the record from `text` as JsonRecord does for this record's members; false where the text
// does not hold it.
bool RapidJsonRead(const std::string& text, JsonGame& record) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return false;
    JsonGame read;
    for (const auto& member : document.GetObject()) {
        std::string_view key(member.name.GetString(), member.name.GetStringLength());
        const auto& value = member.value;
        if (key == "levelsWon") {
            if (!value.IsInt()) return false;
            read.levelsWon = value.GetInt();
        } else if (key == "player") {
            if (!value.IsString()) return false;
            read.player.assign(value.GetString(), value.GetStringLength());
        } else if (key == "entries") {
            if (!value.IsArray()) return false;
            for (const auto& element : value.GetArray()) {
                if (!element.IsObject()) return false;
                Entry entry;
                for (const auto& field : element.GetObject()) {
                    std::string_view name(field.name.GetString(), field.name.GetStringLength());
                    if (name == "name" && field.value.IsString()) {
                        entry.name.assign(field.value.GetString(), field.value.GetStringLength());
                    } else if (name == "score" && field.value.IsInt()) {
                        entry.score = field.value.GetInt();
                    } else if (name == "time" && field.value.IsNumber()) {
                        entry.time = static_cast<float>(field.value.GetDouble());
                    } else if (name == "name" || name == "score" || name == "time") {
                        return false;
                    }
                }
                read.entries.push_back(std::move(entry));
            }
        }
    }
    record.levelsWon = read.levelsWon;
    record.player = std::move(read.player);
    record.entries = std::move(read.entries);
    return true;
}

std::string ReferencePath() { return Folder().path + "/reference.json"; }

// The reference holds only while its text is the toolkit's, byte for byte.
bool SameTextAsTheToolkit(benchmark::State& state, const JsonGame& record) {
    if (RapidJsonText(record) == platform::ToJson(record)) return true;
    state.SkipWithError("RapidJSON's text differs from JsonRecord's: the reference does not hold");
    return false;
}

void BM_SaveJsonReferenceRapidJson(benchmark::State& state) {
    Folder();
    JsonGame record = ThousandEntries<JsonGame>();
    if (!SameTextAsTheToolkit(state, record)) return;
    for (auto _ : state) platform::FileIO::WriteAtomically(ReferencePath(), RapidJsonText(record));
}

void BM_LoadJsonReferenceRapidJson(benchmark::State& state) {
    Folder();
    JsonGame saved = ThousandEntries<JsonGame>();
    if (!SameTextAsTheToolkit(state, saved)) return;
    platform::FileIO::WriteAtomically(ReferencePath(), RapidJsonText(saved));
    for (auto _ : state) {
        JsonGame record;
        auto text = platform::FileIO::Read(ReferencePath(), Kestrix::detail::kMaxSaveFileBytes);
        if (!text || !RapidJsonRead(*text, record)) {
            state.SkipWithError("RapidJSON could not read the record back");
            return;
        }
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_SaveJsonReferenceRapidJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadJsonReferenceRapidJson)->Unit(benchmark::kMicrosecond);

// The JSON work alone, without the files (whose flush to the disk is most of a save's time).
void BM_JsonTextWrite(benchmark::State& state) {
    JsonGame record = ThousandEntries<JsonGame>();
    for (auto _ : state) benchmark::DoNotOptimize(platform::ToJson(record));
}
void BM_JsonTextWriteReferenceRapidJson(benchmark::State& state) {
    JsonGame record = ThousandEntries<JsonGame>();
    if (!SameTextAsTheToolkit(state, record)) return;
    for (auto _ : state) benchmark::DoNotOptimize(RapidJsonText(record));
}
void BM_JsonTextRead(benchmark::State& state) {
    std::string text = platform::ToJson(ThousandEntries<JsonGame>());
    for (auto _ : state) {
        JsonGame record;
        platform::FromJson(text, record);
        benchmark::DoNotOptimize(record);
    }
}
void BM_JsonTextReadReferenceRapidJson(benchmark::State& state) {
    std::string text = platform::ToJson(ThousandEntries<JsonGame>());
    for (auto _ : state) {
        JsonGame record;
        if (!RapidJsonRead(text, record)) {
            state.SkipWithError("RapidJSON could not read the record back");
            return;
        }
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_JsonTextWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonTextWriteReferenceRapidJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonTextRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonTextReadReferenceRapidJson)->Unit(benchmark::kMicrosecond);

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
