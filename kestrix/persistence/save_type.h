#pragma once
#include <boost/describe/enum.hpp>
#include <cstdint>

namespace Kestrix {

// The format of the save file: data.bin (MS-NRBF) or data.json.
enum class SaveType : int32_t {
    Binary = 0,
    Json = 1,
};
BOOST_DESCRIBE_ENUM(SaveType, Binary, Json)

}  // namespace Kestrix
