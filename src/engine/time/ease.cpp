/*
 * Maps a progress t to an eased value by the chosen curve, with the ends pinned to 0 and 1.
 */
#include "engine/time/ease.hpp"

#include "engine/base/math.hpp"

namespace Engine {
namespace {

float Power(float base, int exponent) {
    float result = 1;
    while (exponent-- > 0) result *= base;
    return result;
}

// Four parabolas: the fall, and three bounces that each reach a quarter as high.
float Bounce(float t) {
    // Stretches t so that the pieces meet at 1, 2 and 2.5, each time at height 1. For t = 0.5, x
    // is 1.375 and the result 0.015625 + 0.75 = 0.765625.
    const float x = t * 2.75f;
    if (x < 1) return x * x;
    if (x < 2) return Power(x - 1.5f, 2) + 0.75f;
    if (x < 2.5f) return Power(x - 2.25f, 2) + 0.9375f;
    return Power(x - 2.625f, 2) + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negation so that NaN gives 0 as well.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    constexpr float kOvershoot = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - Power(1 - t, 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * Power(1 - t, 2);
        case Ease::OutCubic:
            return 1 - Power(1 - t, 3);
        case Ease::OutQuart:
            return 1 - Power(1 - t, 4);
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::OutBack:
            // Passes 1 before settling: t = 0.5 gives about 1.088.
            return 1 + (kOvershoot + 1) * Power(t - 1, 3) + kOvershoot * Power(t - 1, 2);
        case Ease::OutElastic:
            // At t = 1 this would give about 1.0005, which the early return avoids.
            return 1 + std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * 2 * kPi / 3);
        case Ease::InBounce:
            return 1 - Bounce(1 - t);
        case Ease::OutBounce:
            return Bounce(t);
    }
    return t;
}

}  // namespace Engine
