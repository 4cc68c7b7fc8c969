#pragma once
// Assets that generate their contents from a short description when they load (ShapeMesh,
// ClothMesh, FoldClip) could ask for far more memory than their file holds: a few bytes of
// "segments" or "gripKeys" name gigabytes. Each such asset bounds every field that sizes what it
// makes, and before making it takes the bytes it will hold from the load budget below, which
// covers everything generated since the assets store was last cleared: assets are kept for the
// whole run, so that is the memory the run's loads generate (the validator loads all at once).
//
// The budget, from what the shipped assets generate when --validate loads them all: 7.5 MiB (the
// 23 cloths with their blend-shape offsets 7.1 MiB, the largest of them 1.2 MiB; the 76 fold
// clips 0.35 MiB; the 6 shape meshes 0.06 MiB). 64 MiB leaves room for eight times that content,
// and a load that reaches it is refused long before a phone's browser runs out of memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class GenerationBudget {
public:
    static constexpr size_t kBytes = size_t{64} << 20;

    // Takes `bytes` for an asset about to generate them: "" when they fit in what is left, else
    // why not (and nothing is taken).
    static std::string Take(size_t bytes);
    // What has been taken so far.
    static size_t used();
    // Gives back everything taken since `used()` was `mark` (an asset that failed to load).
    static void ReturnTo(size_t mark);
    // Everything given back (the assets store cleared).
    static void Reset();
};

// The form in which FinishLoading and CheckBindings report a field at fault: "field: reason".
std::string FieldProblem(std::string_view field, std::string_view reason);
// "" when `value` lies from `low` to `high`, else a FieldProblem saying so.
std::string CheckRange(std::string_view field, long long value, long long low, long long high);
// "" when a list holds at most `most` values, else a FieldProblem saying so.
std::string CheckCount(std::string_view field, size_t count, size_t most);

}  // namespace platform
