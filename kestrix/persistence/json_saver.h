#pragma once
// Keeps the record in data.json, one compact JSON object written by the engine's JSON record
// serializer (platform/storage/json_record.h), UTF-8 without a byte-order mark. Every save
// replaces the whole file, atomically (a temporary file renamed over it).
#include <string>

#include "kestrix/persistence/file_saver.h"

namespace Kestrix {

namespace detail {
void JsonSaveRecord(const std::string& path, const void* record, const platform::TypeInfo& type);
void JsonLoadRecord(const std::string& path, void* record, const platform::TypeInfo& type);
}  // namespace detail

template <DataRecord T>
class JsonSaver : public FileSaver<T> {
public:
    JsonSaver() : FileSaver<T>("data.json", &detail::JsonSaveRecord, &detail::JsonLoadRecord) {}
};

}  // namespace Kestrix
