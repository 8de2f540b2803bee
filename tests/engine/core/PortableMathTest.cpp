/*
 * Checks the portable math functions against reference values. The float versions are swept over a
 * range and compared with the long double C functions rounded to float. The double versions are
 * checked at special points: signed zeros, quadrants, infinities, NaN and subnormal results. Whole
 * powers are checked against exact products, since repeated rounding would show up in the last
 * digit.
 */
#include "engine/core/PortableMath.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The float results are the exact values rounded to float (long double as the exact value):
// what the portable functions promise on every build, where the C libraries differ.
TEST(PortableMathTest, FloatResultsAreTheCorrectlyRoundedValues) {
    struct Case {
        const char* name;
        std::function<float(float)> mine;
        std::function<long double(long double)> exact;
        float from, to;
    };
    // The two-argument functions are swept with one argument fixed. The exact side also uses the
    // float literals 0.7f and -0.3f, so both sides start from the same value.
    const Case cases[] = {
        {"Sin", [](float x) { return Mathf::Sin(x); }, [](long double x) { return sinl(x); }, -40.0f, 40.0f},
        {"Cos", [](float x) { return Mathf::Cos(x); }, [](long double x) { return cosl(x); }, -40.0f, 40.0f},
        {"Tan", [](float x) { return Mathf::Tan(x); }, [](long double x) { return tanl(x); }, -1.5f, 1.5f},
        {"Asin", [](float x) { return Mathf::Asin(x); }, [](long double x) { return asinl(x); }, -1.0f, 1.0f},
        {"Acos", [](float x) { return Mathf::Acos(x); }, [](long double x) { return acosl(x); }, -1.0f, 1.0f},
        {"Atan2(x, 0.7)", [](float x) { return Mathf::Atan2(x, 0.7f); },
         [](long double x) { return atan2l(x, 0.7f); }, -30.0f, 30.0f},
        {"Atan2(-0.3, x)", [](float x) { return Mathf::Atan2(-0.3f, x); },
         [](long double x) { return atan2l(-0.3f, x); }, -30.0f, 30.0f},
        {"Exp2", [](float x) { return Mathf::Exp2(x); }, [](long double x) { return exp2l(x); }, -24.0f,
         24.0f},
    };
    constexpr int kSteps = 40000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int wrong = 0;
        // Stops a function after three wrong values, so a broken one does not print thousands of
        // failures; the next function is still tested.
        for (int i = 0; i <= kSteps && wrong < 3; ++i) {
            // Both ends are hit: for Sin, i = 0 gives -40, i = 20000 gives 0 and i = 40000 gives
            // 40. Asin and Acos never get an argument outside -1 to 1.
            const float x = c.from + (c.to - c.from) * static_cast<float>(i) / kSteps;
            const float want = static_cast<float>(c.exact(x));
            // This comparison takes 0 and -0 as equal; the next test looks at the sign of zero.
            if (c.mine(x) == want) continue;
            ++wrong;
            ADD_FAILURE() << "at " << x << ": " << c.mine(x) << ", exact " << want;
        }
    }
}

TEST(PortableMathTest, SignsQuadrantsAndNaN) {
    constexpr double kPi = 3.141592653589793116;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double got, want;
    };
    // The sign of a zero picks the side of the cut: Atan2(0, -1) is pi and Atan2(-0, -1) is -pi.
    // Sin(-0) goes through copysign, because the comparison below would not tell -0 from 0. kPi is
    // only the double nearest to pi, so its sine is compared with std::sin and not with zero.
    const Case cases[] = {
        {"Atan2(0, -1)", Mathf::Atan2(0.0, -1.0), kPi},
        {"Atan2(-0, -1)", Mathf::Atan2(-0.0, -1.0), -kPi},
        {"Atan2(1, 0)", Mathf::Atan2(1.0, 0.0), kPi / 2},
        {"Atan2(-1, -0)", Mathf::Atan2(-1.0, -0.0), -kPi / 2},
        {"Atan2(0, 0)", Mathf::Atan2(0.0, 0.0), 0.0},
        {"Atan2(-1, -1)", Mathf::Atan2(-1.0, -1.0), -3 * kPi / 4},
        {"Atan2(inf, -inf)", Mathf::Atan2(kInf, -kInf), 3 * kPi / 4},
        {"Atan2(2, inf)", Mathf::Atan2(2.0, kInf), 0.0},
        {"Sin(pi)", Mathf::Sin(kPi), std::sin(kPi)},
        {"Cos(-pi/2)", Mathf::Cos(-kPi / 2), std::cos(-kPi / 2)},
        {"Sin(-0)", std::copysign(1.0, Mathf::Sin(-0.0)), -1.0},
        {"Asin(1)", Mathf::Asin(1.0), kPi / 2},
        {"Acos(-1)", Mathf::Acos(-1.0), kPi},
        {"Exp2(10)", Mathf::Exp2(10.0), 1024.0},
        {"Exp2(-3)", Mathf::Exp2(-3.0), 0.125},
        {"Exp2(-1074)", Mathf::Exp2(-1074.0), 0x1p-1074},
        {"Exp2(-2000)", Mathf::Exp2(-2000.0), 0.0},
        {"Exp2(1024)", Mathf::Exp2(1024.0), kInf},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.what;
    // An infinite angle and an arcsine argument of 2 have no result, so they must give NaN just as
    // a NaN input does.
    for (double nan : {Mathf::Sin(kNaN), Mathf::Cos(kInf), Mathf::Tan(-kInf), Mathf::Atan2(kNaN, 1.0),
                       Mathf::Asin(2.0), Mathf::Exp2(kNaN)})
        EXPECT_TRUE(std::isnan(nan));
}

// Whole powers round once: costs that grow by a multiplier land on whole numbers exactly where
// the exact product is one (a floor of 224.99999999999997 would lose a unit).
TEST(PortableMathTest, WholePowersRoundOnce) {
    struct Case {
        double base;
        int exponent;
        double want;
    };
    const Case cases[] = {
        {1.5, 2, 2.25},   {1.5, 6, 11.390625}, {1.25, 9, 7.450580596923828125}, {2.0, -3, 0.125},
        {-3.0, 3, -27.0}, {7.0, 0, 1.0},       {1.1, 40, 45.259255568175},      {0.5, 1074, 0x1p-1074}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << "^" << c.exponent);
        // Whole results, negative exponents and powers of 0.5 must match to the last bit. The rest
        // get a tolerance, which 1.1^40 needs because its expected value is written with few
        // digits.
        if (c.want == std::floor(c.want) || c.exponent < 0 || c.base == 0.5)
            EXPECT_EQ(Mathf::Pow(c.base, c.exponent), c.want);
        else
            EXPECT_NEAR(Mathf::Pow(c.base, c.exponent), c.want, 1e-9);
    }
    for (int n = 1; n <= 60; ++n) {
        // The cast widens the double nearest to 1.15, the same base Pow receives; the literal
        // 1.15L would be a different number.
        const long double exact = powl(static_cast<long double>(1.15), n);
        EXPECT_EQ(Mathf::Pow(1.15, n), static_cast<double>(exact)) << "1.15^" << n;
    }
}

}  // namespace
}  // namespace engine
