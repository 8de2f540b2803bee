/*
 * Checks the easing curves against a table of one known value each, and the conversion between
 * curves and their names. Each row goes through the same steps: exact ends, the known point,
 * closeness to the ends just inside them, then the name parsed and printed again. A new curve
 * needs a row here, or the count check fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

TEST(EaseTest, EveryCurveEndsAtZeroAndOneAndPassesItsKnownPoint) {
    struct Case {
        Ease ease;
        const char* name;
        float t;
        float want;
    };
    // Known points of the common curves (Back overshoot 1.70158; Elastic amplitude 1,
    // period 0.3, 0.45 for InOut). InOut curves are checked at 0.25, where they differ.
    const Case cases[] = {
        {Ease::Linear, "Linear", 0.5f, 0.5f},
        {Ease::InSine, "InSine", 0.5f, 0.2928932f},
        {Ease::OutSine, "OutSine", 0.5f, 0.7071068f},
        {Ease::InOutSine, "InOutSine", 0.25f, 0.1464466f},
        {Ease::InQuad, "InQuad", 0.5f, 0.25f},
        {Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
        {Ease::InOutQuad, "InOutQuad", 0.25f, 0.125f},
        {Ease::InCubic, "InCubic", 0.5f, 0.125f},
        {Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
        {Ease::InOutCubic, "InOutCubic", 0.25f, 0.0625f},
        {Ease::InQuart, "InQuart", 0.5f, 0.0625f},
        {Ease::OutQuart, "OutQuart", 0.5f, 0.9375f},
        {Ease::InOutQuart, "InOutQuart", 0.25f, 0.03125f},
        {Ease::InQuint, "InQuint", 0.5f, 0.03125f},
        {Ease::OutQuint, "OutQuint", 0.5f, 0.96875f},
        {Ease::InOutQuint, "InOutQuint", 0.25f, 0.015625f},
        {Ease::InExpo, "InExpo", 0.5f, 0.03125f},
        {Ease::OutExpo, "OutExpo", 0.5f, 0.96875f},
        {Ease::InOutExpo, "InOutExpo", 0.25f, 0.015625f},
        {Ease::InCirc, "InCirc", 0.5f, 0.1339746f},
        {Ease::OutCirc, "OutCirc", 0.5f, 0.8660254f},
        {Ease::InOutCirc, "InOutCirc", 0.25f, 0.0669873f},
        {Ease::InBack, "InBack", 0.5f, -0.0876975f},
        {Ease::OutBack, "OutBack", 0.5f, 1.0876975f},
        {Ease::InOutBack, "InOutBack", 0.25f, -0.0996818f},
        {Ease::InElastic, "InElastic", 0.5f, -0.015625f},
        {Ease::OutElastic, "OutElastic", 0.5f, 1.015625f},
        {Ease::InOutElastic, "InOutElastic", 0.25f, 0.0119694f},
        {Ease::InBounce, "InBounce", 0.5f, 0.234375f},
        {Ease::OutBounce, "OutBounce", 0.5f, 0.765625f},
        {Ease::InOutBounce, "InOutBounce", 0.25f, 0.1171875f},
    };
    // The enum counts from zero, so this holds only while InOutBounce is its last entry; one added
    // after it needs this line changed too.
    EXPECT_EQ(std::size(cases), static_cast<size_t>(Ease::InOutBounce) + 1) << "a row for every ease";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
        // From Quad to Quint, InOut at 0.25 is half of In at 0.5: InOutCubic gives 0.125 / 2 =
        // 0.0625. At 0.5 those InOut curves would all give 0.5 and could not be told apart.
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.want, 2e-6f);
        // Just inside both ends the curve is near its end values: no jump at the clamp.
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1e-6f), 0.0f, 2e-3f);
        // The tolerance leaves room for steep ends: InCirc here is still about sqrt(2e-6) = 0.0014
        // short of 1.
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
        Ease parsed = Ease::Linear;
        // Parse reports success by its return value and hands the curve back through its second
        // argument.
        EXPECT_TRUE(Easing::Parse(c.name, parsed));
        EXPECT_EQ(parsed, c.ease);
        EXPECT_EQ(Easing::Name(c.ease), c.name);
    }
}

TEST(EaseTest, UnknownNamesAreRejected) {
    // Starting from a value other than the first entry shows that a failed Parse leaves the output
    // alone. Names are case sensitive: "OutBack" is known, "outback" is not.
    Ease e = Ease::OutQuad;
    EXPECT_FALSE(Easing::Parse("outback", e));
    EXPECT_FALSE(Easing::Parse("", e));
    EXPECT_EQ(e, Ease::OutQuad);
}

}  // namespace
