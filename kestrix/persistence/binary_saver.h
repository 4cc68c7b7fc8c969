#pragma once
// Keeps the record in data.bin as an MS-NRBF stream (platform/storage/nrbf_writer.h): the
// record's class (named by its registered reflection name) with its fields as members.
//
// Save writes the new stream over the start of the file and keeps whatever lay beyond it, as a
// file opened without truncation does: a shorter save leaves the earlier tail behind the
// MessageEnd record, where reading stops. The file is replaced atomically (a temporary file
// renamed over it), so a crash or kill during a save leaves the previous save whole.
// Load refuses a stream whose root is another class than T (the file name is shared by every
// record type): "Deserialization failed due to: MS-NRBF: the stream holds class ...".
#include <string>

#include "kestrix/persistence/file_saver.h"

namespace Kestrix {

namespace detail {
void BinarySaveRecord(const std::string& path, const void* record, const platform::TypeInfo& type);
void BinaryLoadRecord(const std::string& path, void* record, const platform::TypeInfo& type);
}  // namespace detail

template <DataRecord T>
class BinarySaver : public FileSaver<T> {
public:
    BinarySaver() : FileSaver<T>("data.bin", &detail::BinarySaveRecord, &detail::BinaryLoadRecord) {}
};

}  // namespace Kestrix
