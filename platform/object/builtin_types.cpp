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

template <typename T>
const TypeInfo& Primitive(const char* name, TypeKind kind) {
    static const TypeInfo info = [&] {
        TypeInfo t;
        t.name = name;
        t.kind = kind;
        t.id = typeid(T);
        t.size = sizeof(T);
        return t;
    }();
    return info;
}

const bool registered = [] {
    TypeRegistry::Add(&Primitive<bool>("bool", TypeKind::Bool));
    TypeRegistry::Add(&Primitive<int8_t>("sbyte", TypeKind::Int8));
    TypeRegistry::Add(&Primitive<uint8_t>("byte", TypeKind::UInt8));
    TypeRegistry::Add(&Primitive<int16_t>("short", TypeKind::Int16));
    TypeRegistry::Add(&Primitive<uint16_t>("ushort", TypeKind::UInt16));
    TypeRegistry::Add(&Primitive<int32_t>("int", TypeKind::Int32));
    TypeRegistry::Add(&Primitive<uint32_t>("uint", TypeKind::UInt32));
    TypeRegistry::Add(&Primitive<int64_t>("long", TypeKind::Int64));
    TypeRegistry::Add(&Primitive<uint64_t>("ulong", TypeKind::UInt64));
    TypeRegistry::Add(&Primitive<float>("float", TypeKind::Float));
    TypeRegistry::Add(&Primitive<double>("double", TypeKind::Double));
    TypeRegistry::Add(&Primitive<std::string>("string", TypeKind::String));
    reflect_detail::EnsureType<std::vector<std::string>>();
    reflect_detail::EnsureType<std::vector<int32_t>>();
    reflect_detail::EnsureType<std::vector<float>>();
    reflect_detail::EnsureType<Ref<Object>>();
    return true;
}();

}  // namespace

BOOST_DESCRIBE_STRUCT(Vec2, (), (x, y))
BOOST_DESCRIBE_STRUCT(Vec2i, (), (x, y))
BOOST_DESCRIBE_STRUCT(Vec3, (), (x, y, z))
BOOST_DESCRIBE_STRUCT(Quat, (), (x, y, z, w))
BOOST_DESCRIBE_STRUCT(Color, (), (r, g, b, a))
BOOST_DESCRIBE_STRUCT(Object, (), ())

}  // namespace platform

TIDYFOLD_REFLECT_RECORD(platform::Vec2)
TIDYFOLD_REFLECT_RECORD(platform::Vec2i)
TIDYFOLD_REFLECT_RECORD(platform::Vec3)
TIDYFOLD_REFLECT_RECORD(platform::Quat)
TIDYFOLD_REFLECT_RECORD(platform::Color)
TIDYFOLD_REFLECT_CLASS(platform::Object)
