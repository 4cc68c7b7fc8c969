/*
 * Saves a record by turning it into JSON text and then writing that text, and loads it by the
 * reverse two steps. Each step has its own try block, so the log line tells which one failed while
 * the caller still receives the original exception.
 */
#include "kestrix/persistence/json_saver.h"

#include <cerrno>
#include <system_error>

#include "kestrix/persistence/save_failure.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_record.h"

namespace Kestrix::detail {
namespace {

std::string JsonSerialize(const void* record, const platform::TypeInfo& type) {
    try {
        std::string text = platform::JsonRecord::Write(record, type);
        CheckSaveFileSize(text.size(), "JSON");
        return text;
    } catch (...) {
        LogAndRethrow("Serialization failed due to: ");
    }
}

void JsonWriteFile(const std::string& path, const std::string& text) {
    try {
        CreateSaveFolder(path);
        platform::FileIO::WriteAtomically(path, text);
    } catch (...) {
        LogAndRethrow("File save failed due to: ");
    }
}

std::string JsonReadFile(const std::string& path) {
    try {
        auto text = platform::FileIO::Read(path, kMaxSaveFileBytes);
        // A read that yields no text becomes an exception inside the try, so it is logged like
        // other read failures.
        if (!text) throw std::system_error(ENOENT, std::generic_category(), "cannot open " + path);
        return *text;
    } catch (...) {
        LogAndRethrow("Couldn't read data from " + path + " due to: ");
    }
}

void JsonDeserialize(const std::string& text, void* record, const platform::TypeInfo& type) {
    try {
        platform::JsonRecord::Read(text, record, type);
    } catch (...) {
        LogAndRethrow("Deserialization failed due to: ");
    }
}

}  // namespace

// Each step logs its own failure text before the error goes on.
void JsonSaveRecord(const std::string& path, const void* record, const platform::TypeInfo& type) {
    // The text is complete and its size checked before the folder or file is touched, so a record
    // that can't be serialized leaves the previous save alone.
    JsonWriteFile(path, JsonSerialize(record, type));
}

void JsonLoadRecord(const std::string& path, void* record, const platform::TypeInfo& type) {
    // A failed read throws before parsing starts, leaving the record unchanged.
    JsonDeserialize(JsonReadFile(path), record, type);
}

}  // namespace Kestrix::detail
