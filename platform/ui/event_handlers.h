#pragma once
// The pointer handler interfaces of the UI. A component that implements one receives that
// report when the event system finds it: walking up from the raycast target under the pointer,
// the first object with an active, enabled component implementing the interface gets the report
// on every such component it has.
//
// The event system finds a component's handlers through its AsInterface (component.h), and every
// handler interface declares that function too, so a component that implements one must override
// it (else the class is abstract and cannot be added or reflected). The override is always:
//
//     class Knob final : public Behaviour, public IPointerDownHandler, public IDragHandler {
//     public:
//         TIDYFOLD_CLASS(Knob)
//         void* AsInterface(TypeKey key) override { return PointerHandlersOf(this, key); }
//
// PointerHandlersOf answers every handler interface the class derives from, so there is no list
// to keep. A new handler interface declares AsInterface like those below and joins
// PointerHandlerInterfaces (the event system sends only interfaces listed there).
#include <type_traits>

#include "platform/object/component.h"
#include "platform/object/type_key.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void* AsInterface(TypeKey key) = 0;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void* AsInterface(TypeKey key) = 0;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void* AsInterface(TypeKey key) = 0;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void* AsInterface(TypeKey key) = 0;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void* AsInterface(TypeKey key) = 0;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void* AsInterface(TypeKey key) = 0;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void* AsInterface(TypeKey key) = 0;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void* AsInterface(TypeKey key) = 0;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

template <typename... Interfaces>
struct InterfaceList {};

// Every pointer handler interface: those PointerHandlersOf answers and the event system sends.
using PointerHandlerInterfaces =
    InterfaceList<IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler,
                  IBeginDragHandler, IDragHandler, IEndDragHandler>;

namespace event_handlers_detail {
template <typename Interface, typename... Interfaces>
constexpr bool Listed(InterfaceList<Interfaces...>) {
    return (std::is_same_v<Interface, Interfaces> || ...);
}

// The component as Interface when its class derives from it and `key` names it, else null.
template <typename Interface, typename Self>
void* IfDerived(Self* self, TypeKey key) {
    if constexpr (std::is_base_of_v<Interface, Self>) return InterfacesOf<Interface>(self, key);
    else return nullptr;
}

template <typename Self, typename... Interfaces>
void* FirstOf(Self* self, TypeKey key, InterfaceList<Interfaces...>) {
    void* found = nullptr;
    (void)(((found = IfDerived<Interfaces>(self, key)) != nullptr) || ...);
    return found;
}
}  // namespace event_handlers_detail

template <typename Interface>
concept PointerHandlerInterface = event_handlers_detail::Listed<Interface>(PointerHandlerInterfaces{});

// AsInterface of a component of class `Self` for the pointer handler interfaces: the one `key`
// names when the class derives from it, else null.
template <typename Self>
void* PointerHandlersOf(Self* self, TypeKey key) {
    return event_handlers_detail::FirstOf(self, key, PointerHandlerInterfaces{});
}

}  // namespace platform
