/*
 * Feeds NaN, infinities and one ordinary value to the clamping, interpolation and stepping
 * helpers. Results are computed while the table is built, then compared in a single loop.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A NaN or infinity from outside must stop at the first clamp or step, never spread.
TEST(MathTest, ClampAndStepsStopNaNAndInfinity) {
    struct Case {
        const char* what;
        float got, want;
    };
    // A NaN clamps to the lower bound, so Lerp with a NaN t returns its start, 3. MoveTowards
    // passes a NaN target through, but takes an ordinary step towards infinity: 1 + 0.5 = 1.5.
    const Case cases[] = {
        {"Clamp NaN", Mathf::Clamp(kNaN, -2, 2), -2},
        {"Clamp inf", Mathf::Clamp(kInf, -2, 2), 2},
        {"Clamp -inf", Mathf::Clamp(-kInf, -2, 2), -2},
        {"Clamp inside", Mathf::Clamp(1.5f, -2, 2), 1.5f},
        {"Clamp01 NaN", Mathf::Clamp01(kNaN), 0},
        {"Lerp NaN t", Mathf::Lerp(3, 5, kNaN), 3},
        {"InverseLerp NaN", Mathf::InverseLerp(0, 1, kNaN), 0},
        {"MoveTowards NaN target", Mathf::MoveTowards(1, kNaN, 0.5f), kNaN},
        {"MoveTowards to inf", Mathf::MoveTowards(1, kInf, 0.5f), 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // NaN is unequal to itself, so EXPECT_EQ could not pass for that row.
        if (std::isnan(c.want))
            EXPECT_TRUE(std::isnan(c.got)) << c.got;
        else
            EXPECT_EQ(c.got, c.want);
    }
}

}  // namespace
}  // namespace engine
