#pragma once
// Builds TypeInfo descriptions from Boost.Describe. Include this only in the .cpp file that
// registers a type, after its BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_ENUM:
//
//     BOOST_DESCRIBE_STRUCT(FoldSituation, (), (startProgress, endProgress, animationName))
//     TIDYFOLD_REFLECT_RECORD(FoldSituation)
//
//     BOOST_DESCRIBE_STRUCT(Desk, (Behaviour), (placement, item))
//     TIDYFOLD_REFLECT_CLASS(Desk)
//
// Classes are engine objects (components, assets); records are plain values. Described data
// members become fields (BOOST_DESCRIBE_CLASS inside a class may list private ones too); public
// member functions with no or one argument become methods that UI events can call.
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/object/object.h"
#include "platform/object/type_info.h"

namespace platform::reflect_detail {

template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T> concept RefType = requires { T::kReflectAsRef; };
template <typename T> concept EventType = requires(T& t) { T::kReflectAsEvent; t.PersistentCalls(); };

template <typename T> void EnsureType();

// What every description starts with.
template <typename T>
TypeInfo Basic(std::string name, TypeKind kind) {
    TypeInfo t;
    t.name = std::move(name);
    t.kind = kind;
    t.id = typeid(T);
    t.size = sizeof(T);
    return t;
}

template <typename V>
const TypeInfo& SequenceType() {
    using E = typename V::value_type;
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> cannot be reflected");
    static const TypeInfo info = [] {
        TypeInfo t = Basic<V>("Sequence", TypeKind::Sequence);
        t.element = &typeid(E);
        t.sequenceSize = [](const void* v) { return static_cast<const V*>(v)->size(); };
        t.sequenceResize = [](void* v, size_t n) { static_cast<V*>(v)->resize(n); };
        t.sequenceAt = [](void* v, size_t i) -> void* { return &(*static_cast<V*>(v))[i]; };
        return t;
    }();
    return info;
}

template <typename R>
const TypeInfo& RefTypeInfo() {
    using T = typename R::element_type;
    static const TypeInfo info = [] {
        TypeInfo t = Basic<R>("Ref", TypeKind::Ref);
        t.target = &typeid(T);
        t.getRef = [](const void* r) -> Object* { return static_cast<const R*>(r)->get(); };
        t.setRef = [](void* r, Object* o) {
            if (!o) {
                *static_cast<R*>(r) = R();
                return true;
            }
            T* typed = dynamic_cast<T*>(o);
            if (!typed) return false;
            *static_cast<R*>(r) = R(typed);
            return true;
        };
        return t;
    }();
    return info;
}

template <typename T>
const TypeInfo& EventTypeInfo() {
    static const TypeInfo info = [] {
        TypeInfo t = Basic<T>("Event", TypeKind::Event);
        t.eventCalls = [](void* e) -> void* { return &static_cast<T*>(e)->PersistentCalls(); };
        return t;
    }();
    return info;
}

// Registers the types that are built generically wherever they are used (sequences, refs,
// events). Records, classes and enums register in their own .cpp file; primitives in the engine.
template <typename T>
void EnsureType() {
    if constexpr (IsVector<T>::value) {
        TypeRegistry::Add(&SequenceType<T>());
        EnsureType<typename T::value_type>();
    } else if constexpr (RefType<T>) {
        TypeRegistry::Add(&RefTypeInfo<T>());
    } else if constexpr (EventType<T>) {
        TypeRegistry::Add(&EventTypeInfo<T>());
    }
}

template <typename F> struct MethodTraits;
template <typename C, typename R> struct MethodTraits<R (C::*)()> {
    static constexpr int arity = 0;
    using Arg = void;
};
template <typename C, typename R, typename A> struct MethodTraits<R (C::*)(A)> {
    static constexpr int arity = 1;
    using Arg = std::remove_cvref_t<A>;
};

// Owners of class fields are passed as Object*, owners of record fields as T*.
template <typename T, bool IsClass>
T* Owner(void* p) {
    if constexpr (IsClass) return static_cast<T*>(static_cast<Object*>(p));
    else return static_cast<T*>(p);
}

template <typename T, bool IsClass>
void AddMembers(TypeInfo& t) {
    using namespace boost::describe;
    // Data members of every access: a class may describe private fields that it keeps in files.
    boost::mp11::mp_for_each<describe_members<T, mod_public | mod_protected | mod_private>>([&](auto D) {
        using Field = std::remove_cvref_t<decltype(std::declval<T&>().*D.pointer)>;
        EnsureType<Field>();
        t.fields.push_back(FieldInfo{D.name, TypeLink(typeid(Field)), [](void* owner) -> void* {
                                         return &(Owner<T, IsClass>(owner)->*decltype(D)::pointer);
                                     }});
    });
    boost::mp11::mp_for_each<describe_members<T, mod_public | mod_function>>([&](auto D) {
        using Traits = MethodTraits<std::remove_cv_t<decltype(D.pointer)>>;
        MethodInfo m;
        m.name = D.name;
        m.arity = Traits::arity;
        if constexpr (Traits::arity == 0) {
            m.invoke = [](void* self, const void*) { (Owner<T, IsClass>(self)->*decltype(D)::pointer)(); };
        } else {
            using A = typename Traits::Arg;
            m.argType = &typeid(A);
            m.invoke = [](void* self, const void* arg) {
                (Owner<T, IsClass>(self)->*decltype(D)::pointer)(*static_cast<const A*>(arg));
            };
        }
        t.methods.push_back(std::move(m));
    });
    boost::mp11::mp_for_each<describe_bases<T, mod_public>>([&](auto B) {
        using Base = typename decltype(B)::type;
        if (!t.base) t.base = &typeid(Base);
        // A record's base fields are reached through the record's own address, which is only
        // right when the base starts there (not so for a plain base beside a polymorphic one).
        if constexpr (!IsClass && std::is_default_constructible_v<T>) {
            T probe{};
            if (static_cast<const void*>(static_cast<const Base*>(&probe)) != static_cast<const void*>(&probe)) {
                std::fprintf(stderr, "[error] record %s: its described base does not start at the record's "
                                     "address (a plain base beside a polymorphic one); derive the "
                                     "plain base from the polymorphic one instead\n", t.name.c_str());
                std::abort();
            }
        }
    });
}

// "Kestrix::ObjectPool" is known to scene files as "ObjectPool".
inline std::string ShortName(const char* name) {
    std::string n = name;
    auto p = n.rfind("::", n.find('<'));  // qualifiers of the template, not of its arguments
    return p == std::string::npos ? n : n.substr(p + 2);
}

template <typename T>
const TypeInfo& RecordType(const char* name) {
    static const TypeInfo info = [name] {
        TypeInfo t = Basic<T>(ShortName(name), TypeKind::Record);
        AddMembers<T, false>(t);
        return t;
    }();
    return info;
}

template <typename T>
const TypeInfo& ClassType(const char* name) {
    static const TypeInfo info = [name] {
        TypeInfo t = Basic<T>(ShortName(name), TypeKind::Class);
        AddMembers<T, true>(t);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = []() -> Object* { return new T(); };
        if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
            t.clone = [](const Object& o) -> Object* { return new T(static_cast<const T&>(o)); };
        t.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        return t;
    }();
    return info;
}

template <typename E>
const TypeInfo& EnumType(const char* name) {
    static const TypeInfo info = [name] {
        TypeInfo t = Basic<E>(ShortName(name), TypeKind::Enum);
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
            t.enumerators.emplace_back(D.name, static_cast<int64_t>(D.value));
        });
        t.getEnum = [](const void* e) { return static_cast<int64_t>(*static_cast<const E*>(e)); };
        t.setEnum = [](void* e, int64_t v) { *static_cast<E*>(e) = static_cast<E>(v); };
        t.enumUnsigned = std::is_unsigned_v<std::underlying_type_t<E>>;
        return t;
    }();
    return info;
}

}  // namespace platform::reflect_detail

