#pragma once
// Easing curves: each maps a normalized progress p (0 at the start, 1 at the end) to an eased
// progress. All arithmetic is single precision. No curve clamps its argument or its result, so
// arguments outside 0..1 extrapolate (and the circular curves give NaN where their square root
// has a negative argument).
#include <cstdint>

#include <boost/describe/enum.hpp>

namespace Kestrix {

class Easing {
public:
    enum class EaseType : int32_t {
        Linear = 0,
        QuadraticEaseIn = 1,
        QuadraticEaseOut = 2,
        QuadraticEaseInOut = 3,
        CubicEaseIn = 4,
        CubicEaseOut = 5,
        CubicEaseInOut = 6,
        QuarticEaseIn = 7,
        QuarticEaseOut = 8,
        QuarticEaseInOut = 9,
        QuinticEaseIn = 10,
        QuinticEaseOut = 11,
        QuinticEaseInOut = 12,
        SineEaseIn = 13,
        SineEaseOut = 14,
        SineEaseInOut = 15,
        CircularEaseIn = 16,
        CircularEaseOut = 17,
        CircularEaseInOut = 18,
        ExponentialEaseIn = 19,
        ExponentialEaseOut = 20,
        ExponentialEaseInOut = 21,
        ElasticEaseIn = 22,
        ElasticEaseOut = 23,
        ElasticEaseInOut = 24,
        BackEaseIn = 25,
        BackEaseOut = 26,
        BackEaseInOut = 27,
        BounceEaseIn = 28,
        BounceEaseOut = 29,
        BounceEaseInOut = 30,
    };
    BOOST_DESCRIBE_NESTED_ENUM(EaseType, Linear, QuadraticEaseIn, QuadraticEaseOut, QuadraticEaseInOut, CubicEaseIn,
                               CubicEaseOut, CubicEaseInOut, QuarticEaseIn, QuarticEaseOut, QuarticEaseInOut, QuinticEaseIn,
                               QuinticEaseOut, QuinticEaseInOut, SineEaseIn, SineEaseOut, SineEaseInOut, CircularEaseIn,
                               CircularEaseOut, CircularEaseInOut, ExponentialEaseIn, ExponentialEaseOut,
                               ExponentialEaseInOut, ElasticEaseIn, ElasticEaseOut, ElasticEaseInOut, BackEaseIn,
                               BackEaseOut, BackEaseInOut, BounceEaseIn, BounceEaseOut, BounceEaseInOut)

    Easing() = delete;

    // The curve `easeType` at p. Linear, and any value outside the enumeration, returns p.
    static float Interpolate(float p, EaseType easeType);

    // Advances the caller's normalized time by deltaTime / duration (backwards when reverse),
    // clamps it to 0..1, stores it back into currentTime and returns the curve at the new time.
    // A step that is not a number (a zero duration with a zero deltaTime) leaves the time where
    // it was, and a time that is not a number is taken as 0, so currentTime always ends in 0..1.
    static float Interpolate(float& currentTime, float duration, float deltaTime, bool reverse = false,
                             EaseType easeType = EaseType::Linear);

    static float Linear(float p);

    static float QuadraticEaseIn(float p);
    static float QuadraticEaseOut(float p);
    static float QuadraticEaseInOut(float p);

    static float CubicEaseIn(float p);
    static float CubicEaseOut(float p);
    static float CubicEaseInOut(float p);

    static float QuarticEaseIn(float p);
    static float QuarticEaseOut(float p);
    static float QuarticEaseInOut(float p);

    static float QuinticEaseIn(float p);
    static float QuinticEaseOut(float p);
    static float QuinticEaseInOut(float p);

    static float SineEaseIn(float p);
    static float SineEaseOut(float p);
    static float SineEaseInOut(float p);

    static float CircularEaseIn(float p);
    static float CircularEaseOut(float p);
    static float CircularEaseInOut(float p);

    static float ExponentialEaseIn(float p);
    static float ExponentialEaseOut(float p);
    static float ExponentialEaseInOut(float p);

    static float ElasticEaseIn(float p);
    static float ElasticEaseOut(float p);
    static float ElasticEaseInOut(float p);

    // The Back curves undershoot through their sine term alone; there is no overshoot constant.
    static float BackEaseIn(float p);
    static float BackEaseOut(float p);
    static float BackEaseInOut(float p);

    static float BounceEaseIn(float p);
    static float BounceEaseOut(float p);
    static float BounceEaseInOut(float p);

private:
    static constexpr float PI = 3.1415927410125732f;
    static constexpr float HALF_PI = 1.5707963705062866f;
};

}  // namespace Kestrix
