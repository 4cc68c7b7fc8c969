/*
 * Turns a wired listener into a call of a reflected method. InvokePersistentCall looks the method
 * up by name on the target's run-time type, compares type keys, and hands the argument over as an
 * untyped pointer, so that comparison is all that keeps a method from reading a value of another
 * type. A mismatch is logged through Refuse and the call dropped, while a target that is gone is
 * skipped silently.
 */
#include "platform/ui/ui_event.h"

#include <new>
#include <string>
#include <type_traits>

#include "platform/object/object.h"
#include "platform/object/ref.h"
#include "platform/object/type_info.h"
#include "platform/runtime/log.h"

namespace platform::ui_event_detail {
namespace {

void Refuse(const PersistentCall& call, const Object& target, const std::string& why) {
    Log::Error("UI event: cannot call " + target.GetType().name + "." + call.method + " on '" + target.GetName() +
               "': " + why);
}

// Every Ref<T> is the same pair of slot and generation, so a buffer laid out as a Ref<Object>
// can carry a reference of the method's own Ref type, written through that type's setRef.
static_assert(std::is_trivially_copyable_v<Ref<Object>> && std::is_trivially_destructible_v<Ref<Object>>);

// The method expects its own Ref type, known only at run time, so the reference is built in a raw
// buffer and filled through the type's setRef, which also checks that the wired object fits.
void InvokeWithObject(const PersistentCall& call, Object& target, const MethodInfo& method) {
    const TypeInfo* argType = TypeRegistry::Find(method.argType);
    if (!argType || argType->kind != TypeKind::Ref) return Refuse(call, target, "its argument is not an object reference");
    alignas(Ref<Object>) unsigned char storage[sizeof(Ref<Object>)];
    // No destructor call is needed for this placement new, because the reference is trivially
    // destructible.
    auto* ref = new (storage) Ref<Object>();
    if (!argType->setRef(ref, call.objectValue.get()))
        return Refuse(call, target, "the wired object is not of the argument's type");
    method.invoke(static_cast<void*>(&target), ref);
}

}  // namespace

void InvokePersistentCall(const PersistentCall& call, const void* eventArg, TypeKey eventArgType) {
    Object* target = call.target.get();
    if (!target) return;  // the wired object is gone
    const MethodInfo* method = target->GetType().FindMethod(call.method);
    if (!method) return Refuse(call, *target, "no such method");
    void* self = static_cast<void*>(target);
    // A method without parameters runs whatever argument is wired, so a UIEvent<float> can also
    // drive a method that takes nothing.
    if (method->arity == 0) {
        method->invoke(self, nullptr);
        return;
    }
    const TypeKey wants = method->argType;
    auto fixed = [&](TypeKey has, const void* value) {
        // The match is exact, with no conversion: a wired int is refused by a method that takes a
        // float.
        if (wants != has) return Refuse(call, *target, "the wired argument does not fit");
        method->invoke(self, value);
    };
    switch (call.arg) {
        case PersistentCall::Arg::Event:
            // UIEvent<> passes an empty TypeKey, which ends up here when the method needs an
            // argument.
            if (!eventArgType) return Refuse(call, *target, "the method takes an argument and the event passes none");
            if (wants != eventArgType) return Refuse(call, *target, "the event's argument does not fit");
            method->invoke(self, eventArg);
            return;
        case PersistentCall::Arg::Bool: return fixed(KeyOf<bool>(), &call.boolValue);
        case PersistentCall::Arg::Int: return fixed(KeyOf<int>(), &call.intValue);
        case PersistentCall::Arg::Float: return fixed(KeyOf<float>(), &call.floatValue);
        case PersistentCall::Arg::String: return fixed(KeyOf<std::string>(), &call.stringValue);
        case PersistentCall::Arg::Object: return InvokeWithObject(call, *target, *method);
    }
}

}  // namespace platform::ui_event_detail
