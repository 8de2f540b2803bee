#pragma once
// The four permanent upgrades: money (the player's) and top speed, handling and acceleration
// (the current car's, re-read whenever a car is created).
//
// Scene: upgradeUI, moneySprite, videoSprite, tuneParticle (optional), and the editor settings of the
// four upgrades (see Upgrade.h).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ManagerInterfaces.h"
#include "game/progression/Upgrade.h"

namespace game {

class Car;
class UpgradeUI;

class UpgradeManager : public engine::Component, public IUpgradeManager {
public:
    engine::Ref<UpgradeUI> upgradeUI;
    // Price-tag icons for paying with money and with an advert.
    std::string moneySprite;
    std::string videoSprite;
    // Played at the car's body on a purchase.
    // Optional: plays at the car's body after a purchase when set.
    engine::Ref<engine::ParticleSystem> tuneParticle;
    Upgrade moneyUpgrade{UpgradeKind::Money};
    Upgrade topSpeedUpgrade{UpgradeKind::TopSpeed};
    Upgrade handlingUpgrade{UpgradeKind::Handling};
    Upgrade accelerationUpgrade{UpgradeKind::Acceleration};

    // Makes itself every upgrade's upgradeManager.
    void Awake() override;

    // Once at start-up: the money upgrade and its view.
    void Initialize() override;
    // Whenever a car is created: the three car upgrades read its record, with their views.
    void InitializeMainScreenCarUpgrades(std::shared_ptr<Car> car) override;
    void InitializeTopSpeedUpgrade();
    void InitializeHandlingUpgrade();
    void InitializeAccelerationUpgrade();

    // After a level of that kind was bought.
    void UpgradeTopSpeed();
    void UpgradeHandling();
    void UpgradeAcceleration();
    void UpgradeMoney();
    void UpdateViewsOnMoneyChanged();

    // The money upgrade's amount: the factor of every end-of-level reward.
    float GetCurrentMoneyMultiplier() const override { return moneyUpgrade.currentAmount; }
    float GetCurrenTopSpeedAmount() const override { return topSpeedUpgrade.GetCurrentAmount(); }
    float GetCurrentHandlingAmount() const override { return handlingUpgrade.GetCurrentAmount(); }
    float GetCurrentAccelerationAmount() const override { return accelerationUpgrade.GetCurrentAmount(); }
    // The three car levels summed: the car's starting power.
    float GetTotalPowerFromUpgrades() const override;
    float GetTotalPower() const { return GetTotalPowerFromUpgrades(); }
    void PlayTuneParticle();

private:
    std::shared_ptr<Car> currentCar;

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;

public:
    // IUpgradeManager
    const engine::Ref<UpgradeUI>& GetUpgradeUI() const override { return upgradeUI; }
};

}  // namespace game
