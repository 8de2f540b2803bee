/*
 * Connects the four upgrades to their views and to the current car's tuning. Awake gives each
 * upgrade a pointer back to this manager, and the initializers load levels before linking the
 * views that show them. When a level is bought, the upgrade calls the hook of its kind here, which
 * redraws its view, updates the tuning where the kind affects the car, and then refreshes the
 * views for the changed balance.
 */
#include "game/progression/UpgradeManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceList.h"
#include "game/core/Car.h"
#include "game/core/GameManager.h"
#include "game/progression/UpgradeUI.h"
#include "game/progression/UpgradeView.h"
#include "game/tuning/CarTuningManager.h"

namespace game {
namespace {

// Null before a GameManager exists or while it has no current tuning; callers then skip the car
// and still update the views.
CarTuningManager* CurrentTuning() {
    return GameManager::Instance ? GameManager::Instance->currentTuningManager.Get() : nullptr;
}

void Refresh(const engine::Ref<UpgradeView>& view) {
    if (view) view->UpdateView();
}

}  // namespace

// Without this pointer an upgrade still levels up, but LevelUp skips its hook, so neither views
// nor tuning would follow.
void UpgradeManager::Awake() {
    for (Upgrade* upgrade : {&moneyUpgrade, &topSpeedUpgrade, &handlingUpgrade, &accelerationUpgrade})
        upgrade->upgradeManager = this;
}

void UpgradeManager::Initialize() {
    moneyUpgrade.Initialize();
    upgradeUI->InitializeMoneyView(moneyUpgrade);
    Refresh(upgradeUI->moneyUpgradeView);
}

void UpgradeManager::InitializeMainScreenCarUpgrades(std::shared_ptr<Car> car) {
    // Stored first because the three calls below read currentCar instead of taking the car as an
    // argument.
    currentCar = std::move(car);
    InitializeTopSpeedUpgrade();
    InitializeHandlingUpgrade();
    InitializeAccelerationUpgrade();
    Refresh(upgradeUI->moneyUpgradeView);
}

void UpgradeManager::InitializeTopSpeedUpgrade() {
    // The level is read before the view is linked, as linking writes the cost and amount texts at
    // once.
    topSpeedUpgrade.Initialize(currentCar);
    upgradeUI->InitializeTopSpeedView(topSpeedUpgrade);
}

void UpgradeManager::InitializeHandlingUpgrade() {
    handlingUpgrade.Initialize(currentCar);
    upgradeUI->InitializeHandlingView(handlingUpgrade);
}

void UpgradeManager::InitializeAccelerationUpgrade() {
    accelerationUpgrade.Initialize(currentCar);
    upgradeUI->InitializeAccelerationView(accelerationUpgrade);
}

void UpgradeManager::UpgradeTopSpeed() {
    Refresh(upgradeUI->topSpeedView);
    if (CarTuningManager* tuning = CurrentTuning()) tuning->UpdateTopSpeed();
    // A purchase lowers the shared balance, so what the other upgrades' views can afford may
    // change too.
    UpdateViewsOnMoneyChanged();
}

void UpgradeManager::UpgradeHandling() {
    Refresh(upgradeUI->handlingView);
    if (CarTuningManager* tuning = CurrentTuning()) tuning->UpdateHandling();
    UpdateViewsOnMoneyChanged();
}

void UpgradeManager::UpgradeAcceleration() {
    Refresh(upgradeUI->accelerationView);
    if (CarTuningManager* tuning = CurrentTuning()) tuning->UpdateAcceleration();
    UpdateViewsOnMoneyChanged();
}

void UpgradeManager::UpgradeMoney() {
    Refresh(upgradeUI->moneyUpgradeView);
    UpdateViewsOnMoneyChanged();
}

void UpgradeManager::UpdateViewsOnMoneyChanged() { upgradeUI->UpdateViews(); }

float UpgradeManager::GetTotalPowerFromUpgrades() const {
    // The money level is left out: levels 2, 3 and 1 for speed, acceleration and handling give 6.
    return static_cast<float>(topSpeedUpgrade.UpgradeLevel() + accelerationUpgrade.UpgradeLevel() +
                              handlingUpgrade.UpgradeLevel());
}

void UpgradeManager::PlayTuneParticle() {
    if (!tuneParticle) return;
    CarTuningManager* tuning = CurrentTuning();
    // Without a car body the particle still plays, wherever it was last placed.
    if (tuning && tuning->visuals.carBody)
        tuneParticle->transform().SetPosition(tuning->visuals.carBody->transform().position());
    tuneParticle->Play();
}

void UpgradeManager::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("upgradeUI", upgradeUI);
}

}  // namespace game
