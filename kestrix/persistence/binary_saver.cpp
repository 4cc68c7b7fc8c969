#include "kestrix/persistence/binary_saver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
    OpenSaveFile file(path, true);
    try {
        std::string bytes = platform::NrbfWriter::Write(record, type);
        std::string earlier = platform::FileIO::Read(path, kMaxSaveFileBytes).value_or("");
        if (earlier.size() > bytes.size()) bytes.append(earlier, bytes.size());
        platform::FileIO::WriteAtomically(path, bytes);
    } catch (...) {
        LogAndRethrow("Serialization failed due to: ");
    }
}

void BinaryLoadRecord(const std::string& path, void* record, const platform::TypeInfo& type) {
    OpenSaveFile file(path, false);
    try {
        std::string bytes = platform::FileIO::Read(path, kMaxSaveFileBytes).value_or("");
        platform::NrbfReader::Read(bytes, record, type);
    } catch (...) {
        LogAndRethrow("Deserialization failed due to: ");
    }
}

}  // namespace Kestrix::detail
