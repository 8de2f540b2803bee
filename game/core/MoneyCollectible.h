#pragma once
// A coin on the track. Coins live in the pool, are placed by each level's layout and are
// taken back at the runner end; the money itself is granted by the car's side.
//
// Scene (coin prefab): positioner, moneyObject, idleParticle, collectParticle, moneyCollider.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplinePositioner.h"

namespace game {

class MoneyCollectible : public engine::Component {
public:
    engine::Ref<engine::SplinePositioner> positioner;
    engine::Ref<engine::GameObject> moneyObject;
    // Optional: nothing reads it yet.
    engine::Ref<engine::ParticleSystem> idleParticle;
    engine::Ref<engine::ParticleSystem> collectParticle;
    engine::Ref<engine::Collider> moneyCollider;

    // Ready to be picked up: collider on, coin shown.
    void InitializeMoney();
    void OnTriggerEnter(engine::Collider& other) override;
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
