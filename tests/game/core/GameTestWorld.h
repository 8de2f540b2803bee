#pragma once
// A headless game scene with every manager the start-up touches, wired as the scene would
// wire it, on the preference store installed by the test. Each test builds its own; a restart
// is a second world on the same store.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Services.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BrickWall.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/MoneyCollectible.h"
#include "game/core/NetworkConnectionController.h"
#include "game/core/Nitro.h"
#include "game/core/PoolManager.h"
#include "game/core/Tags.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceVehicle.h"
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
#include "game/runner/Gate.h"
#include "game/runner/GateGroup.h"
#include "game/runner/HandSlideController.h"
#include "game/runner/InputHandler.h"
#include "game/runner/InputManager.h"
#include "game/runner/PlayerCollider.h"
#include "game/runner/PlayerController.h"
#include "game/runner/PowerText.h"
#include "game/runner/SmoothFollow.h"
#include "game/sdk/AppOpenAdsController.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/ZephlinSDKData.h"
#include "game/sdk/ZephlinSDKManager.h"
#include "game/tuning/CarTuningManager.h"
#include "game/tuning/TuningManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UIManager.h"

namespace game_testing {

using namespace game;
using engine::GameObject;
using engine::Ref;

struct WorldOptions {
    int levelTemplates = 5;
    float startingMoney = 100.0f;
    int coins = 8;
    // Fly texts in each car's pool.
    int flyTexts = 3;
    // An SDK manager without ad unit controllers: rewarded requests grant the reward at once.
    bool sdkManager = false;
    // The loading screen (LoadingManager) starts the game when it is done; without it the
    // test calls StartGame.
    bool loadingScreen = false;
    // The real remote configuration with no source: it never becomes ready.
    bool remoteConfig = false;
    // > 0: an SDK manager whose app-open controller wants that many starts; adverts never fill.
    int appOpenMinSessions = 0;
    std::vector<float> upgradeCosts{100.0f, 200.0f, 400.0f};
    float costIncreaseMultiplier = 1.5f;
    // Every level template's track: straight along +z from the origin, this many metres.
    float trackLength = 300.0f;
    // The runner end trigger stands this far before the end of the track.
    float runnerEndBeforeEnd = 20.0f;
    // The car templates' speeds.
    float movementSpeed = 15.0f;
    float sideMovementSpeed = 0.2f;
    float rotateSpeed = 8.0f;
    float wheelRotateSpeed = 10.0f;
    float vehicleBodyRotateSpeed = 6.0f;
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
        engine::InputHost::Reset();
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::Screen::dpi = 0.0f;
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
    InputHandler* input = nullptr;
    InputManager* inputManager = nullptr;
    engine::Text* driftTimeText = nullptr;
    engine::Text* moneyCollectionTimeText = nullptr;

