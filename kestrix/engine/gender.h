#pragma once
#include <cstdint>

namespace Kestrix {

enum class Gender : int32_t { Male = 0, Female = 1 };

// The declared name ("Male", "Female"), or the number for any other value.
const char* GenderName(Gender gender);

}  // namespace Kestrix
