#pragma once
// A headless game scene with every manager the start-up touches, wired as the scene would
// wire it, on the preference store installed by the test. Each test builds its own; a restart
// is a second world on the same store.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Services.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/MoneyCollectible.h"
#include "game/core/NetworkConnectionController.h"
#include "game/core/PoolManager.h"
#include "game/progression/BossProgressionController.h"
#include "game/progression/Car.h"
#include "game/progression/CarOfferManager.h"
#include "game/progression/EconomyManager.h"
#include "game/progression/GarageManager.h"
#include "game/progression/OpponentView.h"
#include "game/progression/PodiumCarSelector.h"
#include "game/progression/UpgradeManager.h"
#include "game/progression/UpgradeUI.h"
#include "game/progression/UpgradeView.h"
#include "game/runner/HandSlideController.h"
#include "game/runner/PlayerController.h"
#include "game/sdk/AppOpenAdsController.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/ZephlinSDKData.h"
#include "game/sdk/ZephlinSDKManager.h"
#include "game/tuning/CarTuningManager.h"
#include "game/tuning/TuningManager.h"
#include "game/ui/UIManager.h"

namespace game_testing {

using namespace game;
using engine::GameObject;
using engine::Ref;

struct WorldOptions {
    int levelTemplates = 5;
    float startingMoney = 100.0f;
    int coins = 8;
    // The loading screen (LoadingManager) starts the game when it is done; without it the
    // test calls StartGame.
    bool loadingScreen = false;
    // The real remote configuration with no source: it never becomes ready.
    bool remoteConfig = false;
    // > 0: an SDK manager whose app-open controller wants that many starts; adverts never fill.
    int appOpenMinSessions = 0;
    std::vector<float> upgradeCosts{100.0f, 200.0f, 400.0f};
    float costIncreaseMultiplier = 1.5f;
};

class GameWorld {
public:
    static constexpr int kPodiums = 11;
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameWorld(const WorldOptions& options = {}) : options_(options) {
        ZephlinSDK::RemoteConfig::isRemoteReady = false;
        ZephlinSDK::RemoteConfig::isInit = false;
        ZephlinSDK::RemoteConfig::isTimeOut = false;
        GameManager::IsAudioEnabled = false;
        GameManager::IsVibrationEnabled = false;
        RegisterPrefabs();
        if (options.appOpenMinSessions > 0) {
            engine::AdNetworkSettings never;
            never.fillRate = 0.0f;
            scene.System<engine::Services>().ads.SetSettings(never);
        }
        scene.Build("World", [this](GameObject& root) { Assemble(root); });
    }

    engine::Scene scene;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    EconomyManager* economy = nullptr;
    UpgradeManager* upgrades = nullptr;
    UpgradeUI* upgradeUI = nullptr;
    GarageManager* garage = nullptr;
    PoolManager* pool = nullptr;
    BossProgressionController* boss = nullptr;
    NetworkConnectionController* connection = nullptr;
    UIManager* ui = nullptr;
    CarOfferManager* offers = nullptr;
    LoadingManager* loading = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* moneyText = nullptr;
    engine::Text* unlockPercentageText = nullptr;
    GameObject* networkPanel = nullptr;
    GameObject* loadingPanel = nullptr;
    GameObject* loadingBG = nullptr;
    GameObject* carOfferPanel = nullptr;
    std::vector<GameObject*> cities;

