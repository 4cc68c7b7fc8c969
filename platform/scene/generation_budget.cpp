/*
 * Keeps one running total of generated bytes: loads add to it through Take, roll it back to an
 * earlier mark when they fail, or zero it. The other functions build the texts for refused fields,
 * where an empty string means accepted.
 */
#include "platform/scene/generation_budget.h"

namespace platform {
namespace {

size_t& Used() {
    static size_t used = 0;  // part of the assets store: cleared with it
    return used;
}

std::string Mebibytes(size_t bytes) {
    // Rounds to the nearest tenth by adding half of 2^20 before the shift: 1,572,864 bytes come to
    // 15.5 tenths, cut to 15 and printed as "1.5 MiB".
    const size_t tenths = (bytes * 10 + (size_t{1} << 19)) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MiB";
}

}  // namespace

std::string GenerationBudget::Take(size_t bytes) {
    size_t& used = Used();
    // The total never passes kBytes, so this subtraction cannot wrap, while `used + bytes` could
    // for a huge request.
    if (bytes > kBytes - used)
        return "it would generate " + Mebibytes(bytes) + ", and with the " + Mebibytes(used) +
               " generated before it the load would exceed its budget of " + Mebibytes(kBytes);
    used += bytes;
    return {};
}

size_t GenerationBudget::used() { return Used(); }

void GenerationBudget::ReturnTo(size_t mark) {
    if (mark < Used()) Used() = mark;
}

void GenerationBudget::Reset() { Used() = 0; }

std::string FieldProblem(std::string_view field, std::string_view reason) {
    std::string s(field);
    s += ": ";
    s += reason;
    return s;
}

std::string CheckRange(std::string_view field, long long value, long long low, long long high) {
    if (value >= low && value <= high) return {};
    return FieldProblem(
        field, "must be from " + std::to_string(low) + " to " + std::to_string(high) + ", found " + std::to_string(value));
}

std::string CheckCount(std::string_view field, size_t count, size_t most) {
    if (count <= most) return {};
    return FieldProblem(field, "holds " + std::to_string(count) + " values, at most " + std::to_string(most) + " allowed");
}

}  // namespace platform
