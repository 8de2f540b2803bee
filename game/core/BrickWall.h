#pragma once
// A brick wall across the track. The car breaking through blows the bricks apart; the part it
// loses is the car's side.
//
// Scene (wall prefab): positioner, explosionForce, explosionRadius; the bricks are rigid
// bodies with gravity off until the wall is hit.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplinePositioner.h"

namespace game {

class BrickWall : public engine::Component {
public:
    engine::Ref<engine::SplinePositioner> positioner;
    // Newtons at the centre, over one fixed step; metres.
    float explosionForce = 0.0f;
    float explosionRadius = 0.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
