#pragma once
// Whether a box can show in a view: the renderer skips meshes whose bounds lie wholly outside
// the view, so that a city along the whole track costs only the part the camera sees.
#include "engine/core/Math.h"

namespace engine::ClipBounds {

// True when every corner of the box [min, max], taken through toClip (the view-projection times
// the object's matrix), lies beyond one and the same side of the view volume. Conservative: a
// box that merely straddles the corner of two sides still counts as seen.
bool Outside(const Matrix4x4& toClip, const Vector3& min, const Vector3& max);

}  // namespace engine::ClipBounds
