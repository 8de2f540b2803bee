#pragma once
// A nitro bottle on the track; the car counts the bottles it picks up.
//
// Scene (nitro prefab): nosObject, idleParticle, collectParticle, nosCollider, positioner.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplinePositioner.h"

namespace game {

class Nitro : public engine::Component {
public:
    engine::Ref<engine::GameObject> nosObject;
    // Optional: nothing reads it yet.
    engine::Ref<engine::ParticleSystem> idleParticle;
    engine::Ref<engine::ParticleSystem> collectParticle;
    engine::Ref<engine::Collider> nosCollider;
    engine::Ref<engine::SplinePositioner> positioner;

    void OnTriggerEnter(engine::Collider& other) override;
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
