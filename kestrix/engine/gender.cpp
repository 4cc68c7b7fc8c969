/*
 * Gives a gender's declared name through the enum's description, or its number as text.
 */
#include "kestrix/engine/gender.h"

#include <string>

#include "platform/object/reflect.h"

namespace Kestrix {

BOOST_DESCRIBE_ENUM(Gender, Male, Female)

const char* GenderName(Gender gender) {
    const char* name = boost::describe::enum_to_string(gender, nullptr);
    if (name) return name;
    // Outlives the call, so the returned pointer holds until this thread next asks for an
    // undeclared value.
    thread_local std::string number;
    number = std::to_string(static_cast<int32_t>(gender));
    return number.c_str();
}

}  // namespace Kestrix

TIDYFOLD_REFLECT_ENUM(Kestrix::Gender)
