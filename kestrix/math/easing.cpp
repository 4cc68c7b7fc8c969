/*
 * Evaluates the easing curves as pure functions of progress and picks one by enumerator in a
 * switch. The stepping Interpolate first updates the time its caller owns, then goes through the
 * same switch, so nothing is remembered here between calls. Most ease-out curves are the matching
 * ease-in turned half round, 1 - in(1 - p). The in-out curves other than the sine one branch at
 * 0.5, where both formulas give 0.5, so a change to one half must keep that joint.
 */
#include "kestrix/math/easing.h"

#include <cmath>

#include "platform/math/vec3.h"
#include "platform/object/reflect.h"

TIDYFOLD_REFLECT_ENUM(Kestrix::Easing::EaseType)

namespace Kestrix {
namespace {

// The elastic curves' angular frequency, 13 * HALF_PI in single precision.
constexpr float kElasticFrequency = 13.0f * 1.5707963705062866f;
// 13 quarter turns put the sine at 1 when p is 1, so ElasticEaseIn ends on 1.
static_assert(kElasticFrequency == 20.420352935791016f);

// The float overloads of <cmath>, i.e. sinf, cosf, sqrtf and exp2f.
float Sin(float x) { return std::sin(x); }
float Cos(float x) { return std::cos(x); }
float Sqrt(float x) { return std::sqrt(x); }
float Exp2(float x) { return std::exp2(x); }

// A NaN fails both comparisons and comes back unchanged, so the stepping Interpolate replaces NaN
// before it calls this.
float Clamp01(float t) {
    if (t < 0.0f) return 0.0f;
    return t > 1.0f ? 1.0f : t;
}

}  // namespace

float Easing::Interpolate(float p, EaseType easeType) {
    // Without a default label, compilers that check switches can report an enumerator that has no
    // case.
    switch (easeType) {
        case EaseType::Linear: return Linear(p);
        case EaseType::QuadraticEaseIn: return QuadraticEaseIn(p);
        case EaseType::QuadraticEaseOut: return QuadraticEaseOut(p);
        case EaseType::QuadraticEaseInOut: return QuadraticEaseInOut(p);
        case EaseType::CubicEaseIn: return CubicEaseIn(p);
        case EaseType::CubicEaseOut: return CubicEaseOut(p);
        case EaseType::CubicEaseInOut: return CubicEaseInOut(p);
        case EaseType::QuarticEaseIn: return QuarticEaseIn(p);
        case EaseType::QuarticEaseOut: return QuarticEaseOut(p);
        case EaseType::QuarticEaseInOut: return QuarticEaseInOut(p);
        case EaseType::QuinticEaseIn: return QuinticEaseIn(p);
        case EaseType::QuinticEaseOut: return QuinticEaseOut(p);
        case EaseType::QuinticEaseInOut: return QuinticEaseInOut(p);
        case EaseType::SineEaseIn: return SineEaseIn(p);
        case EaseType::SineEaseOut: return SineEaseOut(p);
        case EaseType::SineEaseInOut: return SineEaseInOut(p);
        case EaseType::CircularEaseIn: return CircularEaseIn(p);
        case EaseType::CircularEaseOut: return CircularEaseOut(p);
        case EaseType::CircularEaseInOut: return CircularEaseInOut(p);
        case EaseType::ExponentialEaseIn: return ExponentialEaseIn(p);
        case EaseType::ExponentialEaseOut: return ExponentialEaseOut(p);
        case EaseType::ExponentialEaseInOut: return ExponentialEaseInOut(p);
        case EaseType::ElasticEaseIn: return ElasticEaseIn(p);
        case EaseType::ElasticEaseOut: return ElasticEaseOut(p);
        case EaseType::ElasticEaseInOut: return ElasticEaseInOut(p);
        case EaseType::BackEaseIn: return BackEaseIn(p);
        case EaseType::BackEaseOut: return BackEaseOut(p);
        case EaseType::BackEaseInOut: return BackEaseInOut(p);
        case EaseType::BounceEaseIn: return BounceEaseIn(p);
        case EaseType::BounceEaseOut: return BounceEaseOut(p);
        case EaseType::BounceEaseInOut: return BounceEaseInOut(p);
    }
    return Linear(p);
}

float Easing::Interpolate(float& currentTime, float duration, float deltaTime, bool reverse, EaseType easeType) {
    // With duration 2 and deltaTime 0.5 the step is 0.25: a time of 0.5 goes to 0.75, or to 0.25
    // in reverse.
    float step = deltaTime / duration;
    if (reverse) step = -step;
    if (std::isnan(step)) step = 0.0f;
    float time = std::isnan(currentTime) ? 0.0f : currentTime;
    // The clamp also absorbs an infinite step, as from a zero duration with a nonzero deltaTime.
    // Only the time is bounded; Back and Elastic results can still leave 0..1.
    currentTime = Clamp01(time + step);
    return Interpolate(currentTime, easeType);
}

float Easing::Linear(float p) { return p; }

float Easing::QuadraticEaseIn(float p) { return p * p; }
float Easing::QuadraticEaseOut(float p) { return -((p - 2.0f) * p); }
float Easing::QuadraticEaseInOut(float p) {
    if (p < 0.5f) return 2.0f * p * p;
    // This is 1 - 2(1 - p)^2 multiplied out; 0.75 gives 0.875, mirroring 0.125 at 0.25.
    return -2.0f * p * p + 4.0f * p - 1.0f;
}

float Easing::CubicEaseIn(float p) { return p * p * p; }
float Easing::CubicEaseOut(float p) {
    // f is negative before the end and an odd power keeps its sign, so adding 1 is enough: 0.5
    // gives -0.125 + 1 = 0.875.
    float f = p - 1.0f;
    return f * f * f + 1.0f;
}
float Easing::CubicEaseInOut(float p) {
    if (p < 0.5f) return 4.0f * p * p * p;
    // f runs from -1 to 0 over the second half; at 0.75 it is -0.5 and the result 0.9375.
    float f = 2.0f * p - 2.0f;
    return 0.5f * f * f * f + 1.0f;
}

float Easing::QuarticEaseIn(float p) { return p * p * p * p; }
float Easing::QuarticEaseOut(float p) {
    float f = p - 1.0f;
    // A fourth power of f would lose the sign, so the last factor is 1 - p, which is -f: 0.5 gives
    // 0.9375.
    return f * f * f * (1.0f - p) + 1.0f;
}
float Easing::QuarticEaseInOut(float p) {
    if (p < 0.5f) return 8.0f * p * p * p * p;
    float f = p - 1.0f;
    return -8.0f * f * f * f * f + 1.0f;
}

float Easing::QuinticEaseIn(float p) { return p * p * p * p * p; }
float Easing::QuinticEaseOut(float p) {
    float f = p - 1.0f;
    return f * f * f * f * f + 1.0f;
}
float Easing::QuinticEaseInOut(float p) {
    if (p < 0.5f) return 16.0f * p * p * p * p * p;
    float f = 2.0f * p - 2.0f;
    return 0.5f * f * f * f * f * f + 1.0f;
}

float Easing::SineEaseIn(float p) { return Sin((p - 1.0f) * HALF_PI) + 1.0f; }
float Easing::SineEaseOut(float p) { return Sin(p * HALF_PI); }
// Half a cosine wave already has both bends, so no branch is needed.
float Easing::SineEaseInOut(float p) { return 0.5f * (1.0f - Cos(p * PI)); }

float Easing::CircularEaseIn(float p) { return 1.0f - Sqrt(1.0f - p * p); }
float Easing::CircularEaseOut(float p) { return Sqrt((2.0f - p) * p); }
float Easing::CircularEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * (1.0f - Sqrt(1.0f - 4.0f * p * p));
    // The product under the root equals 1 - (2p - 2)^2, which is 0 at 0.5 and 1 at the end.
    return 0.5f * (Sqrt(-((2.0f * p - 3.0f) * (2.0f * p - 1.0f))) + 1.0f);
}

