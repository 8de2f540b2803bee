/*
 * Runs the game's start-up, the replacement of the player's car and the switching of the main
 * screen, calling the other managers through their interfaces. Awake claims the static Instance
 * that other code reads, and Initialize then brings the managers up in order. Both
 * InstantiatePlayer overloads end in CreatePlayer, which renews the controller, the tuning manager
 * and the upgrade record together.
 */
#include "game/core/GameManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/Car.h"
#include "game/core/LevelManager.h"
#include "game/core/ManagerInterfaces.h"
#include "game/core/PoolManager.h"

namespace game {
namespace {

IUpgradeUI& UpgradeButtons(const GameManager& game) {
    return *game.upgradeManager.As<IUpgradeManager>()->GetUpgradeUI().As<IUpgradeUI>();
}

}  // namespace

// The first manager to wake keeps Instance; a later one destroys itself and leaves it untouched.
void GameManager::Awake() {
    if (Instance && Instance.Get() != this) {
        scene().Destroy(this);
        return;
    }
    Instance = this;
}

// A rejected duplicate returns early, so its destruction cannot clear the surviving manager's
// Instance or settings. The flags are static and would otherwise outlast the object.
void GameManager::OnDestroy() {
    if (Instance.Get() != this) return;
    Instance = nullptr;
    IsVibrationEnabled = false;
    IsAudioEnabled = false;
}

void GameManager::Initialize() {
    engine::Application::targetFrameRate = 60;
    poolManager->PoolMoney();
    economyManager.As<IEconomyManager>()->Initialize();
    upgradeManager.As<IUpgradeManager>()->Initialize();
    IGarageManager& garage = *garageManager.As<IGarageManager>();
    // The garage is initialised before its selected id is read; that id then names the car whose
    // record is loaded, ahead of the level manager's own start.
    garage.Initialize();
    selectedCarIndex = garage.GetSelectedCarID();
    currentCarIndex = garage.GetSelectedCarID();
    currentCar = std::make_shared<Car>();
    currentCar->carName = garage.GetCarNameByID(selectedCarIndex);
    currentCar->LoadUpgrades();
    levelManager->Initialize();
    // Null when the created car carries no tuning component, hence the test.
    if (currentTuningManager) currentTuningManager.As<ICarTuningManager>()->CalculateInitialCarPower();
    bossProgressionController.As<IBossProgressionController>()->Initialize();
    levelManager->ResumeEndOfDay();
}

PlayerController* GameManager::InstantiatePlayer() {
    // A forced debug level picks its own car and ignores the garage's selection.
    const int id = levelManager->forceDebugLevel ? levelManager->debugCarIndex
                                                 : garageManager.As<IGarageManager>()->GetSelectedCarID();
    return CreatePlayer(id, false);
}

PlayerController* GameManager::InstantiatePlayer(int _id) { return CreatePlayer(_id, true); }

// Replaces the current car with a new instance of template id. Both references are cleared first,
// so a failed creation returns null without leaving them on the destroyed car; createdCarID_ and
// currentCar then keep their earlier values. selectedCarIndex is not changed here.
PlayerController* GameManager::CreatePlayer(int id, bool offered) {
    if (currentPlayerController)
        scene().Destroy(&currentPlayerController.As<engine::Component>()->gameObject());
    currentPlayerController = nullptr;
    currentTuningManager = nullptr;
    // With three templates, ids 0 to 2 pass, while -1 or 3 is logged and becomes 0. The corrected
    // id is also the one used for createdCarID_ and the upgrade record.
    if (id < 0 || id >= static_cast<int>(carList.size())) {
        engine::Debug::LogError("No car template for car id " + std::to_string(id) + "; driving car 0");
        id = 0;
    }
    engine::GameObject* car =
        carList.empty() ? nullptr : scene().Instantiate(carList[static_cast<size_t>(id)]);
    IPlayerController* player = car ? car->GetComponent<IPlayerController>() : nullptr;
    if (!player) {
        engine::Debug::LogError("Car " + std::to_string(id) + " has no PlayerController template");
        // The instance already exists in the scene, so it is removed before giving up.
        if (car) scene().Destroy(car);
        return nullptr;
    }
    currentPlayerController = player->PlayerControllerRef();
    createdCarID_ = id;
    ICarTuningManager* tuning = car->GetComponent<ICarTuningManager>();
    currentTuningManager = tuning ? tuning->CarTuningManagerRef() : nullptr;

    currentCar = std::make_shared<Car>();
    currentCar->carName = garageManager.As<IGarageManager>()->GetCarNameByID(id);
    // The record must be loaded before the upgrade manager receives the car, since upgradeLevels
    // is empty until then.
    currentCar->LoadUpgrades();
    upgradeManager.As<IUpgradeManager>()->InitializeMainScreenCarUpgrades(currentCar);
    if (currentTuningManager) currentTuningManager.As<ICarTuningManager>()->CalculateInitialCarPower();
    // True only from the overload that takes an explicit id.
    if (offered) UpgradeButtons(*this).FadeOutUpgradeCanvas();
    bossProgressionController.As<IBossProgressionController>()->Initialize();
    return currentPlayerController.Get();
}

void GameManager::ActivateMainCanvas() {
    mainCanvas->alpha = 1.0f;
    mainCanvas->interactable = true;
    mainCanvas->blocksRaycasts = true;
    const IGarageManager& garage = *garageManager.As<IGarageManager>();
    if (garage.GetUnlockedSignActive()) garage.GetUnlockedSign()->SetActive(true);
    UpgradeButtons(*this).FadeInUpgradeCanvas();
}

// Zero alpha only hides the canvas; the other two flags stop it from taking input.
// ActivateMainCanvas reverses all three.
void GameManager::RunnerLevelStarted() {
    mainCanvas->alpha = 0.0f;
    mainCanvas->interactable = false;
    mainCanvas->blocksRaycasts = false;
}

void GameManager::EnterGarage() { UpgradeButtons(*this).FadeOutUpgradeCanvas(); }

// Records the choice and restores the main screen, but creates no car itself.
void GameManager::ExitGarage(int Id) {
    selectedCarIndex = Id;
    ActivateMainCanvas();
}

void GameManager::OnRunnerPhaseEnded() { poolManager->RefreshMoneyPool(); }

void GameManager::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("tuningManager", tuningManager);
    refs.Required("levelManager", levelManager);
    refs.Required("uiManager", uiManager);
    refs.Required("bossProgressionController", bossProgressionController);
    refs.Required("carOfferManager", carOfferManager);
    refs.Required("poolManager", poolManager);
    refs.Required("garageManager", garageManager);
    refs.Required("economyManager", economyManager);
    refs.Required("upgradeManager", upgradeManager);
    refs.Required("connectionController", connectionController);
    refs.Required("audioManager", audioManager);
    refs.RequiredPrefabs("carList", carList);
    refs.Required("mainCanvas", mainCanvas);
}

}  // namespace game
