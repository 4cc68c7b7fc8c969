// IData is registered as an (empty) record so that records may name it as their described base.
#include "kestrix/persistence/i_data.h"

#include "platform/object/reflect.h"

namespace Kestrix {
BOOST_DESCRIBE_STRUCT(IData, (), ())
}  // namespace Kestrix

TIDYFOLD_REFLECT_RECORD(Kestrix::IData)
