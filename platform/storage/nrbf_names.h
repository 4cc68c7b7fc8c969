#pragma once
// How C++ records are named in MS-NRBF streams.
//
// - Every record and enum belongs to one library (BinaryLibrary), `library`, an assembly name: by
//   default the game's save library (ApplicationIdentity::saveLibraryName; Tidyfold's is
//   "Tidyfold, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null").
// - A record's class name is its registered reflection name, prefixed by `classNamespace` and a
//   dot when that is not empty ("Entity" -> "TestData.Entity"). Its members are its fields
//   (TypeInfo::AllFields, base fields first), named as the fields.
// - An enum is a class of that naming with the one member "value__" (Int32, Int64 for 8-byte
//   enums), as .NET writes enum values.
// - bool, int8..uint64, float, double and std::string are the primitives Boolean, SByte, Byte,
//   Int16, UInt16, Int32, UInt32, Int64, UInt64, Single, Double and String (System.Boolean ...).
// - std::vector<T> is a single-dimensional array of T ("T[]").
#include <string>

#include "platform/object/type_info.h"
#include "platform/runtime/application.h"

namespace platform {

struct NrbfNames {
    std::string library = Application::identity().saveLibraryName;
    std::string classNamespace;

    // The class name of a record or enum.
    std::string ClassName(const TypeInfo& type) const {
        return classNamespace.empty() ? type.name : classNamespace + "." + type.name;
    }
};

}  // namespace platform
