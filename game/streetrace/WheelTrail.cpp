/*
 * Keeps a trail on its wheel point while following, and leaves it lying for a delayed switch-off
 * once let go.
 */
#include "game/streetrace/WheelTrail.h"

#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

namespace game {

void WheelTrail::OnEnable() { StartFollowing(); }

void WheelTrail::StartFollowing() {
    CancelInvoke("DeactivateObj");
    // Old points are cleared only on a fresh start, so repeated calls keep the mark being drawn.
    if (!follow)
        if (auto* trail = GetComponent<engine::TrailRenderer>()) trail->Clear();
    follow = true;
}

void WheelTrail::Update() {
    if (follow && TrailPosition) transform().SetPosition(TrailPosition->transform().position());
}

void WheelTrail::DeactivateTrailObj() {
    follow = false;
    Invoke("DeactivateObj", 2.0f, [this] { gameObject().SetActive(false); });
}

}  // namespace game
