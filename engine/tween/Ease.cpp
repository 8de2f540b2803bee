/*
 * Turns a progress t into an eased fraction for a given Ease, and maps eases to and from their
 * names. Evaluate answers the two ends itself and sends what lies between through a switch; the
 * power and bounce curves share small helpers, while the others are written out in place. Name and
 * Parse both read kNames by position, so that table has to follow the order of the enum.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>

#include "engine/core/PortableMath.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Makes InBack dip to about -0.1 near t = 0.42 and OutBack rise to about 1.1 near t = 0.58.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Amplitude 1 with a period of 0.3 (0.45 for InOut), as 2 pi / 3 and 2 pi / 4.5 radians per unit.
constexpr float kElasticFrequency = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutFrequency = 2.0f * kPi / 4.5f;

// Four parabolas of the same steepness that meet at 1. The first rises from 0 to 1 at t = 1/2.75;
// the later ones dip to 0.75, 0.9375 and 0.984375, each t shifted to the middle of its dip. At t =
// 2/2.75 the second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1, where the third starts.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Powers go through PortableMath, whose bits are the same in every build: a replay recorded in
// the browser plays back natively.
float Pow(float base, int power) { return static_cast<float>(Mathf::Pow(static_cast<double>(base), power)); }
float Exp2(float exponent) { return Mathf::Exp2(exponent); }

// In, out and in-out of t^power.
float InPower(float t, int power) { return Pow(t, power); }
float OutPower(float t, int power) { return 1.0f - Pow(1.0f - t, power); }
// Each half is the in or out curve at half size, and both meet at 0.5. For power 2, t = 0.25 gives
// 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPower(float t, int power) {
    return t < 0.5f ? Pow(2.0f, power - 1) * Pow(t, power) : 1.0f - Pow(-2.0f * t + 2.0f, power) / 2.0f;
}

constexpr std::string_view kNames[] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
// Compares counts, not order, and holds the table complete only while InOutBounce is the last
// enumerator.
static_assert(std::size(kNames) == static_cast<size_t>(Ease::InOutBounce) + 1, "one name per ease");

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // Some formulas miss the ends slightly: InExpo would give 2^-10, about 0.001, at t = 0. The
    // clamp also keeps the square roots of the Circ curves from going negative.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - Mathf::Cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return Mathf::Sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(Mathf::Cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return Exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - Exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? Exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - Exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            // InBack mirrored as 1 - InBack(1 - t), with u running from -1 to 0.
            const float u = t - 1.0f;
            return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOutOvershoot;
            const float u = 2.0f * t;
            return t < 0.5f ? (u * u * ((c + 1.0f) * u - c)) / 2.0f
                            : ((u - 2.0f) * (u - 2.0f) * ((c + 1.0f) * (u - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            // The phase of 10.75 puts the sine at -1 when t = 1, since -0.75 * 2 pi / 3 = -pi / 2,
            // so the curve arrives at 1 without a jump.
            return -Exp2(10.0f * t - 10.0f) * Mathf::Sin((10.0f * t - 10.75f) * kElasticFrequency);
        case Ease::OutElastic:
            return Exp2(-10.0f * t) * Mathf::Sin((10.0f * t - 0.75f) * kElasticFrequency) + 1.0f;
        case Ease::InOutElastic: {
            // At t = 0.5 the angle is -1.125 * 2 pi / 4.5 = -pi / 2, so s is -1 and both halves
            // give 0.5.
            const float s = Mathf::Sin((20.0f * t - 11.125f) * kElasticInOutFrequency);
            return t < 0.5f ? -(Exp2(20.0f * t - 10.0f) * s) / 2.0f
                            : (Exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which then eases linearly; Name answers
    // "Linear" for it too.
    return t;
}

std::string_view Easing::Name(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : std::string_view("Linear");
}

// The match is exact, case included, and out keeps its old value when no name fits.
bool Easing::Parse(std::string_view name, Ease& out) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

}  // namespace engine
