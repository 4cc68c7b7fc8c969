/*
 * Walks a reflected value recursively and passes the address of each Ref it finds to the visitor,
 * which can therefore rewrite it in place. A Ref's target is not entered, so objects that refer to
 * each other cause no endless recursion.
 */
#include "platform/object/ref_walk.h"

#include <vector>

#include "platform/object/object.h"
#include "platform/object/persistent_call.h"

namespace platform {

void ForEachRef(void* value, const TypeInfo& type, const RefVisitor& visit) {
    switch (type.kind) {
        case TypeKind::Ref: visit(value, type); break;
        case TypeKind::Record:
        case TypeKind::Class:
            for (const FieldInfo* f : type.AllFields()) {
                const TypeInfo& ft = f->type.get();
                if (ft.IsPrimitive() || ft.kind == TypeKind::Enum) continue;
                ForEachRef(f->at(value), ft, visit);
            }
            break;
        case TypeKind::Sequence: {
            const TypeInfo& et = type.Element();
            // The element type decides for the whole sequence, so a long vector of integers costs
            // one test.
            if (et.IsPrimitive() || et.kind == TypeKind::Enum) break;
            size_t n = type.sequenceSize(value);
            for (size_t i = 0; i < n; ++i) ForEachRef(type.sequenceAt(value, i), et, visit);
            break;
        }
        case TypeKind::Event: {
            auto& calls = *static_cast<std::vector<PersistentCall>*>(type.eventCalls(value));
            const TypeInfo& rt = TypeOf<Ref<Object>>();
            for (auto& call : calls) {
                // Both handles are visited even when null, whatever the call's argument kind.
                visit(&call.target, rt);
                visit(&call.objectValue, rt);
            }
            break;
        }
        default: break;
    }
}

void ForEachRef(Object& object, const RefVisitor& visit) {
    // Accessors of class fields cast the address back through Object*, so it must be taken from an
    // Object*.
    ForEachRef(static_cast<void*>(&object), object.GetType(), visit);
}

}  // namespace platform
