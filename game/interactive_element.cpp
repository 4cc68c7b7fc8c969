/*
 * Plays one listed animator state per press and moves a wrapping index on.
 */
#include "game/interactive_element.h"

#include "platform/animation/animator.h"
#include "platform/object/reflect.h"
#include "platform/services/haptics.h"

void InteractiveElement::OnPointerPress() {
    if (animationName.empty()) return;
    const int count = static_cast<int>(animationName.size());
    // With 3 states, 7 becomes 1, while -1 stays -1 and becomes 2 on the next line. The empty-list
    // return above prevents a remainder by zero.
    index %= count;
    if (index < 0) index += count;
    if (auto* animator = GetComponent<platform::Animator>()) animator->Play(animationName[static_cast<size_t>(index)]);
    index = (index + 1) % count;
    platform::Haptics::Medium();
}

BOOST_DESCRIBE_STRUCT(InteractiveElement, (platform::Behaviour), (animationName, index))
TIDYFOLD_REFLECT_CLASS(InteractiveElement)
