/*
 * Describes the fields of GUIStyleSettings for reflection, so that the style nested in
 * GUIDebugSettings is described too.
 */
#include "kestrix/diagnostics/gui_style_settings.h"

#include "platform/object/reflect.h"

namespace Kestrix {
BOOST_DESCRIBE_STRUCT(GUIStyleSettings, (), (fontSize, border, padding, margin, overflow))
}  // namespace Kestrix

TIDYFOLD_REFLECT_RECORD(Kestrix::GUIStyleSettings)
