#include "game/core/GameManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/LevelManager.h"
#include "game/core/PoolManager.h"
#include "game/progression/BossProgressionController.h"
#include "game/progression/Car.h"
#include "game/progression/EconomyManager.h"
#include "game/progression/GarageManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/progression/UpgradeUI.h"
#include "game/runner/PlayerController.h"
#include "game/tuning/CarTuningManager.h"

namespace game {

void GameManager::Awake() {
    if (Instance && Instance.Get() != this) {
        scene().Destroy(this);
        return;
    }
    Instance = this;
}

void GameManager::OnDestroy() {
    if (Instance.Get() != this) return;
    Instance = nullptr;
    IsVibrationEnabled = false;
    IsAudioEnabled = false;
}

void GameManager::Initialize() {
    engine::Application::targetFrameRate = 60;
    poolManager->PoolMoney();
    economyManager->Initialize();
    upgradeManager->Initialize();
    garageManager->Initialize();
    selectedCarIndex = garageManager->SelectedCarID;
    currentCarIndex = garageManager->SelectedCarID;
    currentCar = std::make_shared<Car>();
    currentCar->carName = garageManager->GetCarNameByID(selectedCarIndex);
    currentCar->LoadUpgrades();
    levelManager->Initialize();
    if (currentTuningManager) currentTuningManager->CalculateInitialCarPower();
    bossProgressionController->Initialize();
}

PlayerController* GameManager::InstantiatePlayer() {
    const int id = levelManager->forceDebugLevel ? levelManager->debugCarIndex : garageManager->SelectedCarID;
    return CreatePlayer(id, false);
}

PlayerController* GameManager::InstantiatePlayer(int _id) { return CreatePlayer(_id, true); }

PlayerController* GameManager::CreatePlayer(int id, bool offered) {
    if (currentPlayerController) scene().Destroy(&currentPlayerController->gameObject());
    currentPlayerController = nullptr;
    currentTuningManager = nullptr;
    if (id < 0 || id >= static_cast<int>(carList.size())) {
        engine::Debug::LogError("No car template for car id " + std::to_string(id) + "; driving car 0");
        id = 0;
    }
    engine::GameObject* car =
        carList.empty() ? nullptr : scene().Instantiate(carList[static_cast<size_t>(id)]);
    PlayerController* player = car ? car->GetComponent<PlayerController>() : nullptr;
    if (!player) {
        engine::Debug::LogError("Car " + std::to_string(id) + " has no PlayerController template");
        if (car) scene().Destroy(car);
        return nullptr;
    }
    currentPlayerController = player;
    createdCarID_ = id;
    currentTuningManager = car->GetComponent<CarTuningManager>();

    currentCar = std::make_shared<Car>();
    currentCar->carName = garageManager->GetCarNameByID(id);
    currentCar->LoadUpgrades();
    upgradeManager->InitializeMainScreenCarUpgrades(currentCar);
    if (currentTuningManager) currentTuningManager->CalculateInitialCarPower();
    if (offered) upgradeManager->upgradeUI->FadeOutUpgradeCanvas();
    bossProgressionController->Initialize();
    return player;
}

void GameManager::ActivateMainCanvas() {
    mainCanvas->alpha = 1.0f;
    mainCanvas->interactable = true;
    mainCanvas->blocksRaycasts = true;
    if (garageManager->UnlockedSignActive) garageManager->UnlockedSign->SetActive(true);
    upgradeManager->upgradeUI->FadeInUpgradeCanvas();
}

void GameManager::RunnerLevelStarted() {
    mainCanvas->alpha = 0.0f;
    mainCanvas->interactable = false;
    mainCanvas->blocksRaycasts = false;
}

void GameManager::EnterGarage() { upgradeManager->upgradeUI->FadeOutUpgradeCanvas(); }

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
