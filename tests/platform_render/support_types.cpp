/*
 * Registers GuiScript for reflection as a platform::Behaviour with no described members.
 */
#include "platform/object/reflect.h"
#include "render_test_support.h"

namespace tidyfold_test {
BOOST_DESCRIBE_STRUCT(GuiScript, (platform::Behaviour), ())
}  // namespace tidyfold_test

TIDYFOLD_REFLECT_CLASS(tidyfold_test::GuiScript)
