#pragma once
// A person made by the PersonFactory: a name and a gender.
#include <string>

#include "kestrix/engine/gender.h"

namespace Kestrix {

class Person {
public:
    std::string Name;
    ::Kestrix::Gender Gender = ::Kestrix::Gender::Male;

    // "Name: Anna, Gender: Female".
    std::string ToString() const;
};

}  // namespace Kestrix
