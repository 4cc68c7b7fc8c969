// Registers the primitive field types, the shared math value types and Object.
#include <string>

#include "platform/math/color.h"
#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec2i.h"
#include "platform/math/vec3.h"
#include "platform/object/ref.h"
#include "platform/object/reflect.h"

namespace platform {
namespace {

// Fills only kind, id and size; a primitive needs no fields, methods, base or create function, so
// those keep their defaults.
template <typename T>
constexpr reflect_detail::TypeDescription Primitive(TypeKind kind) {
    reflect_detail::TypeDescription d;
    d.kind = kind;
    d.id = KeyOf<T>();
    d.size = sizeof(T);
    return d;
}

// The names are fixed per width and do not follow C++ spelling: int64_t is "long" even where the
// C++ long has 32 bits.
constexpr struct {
    reflect_detail::TypeDescription description;
    const char* name;
} kPrimitives[] = {
    {Primitive<bool>(TypeKind::Bool), "bool"},         {Primitive<int8_t>(TypeKind::Int8), "sbyte"},
    {Primitive<uint8_t>(TypeKind::UInt8), "byte"},     {Primitive<int16_t>(TypeKind::Int16), "short"},
    {Primitive<uint16_t>(TypeKind::UInt16), "ushort"}, {Primitive<int32_t>(TypeKind::Int32), "int"},
    {Primitive<uint32_t>(TypeKind::UInt32), "uint"},   {Primitive<int64_t>(TypeKind::Int64), "long"},
    {Primitive<uint64_t>(TypeKind::UInt64), "ulong"},  {Primitive<float>(TypeKind::Float), "float"},
    {Primitive<double>(TypeKind::Double), "double"},   {Primitive<std::string>(TypeKind::String), "string"},
};

// The initializer exists for its side effect: it registers the types during static initialization,
// and the bool only gives it something to initialize.
const bool registered = [] {
    for (const auto& p : kPrimitives) reflect_detail::Register(p.description, p.name);
    // EnsureType also visits the element type, but does nothing for a primitive one, so the table
    // above must supply string, int32_t and float.
    reflect_detail::EnsureType<std::vector<std::string>>();
    reflect_detail::EnsureType<std::vector<int32_t>>();
    reflect_detail::EnsureType<std::vector<float>>();
    reflect_detail::EnsureType<Ref<Object>>();
    return true;
}();

}  // namespace

// These stay in the types' own namespace, where Boost.Describe looks them up. Only listed members
// become fields; Object lists none, so its name and id are not reflected.
BOOST_DESCRIBE_STRUCT(Vec2, (), (x, y))
BOOST_DESCRIBE_STRUCT(Vec2i, (), (x, y))
BOOST_DESCRIBE_STRUCT(Vec3, (), (x, y, z))
BOOST_DESCRIBE_STRUCT(Quat, (), (x, y, z, w))
BOOST_DESCRIBE_STRUCT(Color, (), (r, g, b, a))
BOOST_DESCRIBE_STRUCT(Object, (), ())

}  // namespace platform

// The macro stringizes its argument, so the name passed on is "platform::Vec2", qualifier
// included. Value types register as records, while Object is a class and also gets create and
// clone functions.
TIDYFOLD_REFLECT_RECORD(platform::Vec2)
TIDYFOLD_REFLECT_RECORD(platform::Vec2i)
TIDYFOLD_REFLECT_RECORD(platform::Vec3)
TIDYFOLD_REFLECT_RECORD(platform::Quat)
TIDYFOLD_REFLECT_RECORD(platform::Color)
TIDYFOLD_REFLECT_CLASS(platform::Object)