#define TIDYFOLD_REFLECT_CAT2(a, b) a##b
#define TIDYFOLD_REFLECT_CAT(a, b) TIDYFOLD_REFLECT_CAT2(a, b)

// The registrations run from static initializers, so a program must link the files that hold
// them. The build lists each library file that registers types (tidyfold_reflected_units in
// cmake/sources.cmake): such a file gets a unit name and defines the anchor below, and the
// library's list of anchors, which every program is made to link, keeps those files in. A
// library file the list missed (the registration is new since cmake last ran) stops here.
#if defined(TIDYFOLD_REFLECT_UNIT)
extern "C" void TIDYFOLD_REFLECT_CAT(tidyfold_reflected_, TIDYFOLD_REFLECT_UNIT)() {}
#define TIDYFOLD_REFLECT_LISTED 1
#elif !defined(TIDYFOLD_REFLECT_LISTED)
#define TIDYFOLD_REFLECT_LISTED 1  // a program's own file: always linked
#endif

#define TIDYFOLD_REFLECT_REGISTER(expr)                                                  \
    static_assert(TIDYFOLD_REFLECT_LISTED, "this file registers types but the build does not list it yet: re-run cmake"); \
    namespace {                                                                          \
    [[maybe_unused]] const bool TIDYFOLD_REFLECT_CAT(tidyfold_reflected_, __LINE__) =    \
        (::platform::TypeRegistry::Add(&(expr)), true);                                  \
    }

#define TIDYFOLD_REFLECT_RECORD(T) TIDYFOLD_REFLECT_REGISTER(::platform::reflect_detail::RecordType<T>(#T))
#define TIDYFOLD_REFLECT_CLASS(T) TIDYFOLD_REFLECT_REGISTER(::platform::reflect_detail::ClassType<T>(#T))
#define TIDYFOLD_REFLECT_ENUM(E) TIDYFOLD_REFLECT_REGISTER(::platform::reflect_detail::EnumType<E>(#E))
