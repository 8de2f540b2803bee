#pragma once
// One skid mark of a car's trail pool: while following it sits on its wheel point; let go, it
// stays on the road for 2 s and then switches its object off, back to the pool.
//
// Scene: TrailPosition (the wheel point); the object carries the trail effect itself.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class WheelTrail : public engine::Component {
public:
    engine::Ref<engine::GameObject> TrailPosition;

    // Starts following again; a switch-off still pending from an earlier let-go is cancelled,
    // so a trail taken again within its 2 s stays on.
    void StartFollowing();
    // Stops where it is and switches the object off 2 s later ("DeactivateObj").
    void DeactivateTrailObj();
    bool following() const { return follow; }

    void OnEnable() override;
    void Update() override;

private:
    bool follow = false;
};

}  // namespace game
