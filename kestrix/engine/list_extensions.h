#pragma once
// List chores: shuffling, a random element, the null-or-empty test, an action for each element.
// Every random number comes from the engine's shared generator (platform::Random), so a seeded
// generator gives the same results again.
#include <ranges>
#include <utility>
#include <vector>

#include "platform/runtime/random.h"

namespace Kestrix {

class ListExtensions {
public:
    ListExtensions() = delete;

    // Fisher-Yates from the front: for i = 0 .. n - 2, swap element i with a random j in
    // [i, n). A list of n >= 2 elements takes exactly n - 1 draws, in that order; shorter lists
    // take none.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i <= n - 2; ++i) {
            int j = platform::Random::Range(i, n);
            using std::swap;
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

    // An element at a random index (one draw), or T{} (null for references, 0 for numbers)
    // for a null or empty list, without a draw.
    template <typename T>
    static T GetRandom(const std::vector<T>* list) {
        if (IsNullOrEmpty(list)) return T{};
        return (*list)[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list->size())))];
    }
    template <typename T>
    static T GetRandom(const std::vector<T>& list) {
        return GetRandom(&list);
    }

    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }

    // Calls `action` with each element in order; an exception from `action` ends the walk and
    // passes on to the caller.
    template <std::ranges::input_range Sequence, typename Action>
    static void ForEach(Sequence&& sequence, Action&& action) {
        for (auto&& element : sequence) action(element);
    }
};

}  // namespace Kestrix
