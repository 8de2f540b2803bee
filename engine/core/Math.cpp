/*
 * Implements rotations and the easing of numbers, angles and points. Euler and EulerAngles are a
 * pair: the matrix entries read by one follow from the multiplication order of the other, so they
 * must change together.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"

namespace engine {

// The rotations go through the portable trigonometry (not glm's, which is the C library's), so
// that the browser build turns things exactly as the native one does.
Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
    return RadiansAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion Quat::RadiansAxis(float radians, const Vector3& unitAxis) {
    const float half = radians * 0.5f;
    return Quaternion(Mathf::Cos(half), unitAxis * Mathf::Sin(half));
}

Quaternion Quat::Euler(const Vector3& d) {
    // The rightmost factor acts first, which gives Z, then X, then Y.
    return AngleAxis(d.y, Vec3::up) * AngleAxis(d.x, Vec3::right) * AngleAxis(d.z, Vec3::forward);
}

Vector3 Quat::EulerAngles(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
    // In the Y*X*Z product this entry is -sin(x). Rounding can push it just past 1, where Asin
    // would give NaN, hence the clamp.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = Mathf::Asin(sx);
    float y = 0, z = 0;
    if (std::abs(sx) < 0.99999f) {
        y = Mathf::Atan2(m[2][0], m[2][2]);
        z = Mathf::Atan2(m[0][1], m[1][1]);
    } else {
        // With x at about 90 or -90 degrees, Y and Z turn about the same line and only their
        // combination is known. Z stays 0 and Y takes the whole turn.
        y = Mathf::Atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float rad) {
        float deg = rad * Mathf::Rad2Deg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle plus 360 can round to 360 itself, outside the promised range, so
        // values this close become 0.
        return deg >= 359.9999f ? 0.0f : deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return identity;
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so the world's Z axis stands in for
    // up. Looking straight up gives a right vector of (-1, 0, 0).
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3::forward, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from taking
    // Acos out of its range. The dot product is the cosine of half the angle, so the result is
    // doubled.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * Mathf::Acos(d) * Mathf::Rad2Deg;
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quat::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // glm's slerp step for step, with the portable acos and sin.
    Quaternion z = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        z = -b;
        cosTheta = -cosTheta;
    }
    // Nearly the same rotation: glm's straight blend, which needs no trigonometry.
    if (cosTheta > 1.0f - glm::epsilon<float>()) return glm::slerp(a, b, t);
    const float angle = Mathf::Acos(cosTheta);
    return (Mathf::Sin((1.0f - t) * angle) * a + Mathf::Sin(t * angle) * z) / Mathf::Sin(angle);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Negated test, so a NaN anywhere lands on the target rather than spreading.
    if (!(std::abs(target - current) > maxDelta)) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the difference is -340, which becomes 20. Exactly -180 becomes 180.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x, the decay of a critically damped spring over this step.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by pulling the target nearer: with smoothTime 0.5 and maxSpeed 10, a gap of 20
    // is cut to 5.
    change = Clamp(change, -maxChange, maxChange);
    const float adjustedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = adjustedTarget + (change + temp) * exp;
    // True when the step reached or passed the target; it then stops there, with velocity 0,
    // instead of swinging back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // The zero test matters for a negative maxDelta, where the first test fails and the division
    // would be by zero.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

}  // namespace engine
