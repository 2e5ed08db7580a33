/*
 * Maps linear progress to eased progress. Eased deals with both ends itself and hands only values
 * between 0 and 1 to the shapes, which need not be exact or even defined outside that range.
 */
#include "engine/motion/Ease.h"

#include <cmath>
#include <numbers>

namespace vallowyn {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Each shape is written as it eases in; the other two forms are mirrored from that.
using Shape = float (*)(float);

float Sine(float t) {
    return 1 - std::cos(t * Pi / 2);
}

float Quadratic(float t) {
    return t * t;
}

float Cubic(float t) {
    return t * t * t;
}

float Circ(float t) {
    return 1 - std::sqrt(1 - t * t);
}

float Back(float t) {
    constexpr float TenPercentOvershoot = 1.70158f;
    return t * t * ((TenPercentOvershoot + 1) * t - TenPercentOvershoot);
}

float Out(Shape shape, float t) {
    return 1 - shape(1 - t);
}

// Two half-size copies of the shape meet at 0.5: for Quadratic, 0.25 gives 0.125 and 0.75 gives
// 0.875.
float InOut(Shape shape, float t) {
    return t < 0.5f ? shape(2 * t) / 2 : 1 - shape(2 - 2 * t) / 2;
}

// A fall and then three hops under the same gravity, each half as long as the one before.
float Bounce(float t) {
    // The fall lasts 1 and the hops 1, 0.5 and 0.25, together 2.75. At t = 0.8 the time is 2.2,
    // which is 0.2 into the second hop: 1 - 0.2 * 0.3 = 0.94.
    float time = t * 2.75f;
    if (time < 1) return time * time;
    time -= 1;
    float hop = 1;
    for (; time > hop && hop > 0.25f; hop /= 2) time -= hop;
    return 1 - time * (hop - time);
}

// Swings to about 1.35 at t = 0.15. At t = 1 it would still be a little above 1, which Eased cuts
// off.
float Elastic(float t) {
    return 1 - std::exp2(-10 * t) * std::cos(t * Pi * 20 / 3);
}

} // namespace

float Eased(Ease ease, float progress) {
    const float t = progress;
    // Written as a negation so that NaN gives 0 too.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;

    switch (ease) {
    case Ease::Linear: return t;
    case Ease::Step: return 0;
    case Ease::InSine: return Sine(t);
    case Ease::OutSine: return Out(Sine, t);
    case Ease::InOutSine: return InOut(Sine, t);
    case Ease::InQuad: return Quadratic(t);
    case Ease::OutQuad: return Out(Quadratic, t);
    case Ease::InOutQuad: return InOut(Quadratic, t);
    case Ease::InCubic: return Cubic(t);
    case Ease::OutCubic: return Out(Cubic, t);
    case Ease::InOutCubic: return InOut(Cubic, t);
    case Ease::InCirc: return Circ(t);
    case Ease::OutCirc: return Out(Circ, t);
    case Ease::InOutCirc: return InOut(Circ, t);
    case Ease::InBack: return Back(t);
    case Ease::OutBack: return Out(Back, t);
    case Ease::OutBounce: return Bounce(t);
    case Ease::OutElastic: return Elastic(t);
    }
    return t;
}

} // namespace vallowyn
