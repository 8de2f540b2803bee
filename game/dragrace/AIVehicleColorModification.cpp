/*
 * Draws a random body colour from the list set on the component, with white as the fallback, so a
 * caller gets a colour to apply either way.
 */
#include "game/dragrace/AIVehicleColorModification.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

engine::Color AIVehicleColorModification::GetRandomColor() const {
    if (VehicleColors.empty()) {
        engine::Debug::Log("No vehicle colours on " + gameObject().name);
        return engine::Color::white;
    }
    return VehicleColors[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(VehicleColors.size())))];
}

}  // namespace game
