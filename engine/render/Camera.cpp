/*
 * Maps points between world, viewport and screen space and builds the matrices a backend draws
 * with, all from the object's position and rotation, the vertical field of view and the current
 * screen size. The screen conversions only scale the viewport ones by the pixel size. While
 * enabled, a camera is registered with its scene's render system, and main() searches that list.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::main() {
    RenderSystem* system = Scene::Current().FindSystem<RenderSystem>();
    if (!system) return nullptr;
    for (Camera* c : system->Cameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::aspect() const {
    // A screen without height counts as square, which avoids dividing by zero.
    return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    // The inverse rotation brings the offset into camera axes. With a 90 degree field of view
    // (tanHalf 1), aspect 2 and an unrotated camera at the origin, (2, 1, 2) gives x = 0.5 + 0.5 *
    // 2 / 4 = 0.75 and y = 0.5 + 0.5 * 1 / 2 = 0.75. Behind the camera the negative z mirrors x
    // and y, so callers must check z before using them.
    const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point in the camera's own plane projects to infinity, as with any perspective divide.
    const float z = local.z != 0.0f ? local.z : 1e-7f;
    // The returned z is the true distance, not the substitute used for dividing.
    return {0.5f + 0.5f * local.x / (z * tanHalf * aspect()), 0.5f + 0.5f * local.y / (z * tanHalf), local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width), v.y * static_cast<float>(Screen::height), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Undoes WorldToViewportPoint: with the same camera, (0.75, 0.75, 2) gives back (2, 1, 2). At
    // z = 0 every point collapses onto the camera's position.
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * viewport.z * tanHalf * aspect(),
                        (viewport.y - 0.5f) * 2.0f * viewport.z * tanHalf, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float w = Screen::width > 0 ? static_cast<float>(Screen::width) : 1.0f;
    const float h = Screen::height > 0 ? static_cast<float>(Screen::height) : 1.0f;
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Matrix4x4 cameraToWorld =
        glm::translate(Matrix4x4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The camera looks along +Z but GL views look along -Z, so z is negated after the move into
    // camera space: a point 5 ahead ends at z = -5.
    return glm::scale(Matrix4x4(1.0f), Vector3{1, 1, -1}) * glm::inverse(cameraToWorld);
}

Matrix4x4 Camera::projectionMatrix() const {
    return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

void Camera::OnEnable() { scene().System<RenderSystem>().Register(*this); }

void Camera::OnDisable() {
    // Looked up without assuming it exists, so disabling also works in a scene that has no render
    // system.
    if (RenderSystem* r = scene().FindSystem<RenderSystem>()) r->Unregister(*this);
}

}  // namespace engine
