#include "kestrix/persistence/binary_saver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "kestrix/persistence/save_failure.h"
#include "platform/storage/file_io.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"

namespace Kestrix::detail {
namespace {

// Opens the save file for reading and writing as the saver's first step; a failure here
// propagates without a log line. The descriptor is held for the length of the operation.
class OpenSaveFile {
public:
    OpenSaveFile(const std::string& path, bool create) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
        if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + path);
    }
    ~OpenSaveFile() { ::close(fd_); }
    OpenSaveFile(const OpenSaveFile&) = delete;
    OpenSaveFile& operator=(const OpenSaveFile&) = delete;

private:
    int fd_;
};

}  // namespace

void BinarySaveRecord(const std::string& path, const void* record, const platform::TypeInfo& type) {
    CreateSaveFolder(path);
    // The file is opened, or its replacement created beside it, before anything is written: a
    // failure to do so propagates without a log line. The new stream goes to the replacement,
    // followed by what the file held beyond its length, and takes the file's place whole.
    std::optional<OpenSaveFile> existing;
    if (SaveFileExists(path)) existing.emplace(path, false);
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
    OpenSaveFile file(path, false);
    try {
        // The stream ends within the size a save may have; what lies beyond is an old tail.
        std::string bytes = platform::FileIO::ReadPrefix(path, kMaxSaveFileBytes).value_or("");
        platform::NrbfReader::Read(bytes, record, type);
    } catch (...) {
        LogAndRethrow("Deserialization failed due to: ");
    }
}

}  // namespace Kestrix::detail
