#pragma once
// Trigonometry and powers that give the same bits on every build: the C libraries of the
// native and the browser builds round sin, cos, tan, asin, acos, atan2 and pow differently in
// the last bit for a few inputs in a hundred, and a replay recorded in one must play back in
// the other. Computed in double with the basic operations and sqrt only (which IEEE rounds
// alike everywhere), so the float results are correctly rounded for all but a rare input.
// Meant for angles within a few thousand turns; NaN in, NaN out.
namespace engine::Mathf {

double Sin(double radians);
double Cos(double radians);
double Tan(double radians);
double Atan2(double y, double x);
double Asin(double v);  // v in [-1, 1]
double Acos(double v);  // v in [-1, 1]
// base to a whole power, rounded once (to within a unit in the last place).
double Pow(double base, int exponent);
// 2 to any power; 0 below 2^-1074, infinity from 2^1024 on.
double Exp2(double exponent);

inline float Sin(float radians) { return static_cast<float>(Sin(static_cast<double>(radians))); }
inline float Cos(float radians) { return static_cast<float>(Cos(static_cast<double>(radians))); }
inline float Tan(float radians) { return static_cast<float>(Tan(static_cast<double>(radians))); }
inline float Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Asin(float v) { return static_cast<float>(Asin(static_cast<double>(v))); }
inline float Acos(float v) { return static_cast<float>(Acos(static_cast<double>(v))); }
inline float Exp2(float exponent) { return static_cast<float>(Exp2(static_cast<double>(exponent))); }

}  // namespace engine::Mathf
