#pragma once
// Writes a reflected record as an MS-NRBF stream, the binary object serialization format of
// .NET's BinaryFormatter, laid out as .NET lays out an object graph:
//
//   SerializationHeader (root id 1, header id -1, version 1.0)
//   BinaryLibrary 2 (NrbfNames::library)
//   ClassWithMembersAndTypes 1: the record's class name, member names and types, library 2
//     member values: primitives untyped; strings as BinaryObjectString; nested records and enum
//     values as class records inline (ClassWithId when the class was described before);
//     lists as MemberReference to an array written after the root object
//   the arrays: ArraySinglePrimitive for lists of numbers, ArraySingleString for lists of
//     strings, BinaryArray (Single, or Jagged for lists of lists) for the others
//   MessageEnd
//
// Object ids come from one counter starting at 1, as in .NET. Names follow nrbf_names.h.
// Throws SerializationError, before writing anything, for a record whose fields are not all
// plain values (engine references, events) or that has two fields of one name.
#include <string>

#include "platform/object/type_info.h"
#include "platform/storage/nrbf_names.h"
#include "platform/storage/serialization_error.h"

namespace platform {

class NrbfWriter {
public:
    // The whole stream, as bytes. `type` must describe a record.
    static std::string Write(const void* record, const TypeInfo& type, const NrbfNames& names = {});
};

template <typename T>
std::string ToNrbf(const T& record, const NrbfNames& names = {}) {
    return NrbfWriter::Write(&record, TypeOf<T>(), names);
}

}  // namespace platform
