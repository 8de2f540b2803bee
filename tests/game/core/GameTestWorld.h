#pragma once
// The real game scene, built by game::BuildGameScene as every host builds it, from the small
// fixture content in tests/game/fixture-content (with a test's changes to the records), on the
// preference store installed by the test. Each test builds its own; a restart is a second world
// on the same store.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Car.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/MoneyCollectible.h"
#include "game/core/NetworkConnectionController.h"
#include "game/core/PoolManager.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceVehicle.h"
#include "game/progression/BossProgressionController.h"
#include "game/progression/CarOfferManager.h"
#include "game/progression/EconomyManager.h"
#include "game/progression/GarageManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/progression/UpgradeUI.h"
#include "game/runner/Gate.h"
#include "game/runner/GateGroup.h"
#include "game/runner/InputHandler.h"
#include "game/runner/InputManager.h"
#include "game/runner/PlayerController.h"
#include "game/scene/Content.h"
#include "game/scene/GameScene.h"
#include "game/sdk/AppOpenAdsController.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/ZephlinSDKManager.h"
#include "game/tuning/CarTuningManager.h"
#include "game/tuning/PowerText.h"
#include "game/tuning/TuningManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/UIManager.h"

namespace game_testing {

using namespace game;
using engine::GameObject;
using engine::Ref;

// The fixture content: five straight 300 m levels of four pair-gate slots (Exhaust 0 on both
// sides), eleven cars "Car0".."Car10" on the shipped podiums, $100 to start, eight coins,
// upgrade costs 100, 200, 400. Catalogue entry i of every list is model i, icon "<Kind><i>"
// and power i + 1 (0 for the kinds without power); Color and Window entries hold colour
// (0.1 i, 0.5, 1 - 0.1 i, 1).
inline const Content& FixtureContent() {
    static const Content content = [] {
        ContentFiles files;
        Content parsed;
        auto error = ReadContentFiles(GEARGATE_FIXTURE_CONTENT_DIR, files);
        if (!error) error = ParseContent(files, parsed);
        if (error) throw std::runtime_error("fixture content: " + *error);
        return parsed;
    }();
    return content;
}

struct WorldOptions {
    int levelTemplates = 5;
    float startingMoney = 100.0f;
    int coins = 8;
    // Fly texts in each car's pool.
    int flyTexts = 3;
    // The loading screen starts the game when it is done; without it the loading manager is
    // switched off before it starts and the test calls StartGame.
    bool loadingScreen = false;
    // The remote configuration answers (no source is configured: it reports the services
    // unavailable); without it the remote configuration component is removed after assembly,
    // so that nothing answers and the test says when the values are ready.
    bool remoteConfig = false;
    // > 0: the app-open controller wants that many starts; adverts never fill.
    int appOpenMinSessions = 0;
    std::vector<float> upgradeCosts{100.0f, 200.0f, 400.0f};
    float costIncreaseMultiplier = 1.5f;
    // Every level template's track: straight along +z from the origin, this many metres.
    float trackLength = 300.0f;
    // The car templates' speeds.
    float movementSpeed = 15.0f;
    float sideMovementSpeed = 0.2f;
    float rotateSpeed = 8.0f;
    float wheelRotateSpeed = 10.0f;
    float vehicleBodyRotateSpeed = 6.0f;
};

// The fixture content with the options applied.
inline Content WorldContent(const WorldOptions& options) {
    Content content = FixtureContent();
    content.levels.templates.resize(static_cast<size_t>(options.levelTemplates));
    content.levels.levelData.resize(static_cast<size_t>(options.levelTemplates));
    for (LevelTemplate& t : content.levels.templates)
        t.track = {{0, 0, 0}, {0, 0, options.trackLength / 2}, {0, 0, options.trackLength}};
    content.economy.money = options.startingMoney;
    content.economy.moneyPoolCount = options.coins;
    for (UpgradeRecord* up : {&content.economy.moneyUpgrade, &content.economy.topSpeedUpgrade,
                              &content.economy.handlingUpgrade, &content.economy.accelerationUpgrade}) {
        up->upgradeCostList = options.upgradeCosts;
        up->costIncreaseMultiplier = options.costIncreaseMultiplier;
    }
    content.tuning.carTuning.flyTextCount = options.flyTexts;
    for (CarTemplate& car : content.cars.carTemplates) {
        car.movementSpeed = options.movementSpeed;
        car.sideMovementSpeed = options.sideMovementSpeed;
        car.rotateSpeed = options.rotateSpeed;
        car.wheelRotateSpeed = options.wheelRotateSpeed;
        car.vehicleBodyRotateSpeed = options.vehicleBodyRotateSpeed;
    }
    return content;
}

class GameWorld {
public:
    static constexpr int kPodiums = kPodiumCarsCount;
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameWorld(const WorldOptions& options = {}) {
        engine::InputHost::Reset();
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::Screen::dpi = 0.0f;
        if (options.appOpenMinSessions > 0) {
            engine::AdNetworkSettings never;
            never.fillRate = 0.0f;
            scene.System<engine::Services>().ads.SetSettings(never);
        }
        BuildGameScene(scene, WorldContent(options));
        if (!options.remoteConfig) {
            // Its answers arrive in later frames; without the component nothing takes them.
            scene.DestroyImmediate(scene.FindObjectOfType<ZephlinSDK::RemoteConfig>());
            ZephlinSDK::RemoteConfig::isRemoteReady = false;
            ZephlinSDK::RemoteConfig::isInit = false;
            ZephlinSDK::RemoteConfig::isTimeOut = false;
        }
        Find();
        if (options.appOpenMinSessions > 0)
            scene.FindObjectOfType<AppOpenAdsController>()->minSessionCountToShowAppOpen =
                options.appOpenMinSessions;
        if (!options.loadingScreen) {
            loading->gameObject().SetActive(false);
            loadingPanel->SetActive(false);
            loadingBG->SetActive(false);
        }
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
    TuningManager* catalogue = nullptr;
    AudioManager* audio = nullptr;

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
    // A catalogue entry; tests change entries in place before fitting them.
    Tune& Entry(TuneType type, int index) { return const_cast<Tune&>(*catalogue->GetTune(type, index)); }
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
    // The scene's own references, as the assembly set them.
    void Find() {
        GameObject& managers = *scene.Find("GameManager");
        game = managers.GetComponent<GameManager>();
        levels = game->levelManager.Get();
        economy = game->economyManager.Get();
        upgrades = game->upgradeManager.Get();
        upgradeUI = upgrades->upgradeUI.Get();
        garage = game->garageManager.Get();
        pool = game->poolManager.Get();
        boss = game->bossProgressionController.Get();
        connection = game->connectionController.Get();
        ui = game->uiManager.Get();
        offers = game->carOfferManager.Get();
        catalogue = game->tuningManager.Get();
        audio = game->audioManager.Get();
        input = managers.GetComponent<InputHandler>();
        inputManager = managers.GetComponent<InputManager>();
        loading = scene.FindObjectOfType<LoadingManager>();
        loadingPanel = loading->loadingPanel.Get();
        loadingBG = loading->loadingBG.Get();
        levelText = ui->levelText.Get();
        moneyText = economy->MoneyText.Get();
        unlockPercentageText = levels->unlockPercentageText.Get();
        networkPanel = connection->NetworkPanel.Get();
        carOfferPanel = ui->CarOfferPanel.Get();
        driftTimeText = ui->driftTimeText.Get();
        moneyCollectionTimeText = ui->moneyCollectionTimeText.Get();
        for (const Ref<GameObject>& city : levels->cityList) cities.push_back(city.Get());
    }
};

}  // namespace game_testing
