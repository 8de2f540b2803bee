#pragma once
// Whether a box can show in a view: the renderer skips meshes whose bounds lie wholly outside
// the view, or wholly where the fog hides them, so that a city along the whole track costs only
// the part a player can see.
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine::ClipBounds {

// True when every corner of the box [min, max], taken through toClip (the view-projection times
// the object's matrix), lies beyond one and the same side of the view volume. Conservative: a
// box that merely straddles the corner of two sides still counts as seen.
bool Outside(const Matrix4x4& toClip, const Vector3& min, const Vector3& max);

// The fog and the sky of a view that draws on its own sky (the first camera's).
struct FogView {
    Vector3 eye{0, 0, 0};
    // Metres from the eye on which the fog is whole; 0 or less: no fog.
    float whole = 0.0f;
    // The fog's colour, which is the sky's at its horizon, and the sky's overhead and underfoot.
    Color horizon = Color::white, top = Color::white, bottom = Color::white;
    // The sine of the height above (below) the horizon over which the sky blends from its
    // horizon's colour to its top's (bottom's), along a smoothstep.
    float rise = 1.0f, fall = 1.0f;
};

// True when the box [min, max] (through model) lies wholly where the fog is whole, in front of sky
// that differs from the fog's colour by less than half a step of an 8-bit channel: drawn or not,
// its pixels read the same, since behind it is that sky or something farther, in the fog's colour
// too. So a far block below the horizon, or just above it where the sky has hardly begun to
// change, is lost in the fog; a tall one against the darker sky overhead still shows.
bool LostInFog(const FogView& view, const Matrix4x4& model, const Vector3& min, const Vector3& max);

}  // namespace engine::ClipBounds
