#pragma once
// Visits every Ref inside a reflected value: fields of records and classes (base fields too),
// elements of sequences, and the targets and object arguments of UI event listeners.
#include <functional>

#include "platform/object/type_info.h"

namespace platform {

// `ref` is the address of a Ref<T>, `refType` its TypeInfo (getRef / setRef).
using RefVisitor = std::function<void(void* ref, const TypeInfo& refType)>;

void ForEachRef(void* value, const TypeInfo& type, const RefVisitor& visit);
// All references held by an engine object's reflected fields.
void ForEachRef(Object& object, const RefVisitor& visit);

}  // namespace platform
