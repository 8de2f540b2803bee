#pragma once
// Gives an opponent car another face each time it is set up: another tyre mesh or
// straightened right-side wheels, optional engine, exhaust and spoiler models, a body colour.
// Models are only ever switched on, so a car set up twice in a level keeps both draws. An
// empty candidate list is skipped with one console line.
//
// Scene (opponent car prefab): all fields optional.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class AIVehicleColorModification;

class AIVehicleModifier : public engine::Component {
public:
    engine::Ref<AIVehicleColorModification> colorModification;
    std::vector<std::shared_ptr<engine::Mesh>> Tyres;
    std::vector<engine::Ref<engine::MeshFilter>> tyreMeshFilters;
    std::vector<engine::Ref<engine::GameObject>> Engines;
    std::vector<engine::Ref<engine::GameObject>> Exhausts;
    std::vector<engine::Ref<engine::GameObject>> Spoilers;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void ModifyVehicle();
};

}  // namespace game
