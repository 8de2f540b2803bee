#pragma once
// The car's power bookkeeping: what the upgrades give it and the power number above it.
// Fitting, knocking off and the tuning visuals come with the runner; this holds what start-up
// and the upgrade screen use.
//
// Scene (car template): powerText (the label above the car), carBody, and the punch settings
// vibratoVal, elasticity and time.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class CarTuningManager : public engine::Component {
public:
    // Power of the part of each kind now fitted; 0 when none is.
    float spoilerPowerIncrease = 0.0f;
    float enginePowerIncrease = 0.0f;
    float exhaustPowerIncrease = 0.0f;
    float rimsPowerIncrease = 0.0f;
    // The power number as shown, and the total before the last change.
    float totalPowerIncrease = 0.0f;
    float oldPowerIncrease = 0.0f;
    // The upgrade share of the power when the car was created.
    float powerIncreaseFromUpgrades = 0.0f;
    // The three car upgrade amounts; written only by the upgrade hooks.
    float topSpeedIncrease = 0.0f;
    float handlingIncrease = 0.0f;
    float accelerationIncrease = 0.0f;
    engine::Ref<engine::Text> powerText;
    int initialSpoiler = 0;
    int initialEngine = 0;
    int initialExhaust = 0;
    int initialRims = 0;
    int initialColor = 0;
    int initialWindow = 0;
    int initialCoating = 0;
    // Recorded when the car starts.
    engine::Vector3 defaultTextScale{1, 1, 1};
    engine::Vector3 initialBodyRotation{0, 0, 0};

    engine::Ref<engine::GameObject> carBody;
    int vibratoVal = 10;
    float elasticity = 1.0f;
    float time = 0.2f;

    // Registers with the current level, which the gates read, and records the start poses.
    void Start() override;

    // The power number starts from the car's upgrade levels; parts and increases untouched.
    void CalculateInitialCarPower();
    // After an upgrade of that kind: the whole current amount, and one more power.
    void UpdateTopSpeed();
    void UpdateHandling();
    void UpdateAcceleration();
    // The sum of the four part powers (what reaches the drag race).
    float GetTotalPowerIncrease() const;
    // Sets the label at once: "+3 <sprite index=0>", "-2 ...", "0 ..." for exactly 0.
    void OnUpdatePower(float value);
    // The nod of the body when an upgrade is bought with money.
    void ShakeBodyOnUpgrade();
};

}  // namespace game
