#pragma once
// Storage for many small runs of trivially copyable values (the member values of a parsed
// stream, its string bytes) in a few large blocks: a run, once stored, keeps its address for
// the pool's life, moves included, and costs no allocation of its own. Blocks double in size up
// to `kBlockItems`; a run longer than a quarter of that gets a block of its own, and a block
// is begun only when the next run does not fit, so little of each block goes unused.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace platform {

template <typename T, size_t kBlockItems = 65536>
class StablePool {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    // A copy of `items`, stored for good.
    std::span<const T> Store(std::span<const T> items) {
        if (items.empty()) return {};
        auto run = Allocate(items.size());
        std::memcpy(run.data(), items.data(), items.size_bytes());
        return run;
    }

    // Room for `n` items, to be filled in place.
    std::span<T> Allocate(size_t n) {
        if (n == 0) return {};
        return {Reserve(n), n};
    }

private:
    T* Reserve(size_t n) {
        if (n > kBlockItems / 4) {
            blocks_.push_back(std::unique_ptr<T[]>(new T[n]));
            return blocks_.back().get();
        }
        if (n > left_) {
            // Blocks grow from small ones, so that a small graph costs little to make.
            blockItems_ = std::min(2 * blockItems_, kBlockItems);
            size_t size = std::max(blockItems_, n);
            blocks_.push_back(std::unique_ptr<T[]>(new T[size]));
            next_ = blocks_.back().get();
            left_ = size;
        }
        T* at = next_;
        next_ += n;
        left_ -= n;
        return at;
    }

    std::vector<std::unique_ptr<T[]>> blocks_;
    T* next_ = nullptr;
    size_t left_ = 0;
    size_t blockItems_ = 128;
};

}  // namespace platform
