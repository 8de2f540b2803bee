#pragma once
// The one central component: holds every manager, owns the player car of the current level,
// starts the managers in a fixed order and switches the main-screen interface.
//
// The fields the scene sets are listed in game/core/README.md.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace ZephlinSDK {
class ZephlinSDKManager;
}

namespace game {

class AudioManager;
class BossProgressionController;
class Car;
class CarOfferManager;
class CarTuningManager;
class DragRaceManager;
class EconomyManager;
class GarageManager;
class LevelManager;
class NetworkConnectionController;
class PlayerController;
class PoolManager;
class TuningManager;
class UIManager;
class UpgradeManager;

class GameManager : public engine::Component {
public:
    engine::Ref<TuningManager> tuningManager;
    // The drag race set-up of the current level registers itself here when it starts.
    engine::Ref<DragRaceManager> dragRaceManager;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<UIManager> uiManager;
    engine::Ref<BossProgressionController> bossProgressionController;
    engine::Ref<CarOfferManager> carOfferManager;
    engine::Ref<PoolManager> poolManager;
    engine::Ref<GarageManager> garageManager;
    engine::Ref<EconomyManager> economyManager;
    engine::Ref<UpgradeManager> upgradeManager;
    engine::Ref<NetworkConnectionController> connectionController;
    engine::Ref<AudioManager> audioManager;
    // One car prefab name per car id (the garage's podium positions).
    std::vector<std::string> carList;
    // The car of the current level; set by InstantiatePlayer.
    engine::Ref<PlayerController> currentPlayerController;
    engine::Ref<CarTuningManager> currentTuningManager;
    // Upgrade record of the current car; shared with the upgrades that read and write it.
    std::shared_ptr<Car> currentCar;
    // Optional: without it the end of a level shows no interstitial.
    engine::Ref<ZephlinSDK::ZephlinSDKManager> zephlinSDKManager;

private:
    int selectedCarIndex = 0;
    int currentCarIndex = 0;

public:
    engine::Ref<engine::CanvasGroup> mainCanvas;

    // The first GameManager created; reads null once it is destroyed.
    static inline engine::Ref<GameManager> Instance;
    // False until the settings panel loads them when the scene is created.
    static inline bool IsVibrationEnabled = false;
    static inline bool IsAudioEnabled = false;

    // Becomes Instance, or destroys this component when another one is.
    void Awake() override;
    // Instance and the two settings flags go with the scene's GameManager.
    void OnDestroy() override;

    // The start-up sequence, called once by the loading screen.
    void Initialize();
    // Creates the car of the selected id (the debug car when the level manager forces one)
    // and replaces the previous one. Null when no car template can be made.
    PlayerController* InstantiatePlayer();
    // The same for the given id (an offered car), never the debug car; fades the upgrade
    // buttons out, since the offered car cannot be upgraded.
    PlayerController* InstantiatePlayer(int _id);
    void ActivateMainCanvas();
    void RunnerLevelStarted();
    // The main screen's interface off (the run, the garage); ActivateMainCanvas brings it back.
    void HideMainCanvas();
    void EnterGarage();
    void ExitGarage(int Id);
    void OnRunnerPhaseEnded();

    // The car id of the car created last: the car driven now (an offered one included).
    int CurrentCarID() const { return createdCarID_; }

private:
    PlayerController* CreatePlayer(int id, bool offered);

    int createdCarID_ = 0;

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
