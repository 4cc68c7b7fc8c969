/*
 * Passes a click report on to the onClick listeners, unless interactable is false.
 */
#include "platform/ui/button.h"

#include "platform/object/reflect.h"

namespace platform {

void Button::OnPointerClick(PointerEventData&) {
    if (interactable) onClick.Invoke();
}

BOOST_DESCRIBE_STRUCT(Button, (Behaviour), (interactable, onClick))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::Button)
