#pragma once
// The finish line's trigger: when the player's car crosses it the camera leaves the car and
// settles above the line. The first contact of any kind marks the winner as set; no winner is
// reported. Each car stops itself on the "Finish" tag.
//
// Scene: raceManager, virtualCamera (the race camera).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/VirtualCamera.h"

namespace game {

class RaceManager;

class FinishManager : public engine::Component {
public:
    engine::Ref<RaceManager> raceManager;
    engine::Ref<engine::VirtualCamera> virtualCamera;

    bool winnerSet() const { return WinnerSet; }
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool WinnerSet = false;
};

}  // namespace game
