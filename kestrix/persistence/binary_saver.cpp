#include "kestrix/persistence/binary_saver.h"

#include <optional>

#include "kestrix/persistence/save_failure.h"
#include "platform/storage/file_io.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"

namespace Kestrix::detail {

// The save file is opened for reading and writing as the saver's first step (HeldFile); a failure
// there propagates without a log line.

void BinarySaveRecord(const std::string& path, const void* record, const platform::TypeInfo& type) {
    CreateSaveFolder(path);
    // The file is opened, or its replacement created beside it, before anything is written: a
    // failure to do so propagates without a log line. The new stream goes to the replacement,
    // followed by what the file held beyond its length, and takes the file's place whole.
    std::optional<platform::HeldFile> existing;
    if (SaveFileExists(path)) existing.emplace(path);
    platform::AtomicFile file(path);
    try {
        std::string bytes = platform::NrbfWriter::Write(record, type);
        CheckSaveFileSize(bytes.size(), "MS-NRBF");
        file.Write(bytes);
        file.AppendTailOfCurrent(bytes.size());
        file.Commit();
    } catch (...) {
        LogAndRethrow("Serialization failed due to: ");
    }
}

void BinaryLoadRecord(const std::string& path, void* record, const platform::TypeInfo& type) {
    platform::HeldFile file(path);
    try {
        // The stream ends within the size a save may have; what lies beyond is an old tail.
        std::string bytes = platform::FileIO::ReadPrefix(path, kMaxSaveFileBytes).value_or("");
        platform::NrbfReader::Read(bytes, record, type);
    } catch (...) {
        LogAndRethrow("Deserialization failed due to: ");
    }
}

}  // namespace Kestrix::detail