    void StartGame() { game->Initialize(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    // The level template index built last, from its prefab name ("Level3" is 3).
    int BuiltTemplate() const {
        Level* level = levels->currentLevel.Get();
        if (!level) return -1;
        return std::stoi(level->levelData().targetLevelPrefab.substr(5));
    }
    PlayerController* Car() const { return game->currentPlayerController.Get(); }
    // The car template index of the current car ("Car4" is 4).
    int CarTemplate() const {
        PlayerController* car = Car();
        return car ? std::stoi(car->gameObject().name.substr(3)) : -1;
    }

private:
    template <class T>
    T* Add(GameObject& root, const std::string& name) {
        return scene.CreateGameObject(name, &root.transform())->AddComponent<T>();
    }
    GameObject* Child(GameObject& parent, const std::string& name) {
        return scene.CreateGameObject(name, &parent.transform());
    }

    void RegisterPrefabs() {
        for (int i = 0; i < options_.levelTemplates; ++i) {
            scene.RegisterPrefab("Level" + std::to_string(i), [this](GameObject& root) {
                auto* track = root.AddComponent<engine::SplineComputer>();
                track->SetPoints(std::vector<engine::Vector3>{{0, 0, 0}, {0, 0, 150}, {0, 0, 300}});
                auto* level = root.AddComponent<Level>();
                level->levelSplineComputer = track;
            });
        }
        for (int i = 0; i < kPodiums; ++i) {
            scene.RegisterPrefab("Car" + std::to_string(i), [this](GameObject& root) {
                auto* player = root.AddComponent<PlayerController>();
                player->splineFollower = root.AddComponent<engine::SplineFollower>();
                auto* tuning = root.AddComponent<CarTuningManager>();
                tuning->powerText = Child(root, "powerText")->AddComponent<engine::Text>();
                tuning->carBody = Child(root, "carBody");
            });
        }
        scene.RegisterPrefab("Coin", [this](GameObject& root) {
            auto* coin = root.AddComponent<MoneyCollectible>();
            coin->moneyObject = Child(root, "moneyObject");
            auto* collider = root.AddComponent<engine::SphereCollider>();
            collider->isTrigger = true;
            coin->moneyCollider = collider;
        });
    }

    UpgradeView* View(GameObject& root, const std::string& name) {
        GameObject* object = Child(root, name);
        auto* view = object->AddComponent<UpgradeView>();
        view->canvasGroup = object->AddComponent<engine::CanvasGroup>();
        view->upgradeButton = object->AddComponent<engine::Button>();
        view->nameText = Child(*object, "nameText")->AddComponent<engine::Text>();
        view->costText = Child(*object, "costText")->AddComponent<engine::Text>();
        view->levelText = Child(*object, "levelText")->AddComponent<engine::Text>();
        view->upgradeImage = Child(*object, "upgradeImage")->AddComponent<engine::Image>();
        view->upgradeTypeIcon = Child(*object, "upgradeTypeIcon")->AddComponent<engine::Image>();
        view->fakeBlueUpgradeButton = Child(*object, "fakeBlueUpgradeButton")->AddComponent<engine::Image>();
        view->blueButton = "blue";
        view->grayButton = "gray";
        return view;
    }

    void SetUp(Upgrade& upgrade, const std::string& name, float initial, float step) {
        upgrade.upgradeName = name;
        upgrade.initialAmount = initial;
        upgrade.amountToIncrease = step;
        upgrade.upgradeCostList = options_.upgradeCosts;
        upgrade.costIncreaseMultiplier = options_.costIncreaseMultiplier;
    }

    void Assemble(GameObject& root) {
        GameObject& managers = *Child(root, "GameManager");
        game = managers.AddComponent<GameManager>();
        levels = managers.AddComponent<LevelManager>();
        economy = managers.AddComponent<EconomyManager>();
        upgrades = managers.AddComponent<UpgradeManager>();
        garage = managers.AddComponent<GarageManager>();
        pool = managers.AddComponent<PoolManager>();
        connection = managers.AddComponent<NetworkConnectionController>();
        ui = managers.AddComponent<UIManager>();
        offers = managers.AddComponent<CarOfferManager>();
        auto* tuning = managers.AddComponent<TuningManager>();

        game->tuningManager = tuning;
        game->levelManager = levels;
        game->uiManager = ui;
        game->carOfferManager = offers;
        game->poolManager = pool;
        game->garageManager = garage;
        game->economyManager = economy;
        game->upgradeManager = upgrades;
        game->connectionController = connection;
        for (int i = 0; i < kPodiums; ++i) game->carList.push_back("Car" + std::to_string(i));
        game->mainCanvas = Child(root, "mainCanvas")->AddComponent<engine::CanvasGroup>();

        for (int i = 0; i < options_.levelTemplates; ++i) {
            LevelData data;
            data.targetLevelPrefab = "Level" + std::to_string(i);
            data.levelSettings.resize(4);
            levels->levelData.push_back(data);
        }
        for (int i = 0; i < 3; ++i) cities.push_back(Child(root, "city" + std::to_string(i)));
        for (GameObject* city : cities) levels->cityList.emplace_back(city);
        levels->colorList = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        levels->skyMaterial = std::make_shared<engine::Material>("sky");
        unlockPercentageText = Child(root, "unlockPercentageText")->AddComponent<engine::Text>();
        levels->unlockPercentageText = unlockPercentageText;

        economy->money = options_.startingMoney;
        moneyText = Child(root, "MoneyText")->AddComponent<engine::Text>();
        economy->MoneyText = moneyText;
        economy->MoneyPanel = Child(root, "MoneyPanel")->AddComponent<engine::RectTransform>();
        economy->SpendingMoneyText = Child(root, "SpendingMoneyText")->AddComponent<engine::Text>();
        economy->EarningMoneyText = Child(root, "EarningMoneyText")->AddComponent<engine::Text>();

        GameObject& upgradeCanvas = *Child(root, "upgradeCanvas");
        upgradeUI = upgradeCanvas.AddComponent<UpgradeUI>();
        upgradeUI->upgradeCanvasGroup = upgradeCanvas.AddComponent<engine::CanvasGroup>();
        upgradeUI->moneyUpgradeView = View(upgradeCanvas, "moneyUpgradeView");
        upgradeUI->topSpeedView = View(upgradeCanvas, "topSpeedView");
        upgradeUI->handlingView = View(upgradeCanvas, "handlingView");
        upgradeUI->accelerationView = View(upgradeCanvas, "accelerationView");
        upgrades->upgradeUI = upgradeUI;
        upgrades->moneySprite = "money";
        upgrades->videoSprite = "video";
        SetUp(upgrades->topSpeedUpgrade, "TOP SPEED", 0.0f, 5.0f);
        SetUp(upgrades->handlingUpgrade, "HANDLING", 0.0f, 1.0f);
        SetUp(upgrades->accelerationUpgrade, "ACCELERATION", 0.0f, 0.5f);
        SetUp(upgrades->moneyUpgrade, "INCOME", 1.0f, 0.1f);

        GameObject& slider = *Child(root, "CarSlider");
        garage->CarSlider = &slider.transform();
        for (int i = 0; i < kPodiums; ++i) {
            GameObject& podium = *Child(slider, "Podium" + std::to_string(i));
            auto* selector = podium.AddComponent<PodiumCarSelector>();
            selector->CarSelection = static_cast<PodiumCars>(i);
            for (int m = 0; m < kPodiums; ++m) {
                GameObject* model = Child(podium, "model" + std::to_string(m));
                model->SetActive(false);
                selector->CarObjects.emplace_back(model);
            }
            garage->CarPodiumsList.emplace_back(selector);
            garage->UnlockableCarSprites.push_back("car" + std::to_string(i));
        }
        garage->UnlockedSign = Child(root, "UnlockedSign");
        garage->UnlockedSign->SetActive(false);
        garage->GarageButton = Child(root, "GarageButton")->AddComponent<engine::Button>();
        garage->ExitGarageButton = Child(root, "ExitGarageButton")->AddComponent<engine::Button>();
        garage->RightButton = Child(root, "RightButton")->AddComponent<engine::Button>();
        garage->LeftButton = Child(root, "LeftButton")->AddComponent<engine::Button>();
        garage->SelectCarButton = Child(root, "SelectCarButton")->AddComponent<engine::Button>();
        garage->SelectedText = Child(root, "SelectedText");
        garage->NotAvailableText = Child(root, "NotAvailableText");
        garage->CarNameText = Child(root, "CarNameText")->AddComponent<engine::Text>();
        garage->tierText = Child(root, "tierText")->AddComponent<engine::Text>();
        garage->PlayerStatsText = Child(root, "PlayerStatsText")->AddComponent<engine::Text>();
        garage->GarageFadePanel = Child(root, "GarageFadePanel")->AddComponent<engine::Image>();
        garage->GarageFadePanel->gameObject().SetActive(false);
        garage->GarageScene = Child(root, "GarageScene");
        garage->GarageScene->SetActive(false);
        garage->MoveDistance = 10.0f;
        garage->TierAColor = {1, 0, 0, 1};

        pool->moneyCollectiblePrefab = "Coin";
        pool->moneyPoolCount = options_.coins;
        pool->poolParent = &Child(root, "poolParent")->transform();

        GameObject& bossCanvas = *Child(root, "bossCanvas");
        boss = bossCanvas.AddComponent<BossProgressionController>();
        boss->canvasGroup = bossCanvas.AddComponent<engine::CanvasGroup>();
        boss->currentColor = {1, 1, 0, 1};
        boss->passedColor = {0, 1, 0, 1};
        boss->nextColor = {0.5f, 0.5f, 0.5f, 1};
        for (int i = 0; i < 4; ++i) {
            GameObject& node = *Child(bossCanvas, "opponent" + std::to_string(i));
            auto* view = node.AddComponent<OpponentView>();
            view->icon = Child(node, "icon")->AddComponent<engine::Image>();
            view->levelText = Child(node, "levelText")->AddComponent<engine::Text>();
            boss->opponents.emplace_back(view);
        }
        for (int i = 0; i < 3; ++i)
            boss->connections.emplace_back(
                Child(bossCanvas, "bar" + std::to_string(i))->AddComponent<engine::Image>());
        game->bossProgressionController = boss;

        networkPanel = Child(root, "NetworkPanel");
        networkPanel->SetActive(false);
        connection->NetworkPanel = networkPanel;

        levelText = Child(root, "levelText")->AddComponent<engine::Text>();
        ui->levelText = levelText;
        GameObject& hand = *Child(root, "handSlide");
        auto* handSlide = hand.AddComponent<HandSlideController>();
        handSlide->handSliderGroup = hand.AddComponent<engine::CanvasGroup>();
        handSlide->handObject = Child(hand, "hand")->AddComponent<engine::RectTransform>();
        handSlide->leftPositionX = -200.0f;
        handSlide->rightPositionX = 200.0f;
        ui->handSlide = handSlide;
        carOfferPanel = Child(root, "CarOfferPanel");
        carOfferPanel->SetActive(false);
        ui->CarOfferPanel = carOfferPanel;
        ui->CarOfferImage = Child(root, "CarOfferImage")->AddComponent<engine::Image>();

        if (options_.loadingScreen) {
            GameObject& screen = *Child(root, "loading");
            loading = screen.AddComponent<LoadingManager>();
            loadingPanel = Child(screen, "loadingPanel");
            loadingBG = Child(screen, "loadingBG");
            loadingPanel->SetActive(false);
            loadingBG->SetActive(false);
            loading->loadingPanel = loadingPanel;
            loading->loadingBG = loadingBG;
        }
        if (options_.remoteConfig) {
            GameObject& remote = *Child(root, "RemoteConfig");
            remote.AddComponent<ZephlinSDK::RemoteConfig>()->remoteConfigValues =
                remote.AddComponent<ZephlinSDK::RemoteConfigValues>();
        }
        if (options_.appOpenMinSessions > 0) {
            GameObject& sdk = *Child(root, "ZephlinSDKManager");
            auto* appOpen = sdk.AddComponent<AppOpenAdsController>();
            appOpen->minSessionCountToShowAppOpen = options_.appOpenMinSessions;
            auto* manager = sdk.AddComponent<ZephlinSDK::ZephlinSDKManager>();
            manager->zephlinSDKData = std::make_shared<ZephlinSDK::ZephlinSDKData>();
            manager->appOpenAdsController = appOpen;
            game->zephlinSDKManager = manager;
        }
    }

    WorldOptions options_;
};

}  // namespace game_testing
