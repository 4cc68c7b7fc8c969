// libFuzzer target: the JSON record reader of data.json. Reads the input into a record with a
// field of every kind; a record it read writes JSON that reads back to the same record. Where the
// quick reader of plain JSON takes the input whole, it gives the JSON library's events exactly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_records.h"
#include "platform/storage/json_parse.h"
#include "platform/storage/json_record.h"
#include "platform/storage/plain_json_events.h"

namespace {

// Each event as a line of text, from either reader.
class EventLog final : public platform::JsonEvents {
public:
    std::vector<std::string> lines;

    bool null() override { return Add("null"); }
    bool boolean(bool v) override { return Add(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return Add("integer " + std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Add("unsigned " + std::to_string(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Add("float " + nlohmann::json(v).dump()); }
    bool string(string_t& v) override { return Add("string " + v); }
    bool binary(binary_t&) override { return Add("binary"); }
    bool start_object(size_t) override { return Add("{"); }
    bool key(string_t& v) override { return Add("key " + v); }
    bool end_object() override { return Add("}"); }
    bool start_array(size_t) override { return Add("["); }
    bool end_array() override { return Add("]"); }
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

private:
    bool Add(std::string line) {
        lines.push_back(std::move(line));
        return true;
    }
};

void CheckThePlainReader(std::string_view text) {
    EventLog plain, library;
    if (platform::SendPlainJsonEvents(text, plain) != platform::PlainJson::Done) return;
    if (!platform::ParseJsonEvents(text, library) || plain.lines != library.lines) {
        std::fprintf(stderr, "the plain JSON reader's events differ from the JSON library's\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckThePlainReader(text);
    fuzz_records::Save save;
    try {
        platform::FromJson(text, save);
    } catch (const platform::SerializationError&) {
        return 0;
    }
    std::string written;
    try {
        written = platform::ToJson(save);
    } catch (const platform::SerializationError&) {
        return 0;  // a value JSON cannot hold (a float that reads as infinity does not arise; NaN cannot)
    }
    fuzz_records::Save again;
    try {
        platform::FromJson(written, again);
    } catch (const platform::SerializationError& e) {
        std::fprintf(stderr, "written JSON does not read back: %s\n", e.what());
        std::abort();
    }
    if (platform::ToJson(again) != written) {
        std::fprintf(stderr, "a record read from JSON does not read back the same\n");
        std::abort();
    }
    return 0;
}
