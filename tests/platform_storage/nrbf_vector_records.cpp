/*
 * Describes the test records field by field for reflection and loads the binary vector files. Each
 * struct is described inside its own namespace, where Boost.Describe expects it, and only then
 * registered from global scope under its qualified name. The file loader is independent of this
 * and shares no state with it.
 */
#include "nrbf_vector_records.h"

#include <cstdlib>
#include <filesystem>

#include "platform/object/reflect.h"
#include "support/temp_data_folder.h"

namespace TestData {
BOOST_DESCRIBE_STRUCT(Entity, (), (entityName, level, xp))
BOOST_DESCRIBE_STRUCT(Primitives, (),
                      (bool_v, byte_v, sbyte_v, short_v, ushort_v, int_v, uint_v, long_v, ulong_v, float_v, double_v,
                       decimal_v, datetime_v, timespan_v))
BOOST_DESCRIBE_STRUCT(PrimitiveArrays, (),
                      (bytes, sbytes, shorts, ushorts, ints, uints, longs, ulongs, floats, doubles, decimals, datetimes,
                       timespans))
BOOST_DESCRIBE_STRUCT(BinaryArrays, (), (jagged, singleOffset))
namespace Mistyped {
BOOST_DESCRIBE_STRUCT(Entity, (), (level))
BOOST_DESCRIBE_STRUCT(BinaryArrays, (), (rect))
}  // namespace Mistyped
}  // namespace TestData

TIDYFOLD_REFLECT_RECORD(TestData::Entity)
TIDYFOLD_REFLECT_RECORD(TestData::Primitives)
TIDYFOLD_REFLECT_RECORD(TestData::PrimitiveArrays)
TIDYFOLD_REFLECT_RECORD(TestData::BinaryArrays)
TIDYFOLD_REFLECT_RECORD(TestData::Mistyped::Entity)
TIDYFOLD_REFLECT_RECORD(TestData::Mistyped::BinaryArrays)

std::string VectorFile(const std::string& name) {
    std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path();
    // The path in __FILE__ may be relative or absent where the test runs, so the variable, when
    // set, replaces it with a source root.
    if (const char* source = std::getenv("TIDYFOLD_SOURCE_DIR"))
        folder = std::filesystem::path(source) / "tests/platform_storage";
    std::filesystem::path file = folder / "nrbf_vectors" / name;
    // Names the path that was tried. Being a plain runtime_error, it is not mistaken for the
    // SerializationError that tests expect.
    if (!std::filesystem::exists(file)) throw std::runtime_error("missing test vector " + file.string());
    return ReadBytes(file.string());
}
