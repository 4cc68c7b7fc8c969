// libFuzzer target: the JSON record reader of data.json. Reads the input into a record with a
// field of every kind; a record it read writes JSON that reads back to the same record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_records.h"
#include "platform/storage/json_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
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
