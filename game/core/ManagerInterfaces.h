#pragma once
// What the spine calls on components that live in the subsystems, one interface per
// component (I + the component's name). The spine keeps the typed references the scene sets
// (GameManager::upgradeManager is a Ref<UpgradeManager>) with the types only declared, and
// calls through these: game.upgradeManager.As<IUpgradeManager>()->Initialize(). The
// subsystems and the scene use the components themselves.
//
// Members are the components' own methods; Get... ones read a field of the same name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/GeneralAudioTypes.h"
#include "game/core/LevelSettings.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class SplineFollower;
class SplinePath;
class Text;
}  // namespace engine

namespace game {

class Car;
struct CarProperties;
class CarTuningManager;
class GateGroup;
class PlayerController;
class UpgradeUI;
class HandSlideController;

// Each interface is implemented by one component and never owns or deletes it.
class IPlayerController {
public:
    // The car as the reference the game manager and the level keep.
    virtual engine::Ref<PlayerController> PlayerControllerRef() = 0;
    virtual engine::SplineFollower* GetSplineFollower() const = 0;
    virtual engine::GameObject* GetCameraReference() const = 0;
    virtual void RunnerPhaseEnded() = 0;
    // Engine pitch steps for a gate passed with a gain or a loss.
    virtual void AddEnginePitchOnSuccess() = 0;
    virtual void RemoveEnginePitchOnSuccess() = 0;

protected:
    ~IPlayerController() = default;
};

class ICarTuningManager {
public:
    virtual engine::Ref<CarTuningManager> CarTuningManagerRef() = 0;
    virtual engine::Text* GetPowerText() const = 0;
    virtual void CalculateInitialCarPower() = 0;

protected:
    ~ICarTuningManager() = default;
};

class IGateGroup {
public:
    virtual engine::Ref<GateGroup> GateGroupRef() = 0;
    virtual void Preinitialize(engine::SplinePath* sc, float positionIncrease,
                               const LevelSettings& settings) = 0;
    virtual void Initialize() = 0;
    virtual void EvaluateGateColors() = 0;

protected:
    ~IGateGroup() = default;
};

class IHandSlideController {
public:
    virtual void ShowCanvasGroup() = 0;

protected:
    ~IHandSlideController() = default;
};

class IDragRaceManager {
public:
    virtual engine::GameObject* GetCameraHolder() const = 0;
    // The car's camera, handed over at the runner end.
    virtual void SetCameraObj(engine::GameObject* camera) = 0;
    // The player's drag car: its engine sound (null without the car), and what the runner hands
    // over at its end.
    virtual engine::AudioSource* GetPlayerEngineAudio() const = 0;
    virtual bool HasPlayerVehicle() const = 0;
    virtual void SetVehicleVisualsAndStartRace(engine::GameObject* carBody, engine::GameObject* tyrePack,
                                               engine::GameObject* frontRightWheel,
                                               engine::GameObject* rearRightWheel) = 0;
    virtual void SetPlayerNitroCount(int nitroCount) = 0;
    virtual void SetPlayerUpgrades(float topSpeed, float acceleration, float handling, float partPower) = 0;

protected:
    ~IDragRaceManager() = default;
};

class IUIManager {
public:
    virtual const engine::Ref<HandSlideController>& GetHandSlide() const = 0;
    virtual void UpdateLevelText() = 0;
    virtual void HideHandSlider() = 0;
    virtual void ShowDriftTimeText() = 0;
    virtual void ShowMoneyCollectionTimeText() = 0;
    virtual void UpdateMoneyPhaseCollectionText(float money) = 0;
    virtual void HideMoneyCollectionTimeText() = 0;
    // The nitro offer, for scenes that have its panel.
    virtual bool HasNosRewardPanel() const = 0;
    virtual void ShowNosRewardPanel() = 0;
    // The car offer panel showing the offered car's picture.
    virtual void ShowCarOffer(const std::string& carSprite) = 0;

protected:
    ~IUIManager() = default;
};

class IAudioManager {
public:
    virtual void PlaySound(GeneralAudioTypes types) = 0;
    virtual void StartDriftSound() = 0;
    virtual void EndDriftSound() = 0;

protected:
    ~IAudioManager() = default;
};

class IUpgradeUI {
public:
    virtual void FadeInUpgradeCanvas() = 0;
    virtual void FadeOutUpgradeCanvas() = 0;

protected:
    ~IUpgradeUI() = default;
};

class IUpgradeManager {
public:
    virtual const engine::Ref<UpgradeUI>& GetUpgradeUI() const = 0;
    virtual void Initialize() = 0;
    virtual void InitializeMainScreenCarUpgrades(std::shared_ptr<Car> car) = 0;
    virtual float GetCurrentMoneyMultiplier() const = 0;
    // What the bought upgrades add to a car's power, in total and by kind.
    virtual float GetTotalPowerFromUpgrades() const = 0;
    virtual float GetCurrenTopSpeedAmount() const = 0;
    virtual float GetCurrentHandlingAmount() const = 0;
    virtual float GetCurrentAccelerationAmount() const = 0;

protected:
    ~IUpgradeManager() = default;
};

class IEconomyManager {
public:
    virtual void Initialize() = 0;
    virtual void AddMoney(float amount) = 0;
    virtual void ShowMoneyPanel(bool shown) = 0;

protected:
    ~IEconomyManager() = default;
};

class IGarageManager {
public:
    virtual engine::Button* GetGarageButton() const = 0;
    virtual bool GetIsInGarage() const = 0;
    virtual int GetSelectedCarID() const = 0;
    // The podium car's record and tier letter; null for an id off the podiums.
    virtual const CarProperties* GetPodiumCarProperties(int id) const = 0;
    virtual const std::string* GetPodiumTierLetter(int id) const = 0;
    // The selected car's record to the drag race's car.
    virtual void SetDragVehicleProperties() = 0;
    virtual const std::vector<std::string>& GetUnlockableCarSpritesRelated() const = 0;
    virtual int GetUnlockCounter() const = 0;
    virtual float GetUnlockFillAmount() const = 0;
    virtual void SetUnlockFillAmount(float fill) = 0;
    virtual engine::GameObject* GetUnlockedSign() const = 0;
    virtual bool GetUnlockedSignActive() const = 0;
    virtual void Initialize() = 0;
    virtual std::string GetCarNameByID(int id) const = 0;
    virtual void SetCarAvailable() = 0;

protected:
    ~IGarageManager() = default;
};

class IBossProgressionController {
public:
    virtual void Initialize() = 0;
    virtual void CountWin() = 0;
    virtual void SetProgress(bool raceWon) = 0;
    virtual void HideProgressCanvas() = 0;

protected:
    ~IBossProgressionController() = default;
};

class ICarOfferManager {
public:
    virtual void OfferRandomCar() = 0;

protected:
    ~ICarOfferManager() = default;
};

class IRewardMultiplier {
public:
    virtual void AnimateOpen(float moneyToAdd) = 0;

protected:
    ~IRewardMultiplier() = default;
};

class IZephlinSDKManager {
public:
    virtual void ShowInterAd(std::function<void()> onInterFinishedCallback) = 0;

protected:
    ~IZephlinSDKManager() = default;
};

}  // namespace game
