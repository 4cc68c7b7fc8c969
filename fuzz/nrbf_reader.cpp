// libFuzzer target: the MS-NRBF reader. Parses the input as a stream, reads it into the record
// types the shared vectors and the savers use, and checks that a record it read writes a
// stream that reads back to the same record.
//
// TIDYFOLD_FUZZ_WRITE_SEED=file writes the stream of fuzz_records::Sample() there (a seed).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "fuzz/fuzz_records.h"
#include "platform/storage/json_record.h"
#include "platform/storage/nrbf_graph.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"
#include "tests/platform_storage/nrbf_vector_records.h"

namespace {

template <typename T>
bool ReadAs(std::string_view bytes, T& record, const platform::NrbfNames& names) {
    try {
        platform::FromNrbf(bytes, record, names);
        return true;
    } catch (const platform::SerializationError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seed = std::getenv("TIDYFOLD_FUZZ_WRITE_SEED"))
        std::ofstream(seed, std::ios::binary) << platform::ToNrbf(fuzz_records::Sample());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        platform::nrbf::Parse(bytes);
    } catch (const platform::SerializationError&) {}
    TestData::Entity entity;
    TestData::Primitives primitives;
    TestData::PrimitiveArrays arrays;
    TestData::BinaryArrays binaryArrays;
    ReadAs(bytes, entity, DotNetTestNames());
    ReadAs(bytes, primitives, DotNetTestNames());
    ReadAs(bytes, arrays, DotNetTestNames());
    ReadAs(bytes, binaryArrays, DotNetTestNames());

    fuzz_records::Save save;
    if (!ReadAs(bytes, save, {})) return 0;
    // What was read is within the limits: it writes, and reads back the same.
    std::string written = platform::ToNrbf(save);
    fuzz_records::Save again;
    if (!ReadAs(written, again, {}) || platform::ToNrbf(again) != written) {
        std::fprintf(stderr, "a record read from MS-NRBF does not read back the same\n");
        std::abort();
    }
    return 0;
}
