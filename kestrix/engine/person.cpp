/*
 * Writes a person as one line of text and describes the fields for reflection.
 */
#include "kestrix/engine/person.h"

#include "platform/object/reflect.h"

namespace Kestrix {

std::string Person::ToString() const { return "Name: " + Name + ", Gender: " + GenderName(Gender); }

BOOST_DESCRIBE_STRUCT(Person, (), (Name, Gender))

}  // namespace Kestrix

TIDYFOLD_REFLECT_RECORD(Kestrix::Person)
