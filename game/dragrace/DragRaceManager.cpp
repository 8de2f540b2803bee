#include "game/dragrace/DragRaceManager.h"

#include "game/core/GameManager.h"
#include "game/dragrace/DragRaceVehicle.h"

namespace game {

void DragRaceManager::Start() {
    if (GameManager::Instance) GameManager::Instance->dragRaceManager = this;
}

void DragRaceManager::SetVehicleVisualsAndStartRace(engine::GameObject* _CarBody,
                                                    engine::GameObject* _TyrePack,
                                                    engine::GameObject* _frontRightWheelTransform,
                                                    engine::GameObject* _rearRightWheelTransform) {
    if (dragVehicle)
        dragVehicle->SetVehicle(_CarBody, _TyrePack, _frontRightWheelTransform, _rearRightWheelTransform);
    IsRaceStarted = false;
    vehicleReceived_ = true;
}

}  // namespace game
