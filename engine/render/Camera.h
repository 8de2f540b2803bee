#pragma once
// A perspective camera at its object's position, looking along its forward (+Z), up +Y.
// The screen is Screen::width x Screen::height pixels; viewport coordinates run 0 to 1 from the
// bottom left; z of a viewport or screen point is the distance in front of the camera along its
// forward, negative behind it. Scale on the camera's object is ignored.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera final : public Component {
public:
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Cameras draw in increasing depth; the later over the earlier.
    float depth = 0.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The first active, enabled camera tagged "MainCamera" in the current scene; none without one.
    static Camera* main();

    // Width over height of the screen.
    float aspect() const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    // For a backend: world to view with the view looking down -Z (the usual GL convention),
    // and the matching GL projection.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
