#pragma once
// A pair of bounds, meant as an inspector-set field of a component. Nothing keeps min <= max;
// with reversed bounds Clamp tests `min` first, so a value below min gives min and any other
// value above max gives max.
#include <boost/describe/class.hpp>

namespace Kestrix {

template <typename T>
class BaseRange {
public:
    T min{};
    T max{};

    virtual ~BaseRange() = default;

    // The value at fraction `time` (clamped to 0..1) of the way from min to max.
    virtual T Get(float time) = 0;
    // A random value between the bounds, from the engine's shared generator.
    virtual T Get() = 0;
    // `val` forced into the bounds.
    virtual T Clamp(T val) = 0;
    // The same, written back into `val`.
    virtual void ClampInPlace(T& val) = 0;
    // Strictly between the bounds.
    virtual bool IsInRangeExclusive(T val) = 0;
    // Between the bounds or on one of them.
    virtual bool IsInRangeInclusive(T val) = 0;

protected:
    BaseRange() = default;
    BaseRange(const BaseRange&) = default;
    BaseRange& operator=(const BaseRange&) = default;

    BOOST_DESCRIBE_CLASS(BaseRange, (), (min, max), (), ())
};

// The scalar rules that the ranges share.
namespace range_math {

inline float Clamp01(float t) {
    if (t < 0.0f) return 0.0f;
    return t > 1.0f ? 1.0f : t;
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

template <typename S>
S Clamp(S v, S lo, S hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace range_math

}  // namespace Kestrix
