#pragma once
#include <stdexcept>

namespace Kestrix {

// Thrown for a null record handed to a saver ("Data cannot be null").
class NullReferenceError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Kestrix
