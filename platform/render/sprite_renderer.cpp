/*
 * Registers the sprite fields and the Renderer base for reflection; a field left out of the list
 * is not described.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/object/reflect.h"

namespace platform {
BOOST_DESCRIBE_STRUCT(SpriteRenderer, (Renderer), (sprite, color, flipX, flipY, sortingOrder))
}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::SpriteRenderer)
