#include "engine/core/PortableMath.h"

#include <cmath>

namespace engine::Mathf {
namespace {

constexpr double kPi = 3.141592653589793116;
constexpr double kHalfPi = 1.570796326794896558;
constexpr double kTwoOverPi = 0.636619772367581382;
// pi/2 in three parts: the first two have 33 bits, so that k times them is exact for the k
// used here.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi2Tail = 2.02226624879595063154e-21;

// sin and cos on [-pi/4, pi/4]: minimax polynomials good to about a unit in the last place.
double SinKernel(double x) {
    const double z = x * x;
    const double p = -1.66666666666666324348e-01 +
                     z * (8.33333333332248946124e-03 +
                          z * (-1.98412698298579493134e-04 +
                               z * (2.75573137070700676789e-06 +
                                    z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10))));
    return x + x * z * p;
}

double CosKernel(double x) {
    const double z = x * x;
    const double p = 4.16666666666666019037e-02 +
                     z * (-1.38888888888741095749e-03 +
                          z * (2.48015872894767294178e-05 +
                               z * (-2.75573143513906633035e-07 +
                                    z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11))));
    return 1.0 - 0.5 * z + z * z * p;
}

// x = r + quadrant * pi/2 with r in about [-pi/4, pi/4].
double Reduce(double x, int& quadrant) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double q = std::fmod(k, 4.0);  // exact
    quadrant = static_cast<int>(q < 0 ? q + 4.0 : q);
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi2Tail;
}

// atan on [0, inf): halved three times to below tan(pi/32) (atan t = 2 atan(t / (1 +
// sqrt(1 + t^2)))), where eight terms of the series are good to far below a double's last place.
double AtanPositive(double t) {
    const bool inverted = t > 1.0;
    if (inverted) t = 1.0 / t;
    for (int i = 0; i < 3; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double z = t * t;
    double series = 0.0;
    for (int n = 15; n >= 1; n -= 2) series = 1.0 / n - z * series;
    const double a = 8.0 * t * series;
    return inverted ? kHalfPi - a : a;
}

// a * b as hi + lo exactly (Dekker's product: no fused multiply-add is allowed to join them).
void TwoProduct(double a, double b, double& hi, double& lo) {
    constexpr double split = 134217729.0;  // 2^27 + 1
    const double ca = split * a, cb = split * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    hi = a * b;
    lo = ((ah * bh - hi) + ah * bl + al * bh) + al * bl;
}

// (hi, lo) * (bhi, blo) as a double-double.
void Multiply(double& hi, double& lo, double bhi, double blo) {
    double p = 0, e = 0;
    TwoProduct(hi, bhi, p, e);
    e += hi * blo + lo * bhi;
    hi = p + e;
    lo = e - (hi - p);
}

}  // namespace

double Sin(double radians) {
    if (!std::isfinite(radians)) return radians - radians;
    if (radians == 0.0) return radians;  // keeps the sign of zero
    int quadrant = 0;
    const double r = Reduce(radians, quadrant);
    switch (quadrant) {
        case 0:
            return SinKernel(r);
        case 1:
            return CosKernel(r);
        case 2:
            return -SinKernel(r);
        default:
            return -CosKernel(r);
    }
}

double Cos(double radians) {
    if (!std::isfinite(radians)) return radians - radians;
    int quadrant = 0;
    const double r = Reduce(radians, quadrant);
    switch (quadrant) {
        case 0:
            return CosKernel(r);
        case 1:
            return -SinKernel(r);
        case 2:
            return -CosKernel(r);
        default:
            return SinKernel(r);
    }
}

double Tan(double radians) {
    if (!std::isfinite(radians)) return radians - radians;
    int quadrant = 0;
    const double r = Reduce(radians, quadrant);
    const double s = SinKernel(r), c = CosKernel(r);
    return (quadrant & 1) ? -c / s : s / c;
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::fabs(x), ay = std::fabs(y);
    double a = 0.0;
    if (std::isinf(ax) && std::isinf(ay))
        a = kPi / 4.0;
    else if (ax == 0.0 && ay == 0.0)
        a = 0.0;  // NOLINT(bugprone-branch-clone): one case per special input
    else if (std::isinf(ax))
        a = 0.0;
    else if (std::isinf(ay))
        a = kHalfPi;
    else
        a = ay <= ax ? AtanPositive(ay / ax) : kHalfPi - AtanPositive(ax / ay);
    if (std::signbit(x)) a = kPi - a;
    return std::copysign(a, y);
}

double Asin(double v) { return Atan2(v, std::sqrt((1.0 - v) * (1.0 + v))); }

double Acos(double v) { return Atan2(std::sqrt((1.0 - v) * (1.0 + v)), v); }

double Pow(double base, int exponent) {
    // Square and multiply in double-double, rounded once at the end.
    const bool negative = exponent < 0;
    unsigned long long n = negative ? 0ull - static_cast<unsigned long long>(static_cast<long long>(exponent))
                                    : static_cast<unsigned long long>(exponent);
    double hi = 1.0, lo = 0.0, bhi = base, blo = 0.0;
    while (n > 0) {
        if (n & 1) Multiply(hi, lo, bhi, blo);
        n >>= 1;
        if (n > 0) {
            const double h = bhi, l = blo;
            Multiply(bhi, blo, h, l);
        }
    }
    const double result = hi + lo;
    return negative ? 1.0 / result : result;
}

double Exp2(double exponent) {
    if (std::isnan(exponent)) return exponent;
    if (exponent >= 1024.0) return HUGE_VAL;
    if (exponent < -1075.0) return 0.0;
    // 2^x = 2^n 2^f with n whole and f in [0, 1): e^(f ln 2) by its series, which is good to a
    // double's last place well before 25 terms for f ln 2 below 0.7; the 2^n scales exactly
    // (in two steps below 2^-1022, where 2^n alone would round to nothing).
    constexpr double kLn2 = 0.693147180559945286;
    const double n = std::floor(exponent);
    const double r = (exponent - n) * kLn2;
    double term = 1.0, sum = 1.0;
    for (int k = 1; k <= 25; ++k) {
        term *= r / k;
        sum += term;
    }
    const int whole = static_cast<int>(n);
    if (whole < -1000) return sum * Pow(2.0, -1000) * Pow(2.0, whole + 1000);
    return sum * Pow(2.0, whole);
}

}  // namespace engine::Mathf
