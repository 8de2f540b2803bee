#include "game/tuning/CarTuningManager.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/progression/UpgradeManager.h"

namespace game {
namespace {

UpgradeManager* Upgrades() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->upgradeManager.Get() : nullptr;
}

}  // namespace

void CarTuningManager::Start() {
    if (GameManager* game = GameManager::Instance.Get())
        if (LevelManager* levels = game->levelManager.Get())
            if (Level* level = levels->currentLevel.Get()) level->carTuningManager = this;
    if (powerText) defaultTextScale = powerText->transform().localScale;
    if (carBody) initialBodyRotation = carBody->transform().localEulerAngles();
}

void CarTuningManager::CalculateInitialCarPower() {
    UpgradeManager* upgrades = Upgrades();
    const float x = upgrades ? upgrades->GetTotalPowerFromUpgrades() : 0.0f;
    powerIncreaseFromUpgrades = x;
    totalPowerIncrease = x;
    OnUpdatePower(x);
}

void CarTuningManager::UpdateTopSpeed() {
    if (UpgradeManager* upgrades = Upgrades()) topSpeedIncrease = upgrades->GetCurrenTopSpeedAmount();
    totalPowerIncrease += 1.0f;
    OnUpdatePower(totalPowerIncrease);
}

void CarTuningManager::UpdateHandling() {
    if (UpgradeManager* upgrades = Upgrades()) handlingIncrease = upgrades->GetCurrentHandlingAmount();
    totalPowerIncrease += 1.0f;
    OnUpdatePower(totalPowerIncrease);
}

void CarTuningManager::UpdateAcceleration() {
    if (UpgradeManager* upgrades = Upgrades())
        accelerationIncrease = upgrades->GetCurrentAccelerationAmount();
    totalPowerIncrease += 1.0f;
    OnUpdatePower(totalPowerIncrease);
}

float CarTuningManager::GetTotalPowerIncrease() const {
    return spoilerPowerIncrease + enginePowerIncrease + rimsPowerIncrease + exhaustPowerIncrease;
}

void CarTuningManager::OnUpdatePower(float value) {
    if (powerText) powerText->text = engine::FormatNumber(value, "+#;-#;0") + " <sprite index=0>";
}

void CarTuningManager::ShakeBodyOnUpgrade() {
    if (!carBody) return;
    engine::Transform& body = carBody->transform();
    engine::Tween::PunchRotation(body, {3.0f, 0.0f, 0.0f}, time, vibratoVal, elasticity)
        .OnComplete([self = engine::Ref<CarTuningManager>(this), &body] {
            if (self) body.SetLocalEulerAngles(self->initialBodyRotation);
        });
}

}  // namespace game