float Easing::ExponentialEaseIn(float p) {
    // The formula alone would give 2^-10, about 0.001, at p = 0 instead of starting at 0.
    if (p == 0.0f) return p;
    return Exp2(10.0f * (p - 1.0f));
}
float Easing::ExponentialEaseOut(float p) {
    // At 1 the formula stops at about 0.999, so the end is returned directly.
    if (platform::Approximately(p, 1.0f)) return p;
    return 1.0f - Exp2(-10.0f * p);
}
float Easing::ExponentialEaseInOut(float p) {
    if (platform::Approximately(p, 0.0f) || platform::Approximately(p, 1.0f)) return p;
    if (p < 0.5f) return 0.5f * Exp2(20.0f * p - 10.0f);
    return 1.0f - 0.5f * Exp2(-20.0f * p + 10.0f);
}

float Easing::ElasticEaseIn(float p) { return Sin(kElasticFrequency * p) * Exp2(10.0f * (p - 1.0f)); }
// At p = 0 the sine is -1 and cancels the added 1; at p = 1 it is practically 0, leaving 1.
float Easing::ElasticEaseOut(float p) { return Sin(-kElasticFrequency * (p + 1.0f)) * Exp2(-10.0f * p) + 1.0f; }
float Easing::ElasticEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * Sin(kElasticFrequency * (2.0f * p)) * Exp2(10.0f * (2.0f * p - 1.0f));
    // ElasticEaseOut at 2p - 1, halved and raised by 0.5; the 2 inside the bracket holds both
    // offsets.
    return 0.5f * (Sin(-kElasticFrequency * ((2.0f * p - 1.0f) + 1.0f)) * Exp2(-10.0f * (2.0f * p - 1.0f)) + 2.0f);
}

