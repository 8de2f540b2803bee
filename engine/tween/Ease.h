#pragma once
// Easing curves by their common names. Each maps progress t in [0, 1] to a fraction of the
// change: 0 at t = 0 and 1 at t = 1; Back and Elastic overshoot in between.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

struct Easing {
    // t is clamped to [0, 1].
    static float Evaluate(Ease ease, float t);
    static std::string_view Name(Ease ease);
    // The ease spelled exactly as its enumerator ("OutBack"); false for any other text.
    static bool Parse(std::string_view name, Ease& out);
};

}  // namespace engine
