#pragma once
// The player's car in the drag race. For now it takes what the runner hands over: the nitro
// bottles, the tuning increases and the car's visuals; its engine source also sounds during
// the runner.
//
// Scene (level template): EngineAudioSource.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/progression/CarProperties.h"

namespace game {

class DragRaceVehicle : public engine::Component {
public:
    // The race copy of the car's figures; the garage's record is never changed.
    CarProperties carProperties;
    float accelerationHolder = 0.0f;
    engine::Ref<engine::AudioSource> EngineAudioSource;
    int NosCount = 0;

    // Each figure plus its increase, scaled up by the runner's part power.
    void SetUpgrades(float topSpeed, float Acc, float Handling, float _powerIncrease);
    void SetNitroCount(int nitroCount) { NosCount = nitroCount; }
    void SetVehicle(engine::GameObject* _CarBody, engine::GameObject* _TyrePack,
                    engine::GameObject* _frontRightWheelTransform,
                    engine::GameObject* _rearRightWheelTransform);

private:
    engine::Ref<engine::GameObject> CarBodyVisual;
    engine::Ref<engine::GameObject> TyreVisual;
    engine::Ref<engine::Transform> frontRightWheelTransform;
    engine::Ref<engine::Transform> rearRightWheelTransform;
};

}  // namespace game