// At 0.5 this is 0.125 - 0.5 = -0.375, the dip below the start.
float Easing::BackEaseIn(float p) { return p * p * p - p * Sin(p * PI); }
float Easing::BackEaseOut(float p) {
    float f = 1.0f - p;
    return 1.0f - (f * f * f - f * Sin(f * PI));
}
float Easing::BackEaseInOut(float p) {
    if (p < 0.5f) {
        float f = 2.0f * p;
        return 0.5f * (f * f * f - f * Sin(f * PI));
    }
    // f falls from 1 to 0 over this half; at 0.75 it is 0.5 and the result 1.1875, above the end
    // value.
    float f = 1.0f - (2.0f * p - 1.0f);
    return 0.5f * (1.0f - (f * f * f - f * Sin(f * PI))) + 0.5f;
}

float Easing::BounceEaseIn(float p) { return 1.0f - BounceEaseOut(1.0f - p); }
float Easing::BounceEaseOut(float p) {
    // Four parabolas that meet at 1: the first climbs from 0 to 1 at p = 4/11, and the others dip
    // to about 0.7, 0.91 and 0.973 before returning to 1. Changing a coefficient or a limit alone
    // opens a jump at a joint.
    if (p < 4.0f / 11.0f) return 121.0f * p * p * 0.0625f;
    if (p < 8.0f / 11.0f) return 9.075f * p * p - 9.9f * p + 3.4f;
    if (p < 0.9f) return 12.066481590270996f * p * p - 19.63545799255371f * p + 8.89806079864502f;
    return 10.8f * p * p - 20.52f * p + 10.72f;
}
float Easing::BounceEaseInOut(float p) {
    // The first half plays the bounce backwards, the second forwards, each at half height.
    if (p < 0.5f) return 0.5f * (1.0f - BounceEaseOut(1.0f - 2.0f * p));
    return 0.5f * BounceEaseOut(2.0f * p - 1.0f) + 0.5f;
}

}  // namespace Kestrix
