#pragma once
// The drag race set-up of one level. It registers itself with the game manager when it starts
// and receives the runner car once the car has been positioned at the end of the track. The
// countdown, the opponent and the finish come with the drag race itself.
//
// Scene (level template): dragVehicle, cameraHolder.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class DragRaceVehicle;

class DragRaceManager : public engine::Component {
public:
    engine::Ref<DragRaceVehicle> dragVehicle;
    // Parent of the race camera; the runner's camera object is handed over under it.
    engine::Ref<engine::GameObject> cameraHolder;
    engine::Ref<engine::GameObject> CameraObj;

    // Becomes the game manager's dragRaceManager.
    void Start() override;

    // Gives the runner car's body, tyres and right wheels to the drag car and starts the race.
    void SetVehicleVisualsAndStartRace(engine::GameObject* _CarBody, engine::GameObject* _TyrePack,
                                       engine::GameObject* _frontRightWheelTransform,
                                       engine::GameObject* _rearRightWheelTransform);

    // The runner car has been handed over.
    bool VehicleReceived() const { return vehicleReceived_; }

private:
    bool IsRaceStarted = false;
    bool vehicleReceived_ = false;
};

}  // namespace game
