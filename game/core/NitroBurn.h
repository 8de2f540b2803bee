#pragma once
// The burn timer every car's nitro shares: seconds counted while it burns.

namespace game {

// Adds dt to counter while burning; in the frame counter reaches burnTime the burn ends (burning
// false, counter 0) and this returns true.
inline bool TickNitroBurn(bool& burning, float& counter, float burnTime, float dt) {
    if (!burning) return false;
    counter += dt;
    if (counter < burnTime) return false;
    burning = false;
    counter = 0.0f;
    return true;
}

}  // namespace game
