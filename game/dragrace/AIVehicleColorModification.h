#pragma once
// The body colours an opponent car may take.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace game {

class AIVehicleColorModification : public engine::Component {
public:
    std::vector<engine::Color> VehicleColors;

    // One of VehicleColors, uniformly; white with one console line when the list is empty.
    engine::Color GetRandomColor() const;
};

}  // namespace game
