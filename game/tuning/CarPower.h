#pragma once
// The power bookkeeping of one car during a level, on its own: no scene, no label, no sound.
//
// totalPowerIncrease = powerIncreaseFromUpgrades + upgrade levels bought since the car was
// created + the four part powers + drift prizes; GetTotalPowerIncrease() is the four part powers
// alone (what the drag race gets).
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/TuneType.h"
#include "game/tuning/CarPart.h"

namespace game {

struct CarPower {
    // Power of the part of each kind now fitted; 0 when none is or after it was knocked off.
    float spoilerPowerIncrease = 0.0f;
    float enginePowerIncrease = 0.0f;
    float exhaustPowerIncrease = 0.0f;
    float rimsPowerIncrease = 0.0f;
    // The power number, and the total before the last fitting or prize.
    float totalPowerIncrease = 0.0f;
    float oldPowerIncrease = 0.0f;
    // The upgrade share of the power when the car was created.
    float powerIncreaseFromUpgrades = 0.0f;
    // The three car upgrade amounts, as the upgrades last reported them.
    float topSpeedIncrease = 0.0f;
    float handlingIncrease = 0.0f;
    float accelerationIncrease = 0.0f;
    // The removable fitted parts: at most one per kind, exhausts, spoilers and engines only.
    std::vector<CarPart> carPartList;

    // The fitted power of that kind; null for the kinds without power.
    float* PartPower(TuneType type);
    float PartPower(TuneType type) const;
    // A fitting of a powered kind whose entry gives `power`: that kind's power becomes it, the
    // change (returned) goes onto the total, and an exhaust, spoiler or engine is listed with its
    // model, replacing the part of its kind. Other kinds change nothing and return 0.
    float Fit(TuneType type, float power, engine::Ref<engine::GameObject> model);
    // Knocks off the listed part at `at` (in range): its kind's power and its share of the total
    // go, and it leaves the list. oldPowerIncrease stays.
    CarPart KnockOff(size_t at);
    // A drift prize: the total only.
    void AddPrize(float power);
    // A new car: the total starts from its upgrade levels; parts and amounts untouched.
    void StartFromUpgrades(float levels);
    // One upgrade level bought for this car.
    void AddUpgradeLevel() { totalPowerIncrease += 1.0f; }
    // The sum of the four part powers.
    float GetTotalPowerIncrease() const;
};

}  // namespace game
