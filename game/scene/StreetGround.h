#pragma once
// The land under the street race's road: a grid whose height follows the road, so that the road
// lies on the ground wherever the race start has moved its curves and slopes. Near the road the
// ground is the road's own height less a few centimetres (the road stays on top); further out it
// sinks gently. The grid is rebuilt whenever the road's path changes.
//
// Scene: road (the road's path); the object carries a MeshFilter and a MeshRenderer.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/spline/SplinePath.h"

namespace game {

class StreetGround : public engine::Component {
public:
    engine::Ref<engine::SplinePath> road;
    // Metres below the road's centre line at the nearest point of the road.
    float drop = 0.12f;

    // The ground height at a world point (x, z); the road's height when there is no road.
    float HeightAt(float x, float z) const;
    // Rebuilds the grid from the road now.
    void Rebuild();
    void LateUpdate() override;

private:
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Vector3> samples_;
    const engine::SplinePath* builtRoad_ = nullptr;
    unsigned long long builtVersion_ = 0;
};

}  // namespace game
