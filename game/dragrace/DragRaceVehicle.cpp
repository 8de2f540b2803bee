#include "game/dragrace/DragRaceVehicle.h"

namespace game {

void DragRaceVehicle::SetUpgrades(float topSpeed, float Acc, float Handling, float _powerIncrease) {
    const float p = _powerIncrease;
    const float t = carProperties.TopSpeed + topSpeed;
    const float a = carProperties.Acceleration + Acc;
    const float h = carProperties.Handling + Handling;
    carProperties.TopSpeed = t + t * p / 700.0f;
    carProperties.Acceleration = a + a * p / 250.0f;
    carProperties.Handling = h + h * p / 150.0f;
    accelerationHolder = carProperties.Acceleration;
}

void DragRaceVehicle::SetVehicle(engine::GameObject* _CarBody, engine::GameObject* _TyrePack,
                                 engine::GameObject* _frontRightWheelTransform,
                                 engine::GameObject* _rearRightWheelTransform) {
    CarBodyVisual = _CarBody;
    TyreVisual = _TyrePack;
    frontRightWheelTransform = _frontRightWheelTransform ? &_frontRightWheelTransform->transform() : nullptr;
    rearRightWheelTransform = _rearRightWheelTransform ? &_rearRightWheelTransform->transform() : nullptr;
}

}  // namespace game
