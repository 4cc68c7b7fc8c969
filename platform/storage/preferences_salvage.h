#pragma once
// A second, member-by-member reading of a preferences file whose text the strict reader refused.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SalvagedPreferences {
    std::map<std::string, int32_t> values;
    std::vector<std::string> dropped;  // keys whose values could not be read as 32-bit integers
};

// Reads `text` as an object whose members are each read on their own: a key or value that the
// JSON grammar refuses (a number beyond a double, a bad escape, text that is not UTF-8) drops that
// member only, so one damaged value does not cost the player every other preference. Returns
// nothing when the text is not an object of members at all (braces, quotes, colons or commas out
// of place, or nesting deeper than `maxDepth`): such a file is corrupt as a whole.
std::optional<SalvagedPreferences> SalvagePreferences(std::string_view text, int maxDepth);

}  // namespace platform
