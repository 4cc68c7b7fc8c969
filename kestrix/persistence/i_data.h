#pragma once
#include <concepts>

namespace Kestrix {

// A record that the persistence layer saves and loads. Records are plain value types: describe
// their public fields with BOOST_DESCRIBE_STRUCT and register them with TIDYFOLD_REFLECT_RECORD
// (platform/object/reflect.h); IData may be named as the base or left out.
class IData {
public:
    virtual ~IData() = default;
    // Sets up a record that a saver has just made because no save file existed; never called on
    // a record read from a file.
    virtual void Init() = 0;

protected:
    IData() = default;
    IData(const IData&) = default;
    IData& operator=(const IData&) = default;
};

// The record types of the persistence layer.
template <typename T>
concept DataRecord = std::derived_from<T, IData> && std::default_initializable<T> && std::copyable<T>;

}  // namespace Kestrix
