/*
 * Describes the fields of GUIDebugSettings for reflection; one left out of the list stays
 * undescribed.
 */
#include "kestrix/diagnostics/gui_debug_settings.h"

#include "platform/object/reflect.h"

namespace Kestrix {
BOOST_DESCRIBE_STRUCT(GUIDebugSettings, (), (guiItemHeight, guiItemWidth, guiStyle))
}  // namespace Kestrix

TIDYFOLD_REFLECT_RECORD(Kestrix::GUIDebugSettings)