    void StartGame() { game->Initialize(); }
    // Frames with the touch tracker's input: a touch began or moved stays down until ended.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::InputHost::BeginFrame(touches.NextFrame());
            scene.Frame(kFrame);
        }
    }
    // One finger, as the protocol's touch command gives it; each takes effect in the next frame.
    engine::TouchTracker touches;
    void TouchBegan(float x, float y) { touches.Began({x, y}); }
    void TouchMoved(float x, float y) { touches.Moved({x, y}); }
    void TouchEnded(float x, float y) { touches.Ended({x, y}); }

    Level* CurrentLevel() const { return levels->currentLevel.Get(); }
    DragRaceManager* RaceManager() const {
        Level* level = CurrentLevel();
        return level ? level->raceManager.Get() : nullptr;
    }
    // The coins placed on the track now.
    int ActiveCoins() const {
        int n = 0;
        for (const auto& coin : pool->moneyPool) n += coin && coin->gameObject().activeInHierarchy() ? 1 : 0;
        return n;
    }
    // The level template index built last, from its prefab name ("Level3" is 3).
    int BuiltTemplate() const {
        Level* level = levels->currentLevel.Get();
        if (!level) return -1;
        return std::stoi(level->levelData().targetLevelPrefab.substr(5));
    }
    PlayerController* Car() const { return game->currentPlayerController.Get(); }
    CarTuningManager* Tuning() const { return game->currentTuningManager.Get(); }
    // The catalogue: entry i of every list is model i, icon "<Kind><i>" and power i + 1;
    // Color and Window entries hold colour (0.1 i, 0.5, 1 - 0.1 i, 1). Tests change entries
    // in place before fitting them.
    TuningManager* catalogue = nullptr;
    Tune& Entry(TuneType type, int index) { return const_cast<Tune&>(*catalogue->GetTune(type, index)); }
    AudioManager* audio = nullptr;
    // Gate group i of the current level, in track order.
    GateGroup* Group(size_t i) const {
        Level* level = levels->currentLevel.Get();
        return level && i < level->gateGroups.size() ? level->gateGroups[i].Get() : nullptr;
    }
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
                auto* track = root.AddComponent<engine::SplinePath>();
                const float length = options_.trackLength;
                track->SetPoints(std::vector<engine::Vector3>{{0, 0, 0}, {0, 0, length / 2}, {0, 0, length}});
                auto* level = root.AddComponent<Level>();
                level->levelSplineComputer = track;
                level->driftMesh = Child(root, "driftMesh")->AddComponent<engine::SplineMesh>();
                level->driftMesh->spline = track;
                level->moneyCollectMesh = Child(root, "moneyCollectMesh")->AddComponent<engine::SplineMesh>();
                level->moneyCollectMesh->spline = track;
                level->driftStartIndicator =
                    Marker(root, "driftStartIndicator", track, Tags::DriftStartCollider);
                level->driftEndIndicator = Marker(root, "driftEndIndicator", track, Tags::DriftEndCollider);
                level->moneyStartIndicator =
                    Marker(root, "moneyStartIndicator", track, Tags::MoneyStartCollider);
                level->moneyEndIndicator = Marker(root, "moneyEndIndicator", track, Tags::MoneyEndCollider);
                engine::SplinePositioner* end = Marker(root, "runnerEnd", track, Tags::RunnerEnd);
                end->SetDistance(length - options_.runnerEndBeforeEnd);
                end->RebuildImmediate();

                GameObject& race = *Child(root, "raceManager");
                auto* manager = race.AddComponent<DragRaceManager>();
                GameObject& vehicle = *Child(race, "dragVehicle");
                manager->dragVehicle = vehicle.AddComponent<DragRaceVehicle>();
                manager->dragVehicle->EngineAudioSource = vehicle.AddComponent<engine::AudioSource>();
                manager->cameraHolder = Child(race, "cameraHolder");
                manager->cameraHolder->transform().localPosition = {0, 2, length - 10};
                level->raceManager = manager;
            });
        }
        for (int i = 0; i < kPodiums; ++i) {
            scene.RegisterPrefab("Car" + std::to_string(i), [this](GameObject& root) {
                auto* player = root.AddComponent<PlayerController>();
                player->splineFollower = root.AddComponent<engine::SplineFollower>();
                auto* tuning = root.AddComponent<CarTuningManager>();
                tuning->powerText = Child(root, "powerText")->AddComponent<engine::Text>();
                tuning->carBody = Child(root, "carBody");
                AddRunnerParts(root, *player, *tuning);
                AddTuningParts(root, *tuning);
            });
        }
        scene.RegisterPrefab("Coin", [this](GameObject& root) {
            root.tag = std::string(Tags::MoneyObject);
            auto* coin = root.AddComponent<MoneyCollectible>();
            coin->positioner = root.AddComponent<engine::SplinePositioner>();
            coin->collectParticle = Child(root, "collectParticle")->AddComponent<engine::ParticleSystem>();
            coin->collectParticle->playOnAwake = false;
            coin->moneyObject = Child(root, "moneyObject");
            auto* collider = root.AddComponent<engine::SphereCollider>();
            collider->isTrigger = true;
            coin->moneyCollider = collider;
        });
        scene.RegisterPrefab("Nitro", [this](GameObject& root) {
            root.tag = std::string(Tags::NosObject);
            auto* nitro = root.AddComponent<Nitro>();
            nitro->positioner = root.AddComponent<engine::SplinePositioner>();
            nitro->nosObject = Child(root, "nosObject");
            nitro->collectParticle = Child(root, "collectParticle")->AddComponent<engine::ParticleSystem>();
            nitro->collectParticle->playOnAwake = false;
            auto* collider = root.AddComponent<engine::SphereCollider>();
            collider->isTrigger = true;
            nitro->nosCollider = collider;
        });
        scene.RegisterPrefab("BrickWall", [this](GameObject& root) {
            root.tag = std::string(Tags::BrickWallCollider);
            auto* wall = root.AddComponent<BrickWall>();
            wall->positioner = root.AddComponent<engine::SplinePositioner>();
            wall->explosionForce = 500.0f;
            wall->explosionRadius = 3.0f;
            auto* trigger = root.AddComponent<engine::BoxCollider>();
            trigger->isTrigger = true;
            trigger->size = {2.0f, 1.5f, 0.4f};
            trigger->center = {0, 0.75f, 0};
            for (int b = 0; b < 3; ++b) {
                GameObject& brick = *Child(root, "Brick");
                brick.transform().localPosition = {0.6f * static_cast<float>(b - 1), 0.25f, 0};
                brick.AddComponent<engine::BoxCollider>()->size = {0.5f, 0.25f, 0.3f};
                brick.AddComponent<engine::Rigidbody>()->useGravity = false;
            }
        });
        scene.RegisterPrefab("GateGroup", [this](GameObject& root) { BuildGateGroup(root); });
    }

    // A section or end marker: a trigger with the tag, placed on the track.
    engine::SplinePositioner* Marker(GameObject& root, const std::string& name, engine::SplinePath* track,
                                     std::string_view tag) {
        GameObject& marker = *Child(root, name);
        marker.tag = std::string(tag);
        auto* positioner = marker.AddComponent<engine::SplinePositioner>();
        positioner->spline = track;
        auto* trigger = marker.AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {8.0f, 3.0f, 0.5f};
        trigger->center = {0, 1.5f, 0};
        return positioner;
    }

    // What the runner car carries: the yawing avatar with its body and wheels, the camera, the
    // smoke and skids, and the trigger that meets the level's tags.
    void AddRunnerParts(GameObject& root, PlayerController& player, CarTuningManager& tuning) {
        root.tag = std::string(Tags::Player);
        player.movementSpeed = options_.movementSpeed;
        player.sideMovementSpeed = options_.sideMovementSpeed;
        player.rotateSpeed = options_.rotateSpeed;
        player.wheelRotateSpeed = options_.wheelRotateSpeed;
        player.vehicleBodyRotateSpeed = options_.vehicleBodyRotateSpeed;
        GameObject& avatar = *Child(root, "avatarHolder");
        player.avatarHolder = &avatar;
        player.vehicleBody = Child(avatar, "vehicleBody");
        player.carBodyObject = tuning.carBody;
        player.tyreObject = Child(avatar, "tyreObject");
        player.leftFrontWheel = Child(*player.tyreObject, "leftFrontWheel");
        player.rightFrontWheel = Child(*player.tyreObject, "rightFrontWheel");
        player.leftRearWheel = Child(*player.tyreObject, "leftRearWheel");
        player.rightRearWheel = Child(*player.tyreObject, "rightRearWheel");
        player.leftSmokeParticle = Child(avatar, "leftSmokeParticle")->AddComponent<engine::ParticleSystem>();
        player.rightSmokeParticle =
            Child(avatar, "rightSmokeParticle")->AddComponent<engine::ParticleSystem>();
        player.tyreSkids.emplace_back(Child(avatar, "tyreSkid")->AddComponent<engine::TrailRenderer>());
        GameObject& camera = *Child(root, "cameraReference");
        camera.AddComponent<SmoothFollow>();
        player.cameraReference = &camera;
        auto* trigger = root.AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {1.8f, 1.4f, 4.2f};
        trigger->center = {0, 0.7f, 0};
        auto* collider = root.AddComponent<PlayerCollider>();
        collider->carTuningManager = &tuning;
        collider->playerController = &player;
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
        FillCatalogue(*tuning);
        catalogue = tuning;
        AddAudio(managers);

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
        levels->gateGroupPrefab = "GateGroup";
        levels->nitroPrefab = "Nitro";
        levels->brickWallPrefab = "BrickWall";
        input = managers.AddComponent<InputHandler>();
        inputManager = managers.AddComponent<InputManager>();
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
        driftTimeText = Child(root, "driftTimeText")->AddComponent<engine::Text>();
        ui->driftTimeText = driftTimeText;
        moneyCollectionTimeText = Child(root, "moneyCollectionTimeText")->AddComponent<engine::Text>();
        ui->moneyCollectionTimeText = moneyCollectionTimeText;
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
        } else if (options_.sdkManager) {
            auto* manager = Child(root, "ZephlinSDKManager")->AddComponent<ZephlinSDK::ZephlinSDKManager>();
            manager->zephlinSDKData = std::make_shared<ZephlinSDK::ZephlinSDKData>();
            game->zephlinSDKManager = manager;
        }
    }

    static void FillCatalogue(TuningManager& tuning) {
        const std::pair<TuneType, std::vector<Tune>*> lists[] = {
            {TuneType::Exhaust, &tuning.exhaustTuneList},
            {TuneType::Spoiler, &tuning.spoilerTuneList},
            {TuneType::Color, &tuning.colorTuneList},
            {TuneType::Rim, &tuning.rimTuneList},
            {TuneType::Window, &tuning.windowTuneList},
            {TuneType::Engine, &tuning.engineTuneList},
            {TuneType::RearLights, &tuning.rearLightsTuneList},
            {TuneType::FrontLights, &tuning.frontLightsTuneList},
            {TuneType::Coating, &tuning.coatingTuneList}};
        for (const auto& [type, list] : lists) {
            const bool powered = type == TuneType::Exhaust || type == TuneType::Spoiler ||
                                 type == TuneType::Rim || type == TuneType::Engine;
            for (int i = 0; i < 10; ++i) {
                Tune t;
                t.index = i;
                t.icon = std::string(TuneTypeName(type)) + std::to_string(i);
                t.powerIncrease = powered ? static_cast<float>(i + 1) : 0.0f;
                t.type = type;
                if (type == TuneType::Color || type == TuneType::Window)
                    t.color = {0.1f * static_cast<float>(i), 0.5f, 1.0f - 0.1f * static_cast<float>(i), 1.0f};
                list->push_back(t);
            }
        }
    }

    // The one-shot sounds the tuning and the runner play, each its own clip.
    void AddAudio(GameObject& managers) {
        audio = managers.AddComponent<AudioManager>();
        auto source = [&](const char* name) {
            return Child(managers, name)->AddComponent<engine::AudioSource>();
        };
        audio->audioSource = source("audioSource");
        audio->audioSourceBackup = source("audioSourceBackup");
        audio->audioSourceDrift = source("audioSourceDrift");
        auto clip = [](const char* name) { return std::make_shared<engine::AudioClip>(name, 0.5f); };
        audio->gateSuccessSound = clip("gateSuccess");
        audio->gateFailSound = clip("gateFail");
        audio->spraySound = clip("spray");
        audio->wallBreakingSound = clip("wallBreaking");
        audio->collectSound = clip("collect");
        game->audioManager = audio;
    }

    // The gate-group template: a pair at -1.75 and +1.75 m and a single gate in the middle,
    // each with its trigger, labels, pictures and frame; seven distinct colours.
    void BuildGateGroup(GameObject& root) {
        auto* group = root.AddComponent<GateGroup>();
        group->positioner = root.AddComponent<engine::SplinePositioner>();
        group->bestColor = {0, 1, 0, 1};
        group->goodColor = {1, 1, 0, 1};
        group->badColor = {1, 0, 0, 1};
        group->neutralColor = {0.5f, 0.5f, 0.5f, 1};
        group->rewardedColor = {0, 0, 1, 1};
        group->rewardedHeaderTextColor = {1, 0.8f, 0, 1};
        group->rewardedGateMaterialColor = {1, 0.5f, 0, 1};
        group->gate1 = BuildGate(root, "gate1", -1.75f);
        group->gate2 = BuildGate(root, "gate2", 1.75f);
        group->singleGate = BuildGate(root, "singleGate", 0.0f);
    }
    Gate* BuildGate(GameObject& group, const std::string& name, float x) {
        GameObject& o = *Child(group, name);
        o.transform().localPosition = {x, 0, 0};
        o.tag = std::string(Tags::Gate);
        auto* gate = o.AddComponent<Gate>();
        gate->gateParent = &o;
        auto* trigger = o.AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        // Narrower than the gate: a car on the centre line passes between the pair.
        trigger->size = {1.6f, 3.3f, 0.6f};
        trigger->center = {0, 1.65f, 0};
        gate->powerText = Add<engine::Text>(o, "powerText");
        gate->headerText = Add<engine::Text>(o, "headerText");
        gate->iconRenderer = Add<engine::SpriteRenderer>(o, "iconRenderer");
        gate->background = Add<engine::SpriteRenderer>(o, "background");
        static const auto frame = std::make_shared<engine::Material>("gateFrame", "Lit");
        gate->gateMeshRenderer = Add<engine::MeshRenderer>(o, "gateMeshRenderer");
        gate->gateMeshRenderer->SetSharedMaterial(frame);
        gate->gateTableRenderer = Add<engine::MeshRenderer>(o, "gateTableRenderer");
        gate->gateTableRenderer->SetSharedMaterial(frame);
        gate->videoIconObject = Child(o, "videoIconObject");
        gate->colorBucketHolder = Child(o, "colorBucketHolder");
        gate->colorBucketColoredPart =
            Add<engine::SpriteRenderer>(*gate->colorBucketHolder, "colorBucketColoredPart");
        gate->colorWindowHolder = Child(o, "colorWindowHolder");
        gate->windowColoredPart = Add<engine::SpriteRenderer>(*gate->colorWindowHolder, "windowColoredPart");
        return gate;
    }

    // What the car carries for its tuning: the fly-text pool, body and window materials, four
    // wheels with their animation rims, ten rim meshes a side, ten coatings, and ten exhausts,
    // spoilers and engines on the body (odd exhausts are two pipes, as a built model may be).
    void AddTuningParts(GameObject& root, CarTuningManager& tuning) {
        GameObject& pool = *Child(root, "flyTextPool");
        auto* fly = root.AddComponent<PowerText>();
        for (int i = 0; i < options_.flyTexts; ++i)
            fly->flyTextPool.emplace_back(Add<engine::Text>(pool, "flyText" + std::to_string(i)));
        fly->flyTime = 0.5f;
        fly->flyDistance = 1.0f;
        tuning.powerTextComponent = fly;

        GameObject& body = *tuning.carBody;
        auto renderer = [&](const char* name) {
            auto* r = Add<engine::MeshRenderer>(body, name);
            auto m = std::make_shared<engine::Material>(name, "CarBody");
            m->SetColor("_ColorA", engine::Color::white);
            m->SetTexture("_TextureA", "white");
            m->SetFloat("_Transition", 0.0f);
            r->SetSharedMaterial(m);
            return r;
        };
        tuning.bodyMesh = renderer("bodyMesh");
        tuning.windowMesh = renderer("windowMesh");
        const char* wheels[4] = {"frontLeftTyre", "frontRightTyre", "rearLeftTyre", "rearRightTyre"};
        const char* rims[4] = {"frontLeftRimAnimating", "frontRightRimAnimating", "rearLeftRimAnimating",
                               "rearRightRimAnimating"};
        Ref<engine::Transform>* wheelFields[4] = {&tuning.frontLeftTyre, &tuning.frontRightTyre,
                                                  &tuning.rearLeftTyre, &tuning.rearRightTyre};
        Ref<GameObject>* rimFields[4] = {&tuning.frontLeftRimAnimating, &tuning.frontRightRimAnimating,
                                         &tuning.rearLeftRimAnimating, &tuning.rearRightRimAnimating};
        for (int k = 0; k < 4; ++k) {
            const engine::Vector3 at{k % 2 == 0 ? -0.8f : 0.8f, 0.35f, k < 2 ? 1.25f : -1.2f};
            GameObject& wheel = *Child(root, wheels[k]);
            wheel.transform().localPosition = at;
            wheel.AddComponent<engine::MeshFilter>();
            *wheelFields[k] = &wheel.transform();
            GameObject& rim = *Child(root, rims[k]);
            rim.transform().localPosition = at;
            rim.AddComponent<engine::MeshFilter>();
            rim.SetActive(false);
            *rimFields[k] = &rim;
        }
        for (int i = 0; i < 10; ++i) {
            auto mesh = [i](const char* side) {
                auto m = std::make_shared<engine::Mesh>();
                m->name = side + std::to_string(i);
                return m;
            };
            tuning.leftRimMeshList.push_back(mesh("rimLeft"));
            tuning.rightRimMeshList.push_back(mesh("rimRight"));
            tuning.bodyTextureList.push_back("coating_" + std::to_string(i));
            auto part = [&](const std::string& name, engine::Vector3 at) {
                GameObject* m = Child(body, name);
                m->transform().localPosition = at;
                m->SetActive(false);
                return Ref<GameObject>(m);
            };
            Ref<GameObject> exhaust = part("Exhaust_" + std::to_string(i), {0.4f, 0.3f, -2.0f});
            if (i % 2 == 1)
                for (const char* pipe : {"pipe0", "pipe1"}) Child(*exhaust, pipe);
            tuning.exhaustList.push_back(exhaust);
            tuning.spoilerList.push_back(part("Spoiler_" + std::to_string(i), {0, 1.5f, -1.6f}));
            tuning.engineList.push_back(part("Engine_" + std::to_string(i), {0, 1.0f, 1.3f}));
        }
        tuning.vibratoVal = 10;
        tuning.elasticity = 1.0f;
        tuning.time = 0.3f;
        tuning.bounceMultiplier = 0.25f;
    }

    WorldOptions options_;
};

}  // namespace game_testing
