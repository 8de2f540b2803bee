// The game's scene: managers, the SDK layer, the world and the interface, wired from content.
#include "game/scene/GameScene.h"

#include <cstdio>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/openal/SoundBank.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/assets/MeshBlocks.h"
#include "engine/render/assets/SpriteRegistry.h"
#include "game/assets/CarPictures.h"
#include "game/assets/GameModelLibrary.h"
#include "game/assets/GameSounds.h"
#include "game/assets/GameSprites.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/NetworkConnectionController.h"
#include "game/core/PlayerPrefRules.h"
#include "game/core/PoolManager.h"
#include "game/progression/BossProgressionController.h"
#include "game/progression/CarOfferManager.h"
#include "game/progression/EconomyManager.h"
#include "game/progression/GarageManager.h"
#include "game/progression/PodiumCarSelector.h"
#include "game/progression/UpgradeManager.h"
#include "game/scene/DragRacePrefabs.h"
#include "game/scene/RunnerPrefabs.h"
#include "game/scene/TuningPrefabs.h"
#include "game/sdk/AppOpenAdsController.h"
#include "game/sdk/AttributionManager.h"
#include "game/sdk/BannerAdController.h"
#include "game/sdk/InterAdController.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/RemoteConfigValues.h"
#include "game/sdk/RewardedAdController.h"
#include "game/sdk/ZephlinSDKManager.h"
#include "game/tuning/TuningManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/ObjectRotator.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIManager.h"

namespace game {
using namespace engine;

namespace {

// Turns the loaded content into a running scene. SetUpGame reads the content, registers models and
// pictures, builds the scene, refuses it if a reference is unset and only then adds the game's
// commands. BuildGameScene prepares what the scene relies on, namely clean render settings, rules
// for stored values and the prefabs, before Assemble creates the objects. Assemble puts the
// managers on one object, connects them through GameManager, copies content into them and then
// adds the world, the garage, the interface and the SDK layer. The race interface record is shared
// between the prefabs and the interface that fills it.
void FillTuning(TuningManager& tuning, const TuningContent& content) {
    // In TuneType order.
    std::vector<Tune>* lists[kTuneTypeCount] = {
        &tuning.exhaustTuneList,    &tuning.spoilerTuneList,     &tuning.colorTuneList,
        &tuning.rimTuneList,        &tuning.windowTuneList,      &tuning.engineTuneList,
        &tuning.rearLightsTuneList, &tuning.frontLightsTuneList, &tuning.coatingTuneList};
    // One index picks both the manager's list and the content's, so the array above has to follow
    // the enum exactly. A new tune type without an entry there would leave a null pointer in the
    // last place, and this loop would write through it.
    for (int k = 0; k < kTuneTypeCount; ++k) *lists[k] = content.lists[static_cast<size_t>(k)];
}

// Copies only the configured values of an upgrade; other fields of the Upgrade keep what they had.
void SetUpgrade(Upgrade& upgrade, const UpgradeRecord& c) {
    upgrade.upgradeName = c.upgradeName;
    upgrade.upgradeIcon = c.upgradeIcon;
    upgrade.initialAmount = c.initialAmount;
    upgrade.amountToIncrease = c.amountToIncrease;
    upgrade.upgradeCostList = c.upgradeCostList;
    upgrade.costIncreaseMultiplier = c.costIncreaseMultiplier;
    upgrade.amountPrefix = c.amountPrefix;
}

void AddAudio(Scene& scene, GameObject& managers, AudioManager& audio) {
    auto source = [&](const char* name) {
        return scene.CreateGameObject(name, &managers.transform())->AddComponent<AudioSource>();
    };
    // Three separate sources, each on its own child object, so that the drift sound and the backup
    // do not have to share the main source's playback.
    audio.audioSource = source("audioSource");
    audio.audioSourceBackup = source("audioSourceBackup");
    audio.audioSourceDrift = source("audioSourceDrift");
    const SoundBank& s = GameSounds();
    // Each sound is looked up by a name equal to its field, so a renamed sound has to be changed
    // in the bank as well.
    audio.buttonSound = s.Get("buttonSound");
    audio.countdownSound = s.Get("countdownSound");
    audio.countdownGoSound = s.Get("countdownGoSound");
    audio.gateFailSound = s.Get("gateFailSound");
    audio.gateSuccessSound = s.Get("gateSuccessSound");
    audio.wallBreakingSound = s.Get("wallBreakingSound");
    audio.collectSound = s.Get("collectSound");
    audio.earnMoneySound = s.Get("earnMoneySound");
    audio.modificationSound = s.Get("modificationSound");
    audio.spendSound = s.Get("spendSound");
    audio.nosHitSound = s.Get("nosHitSound");
    audio.raceLostSound = s.Get("raceLostSound");
    audio.raceWonSound = s.Get("raceWonSound");
    audio.spraySound = s.Get("spraySound");
    audio.phoneRingSound = s.Get("phoneRingSound");
    audio.driftSound = s.Get("driftSound");
}

// A flat rectangle on the ground, centred on the object, size metres across x and z.
std::shared_ptr<Mesh> GroundQuad(Vector2 size, Vector2 uvRepeat) {
    auto mesh = std::make_shared<Mesh>();
    // The y of size is the length along z. A size of 8 by 81 gives half extents of 4 and 40.5.
    const float x = size.x / 2, z = size.y / 2;
    mesh->positions = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
    mesh->normals.assign(4, Vec3::up);
    mesh->uvs = {{0, 0}, {uvRepeat.x, 0}, {uvRepeat.x, uvRepeat.y}, {0, uvRepeat.y}};
    // Both triangles are ordered so that the cross product of their edges points up, in agreement
    // with the normals. With the order reversed the quad would face the ground.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    mesh->MarkModified();
    return mesh;
}

// Each plane gets its own mesh and material, named after the object, so one can be recoloured
// without touching another. An empty texture name leaves the plain colour.
GameObject* Plane(Scene& scene, GameObject& parent, const std::string& name, Vector3 position, Vector2 size,
                  Vector2 uvRepeat, Color color, const std::string& texture) {
    GameObject* o = scene.CreateGameObject(name, &parent.transform());
    o->transform().localPosition = position;
    o->AddComponent<MeshFilter>()->sharedMesh = GroundQuad(size, uvRepeat);
    auto material = std::make_shared<Material>(name, "Lit");
    material->SetColor("_BaseColor", color);
    if (!texture.empty()) material->SetTexture("_BaseMap", texture);
    auto* renderer = o->AddComponent<MeshRenderer>();
    renderer->SetMaterial(material);
    renderer->castShadows = false;
    return o;
}

// The garage row: one podium per car, each carrying a slot per car model of which only its
// own model is built (the others stay empty, inactive objects).
void BuildGarageWorld(Scene& scene, GameObject& world, GarageManager& garage, const CarsContent& cars) {
    GameObject* garageScene = scene.CreateGameObject("GarageScene", &world.transform());
    garageScene->transform().localPosition = {0, 0, -400};
    GameObject* slider = scene.CreateGameObject("CarSlider", &garageScene->transform());
    garage.GarageScene = garageScene;
    garage.CarSlider = &slider->transform();
    garage.MoveDistance = cars.MoveDistance;
    const std::vector<PodiumRecord>& podiums = cars.podiums;
    for (size_t p = 0; p < podiums.size(); ++p) {
        GameObject* podium = scene.CreateGameObject("Podium" + std::to_string(p), &slider->transform());
        // Later cars stand to the right; the slider moves left by MoveDistance for each.
        podium->transform().localPosition = {garage.MoveDistance * static_cast<float>(p), 0, 0};
        GameModels().Build("Podium", *podium);
        auto* selector = podium->AddComponent<PodiumCarSelector>();
        selector->price = podiums[p].price;
        selector->CarSelection = podiums[p].CarSelection;
        for (int m = 0; m < kPodiumCarsCount; ++m) {
            const std::string model(kPodiumCarsNames[static_cast<size_t>(m)]);
            GameObject* slot = scene.CreateGameObject(model, &podium->transform());
            slot->transform().localPosition = {0, 0.45f, 0};
            if (static_cast<PodiumCars>(m) == podiums[p].CarSelection) {
                CarBuildOptions options;
                options.withParts = false;
                GameModels().BuildCar(model, *slot, options);
                // A drag turns the car on show.
                slot->AddComponent<ObjectRotator>();
            }
            slot->SetActive(false);
            selector->CarObjects.emplace_back(slot);
        }
        garage.CarPodiumsList.emplace_back(selector);
    }
    for (std::string_view m : kPodiumCarsNames)
        garage.UnlockableCarSprites.push_back("car_" + std::string(m));
    // The garage's own camera, in front of the podium in view; the car's camera is switched off
    // while the garage is shown.
    GameObject* view = scene.CreateGameObject("GarageCamera", &garageScene->transform());
    view->transform().localPosition = {0, 2.0f, -7.5f};
    view->transform().localRotation = Quat::Euler(8, 0, 0);
    auto* camera = view->AddComponent<Camera>();
    camera->depth = 2.0f;
    // A showroom of its own: a floor and a back wall close the view, so that nothing of the
    // runner's world (the road, its gates, the car's power text) shows behind the podium.
    camera->farClipPlane = 60.0f;
    const Color wall{0.12f, 0.14f, 0.21f, 1.0f};
    Plane(scene, *garageScene, "GarageFloor", {0, -0.02f, 5.0f}, {120, 40}, {1, 1}, {0.2f, 0.22f, 0.29f, 1},
          "");
    GameObject* back =
        Plane(scene, *garageScene, "GarageWall", {0, 10.0f, 14.0f}, {120, 40}, {1, 1}, wall, "");
    back->transform().localRotation = Quat::Euler(-90, 0, 0);
    garageScene->SetActive(false);
}

// The city's backdrop is one mesh a material along the whole track, drawn whole whenever any of it
// is in view. Cut into blocks, only the blocks in the camera's view are drawn, and far ones lost in
// the fog not even those (GlRenderBackend).
constexpr float kCityBlock = 60.0f;

void BuildCity(Scene& scene, GameObject& city, const std::string& model) {
    const engine::BuiltModel built = GameModels().Build(model, city);
    for (const engine::ModelPiece& piece : built.pieces) {
        GameObject* o = piece.object.Get();
        auto* filter = o ? o->GetComponent<MeshFilter>() : nullptr;
        if (!filter || !filter->sharedMesh || !piece.renderer) continue;
        std::vector<std::shared_ptr<Mesh>> blocks = SplitAlongZ(*filter->sharedMesh, kCityBlock);
        if (blocks.size() < 2) continue;
        filter->sharedMesh = blocks[0];
        for (size_t k = 1; k < blocks.size(); ++k) {
            GameObject* block = scene.CreateGameObject(blocks[k]->name, &o->transform());
            block->AddComponent<MeshFilter>()->sharedMesh = blocks[k];
            auto* renderer = block->AddComponent<MeshRenderer>();
            renderer->SetSharedMaterial(piece.renderer->sharedMaterial());
            renderer->castShadows = piece.renderer->castShadows;
        }
    }
}

void BuildWorld(Scene& scene, GameObject& world, LevelManager& levels, const Content& content) {
    // Grass under everything, below each city's own ground (which reaches past the far plane from
    // every camera of the runner and the race), and the road continuing behind the start line,
    // where the camera looks from before the run. The apron reaches a metre under the track's
    // road: edge to edge, a line of grass showed through at the start line.
    Plane(scene, world, "groundPlane", {0, -0.4f, 700}, {2400, 3600}, {1, 1}, {0.42f, 0.62f, 0.34f, 1}, "");
    Plane(scene, world, "roadApron", {0, -0.002f, -39.5f}, {8, 81}, {1, 10.125f}, {0.36f, 0.37f, 0.40f, 1},
          "asphalt");
    // Each car carries its own follow camera; the world has none, so nothing draws twice.

    GameObject* sun = scene.CreateGameObject("Directional Light", &world.transform());
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform().localRotation = Quat::Euler(50, -30, 0);

    auto sky = std::make_shared<Material>("Sky", "Sky");
    sky->SetColor("_MiddleColor", content.levels.cities[0].skyColor);
    RenderSettings::skybox = sky;
    levels.skyMaterial = sky;
    for (const City& city : content.levels.cities) {
        GameObject* c = scene.CreateGameObject(city.name, &world.transform());
        BuildCity(scene, *c, city.name);
        c->SetActive(false);
        levels.cityList.emplace_back(c);
        levels.colorList.push_back(city.skyColor);
    }
}

// Connects the advert, attribution and remote settings components. The game manager must already
// exist, because it is given the SDK manager here.
void AddSdk(Scene& scene, GameObject& root, GameManager& game, const engine::GameConfig& gameConfig) {
    GameObject* sdk = scene.CreateGameObject("ZephlinSDKManager", &root.transform());
    auto* appOpen = sdk->AddComponent<AppOpenAdsController>();
    auto* manager = sdk->AddComponent<ZephlinSDK::ZephlinSDKManager>();
    manager->interAdController = sdk->AddComponent<ZephlinSDK::InterAdController>();
    manager->bannerAdController = sdk->AddComponent<ZephlinSDK::BannerAdController>();
    manager->rewardedAdController = sdk->AddComponent<ZephlinSDK::RewardedAdController>();
    manager->appOpenAdsController = appOpen;
    manager->mmpController = sdk->AddComponent<ZephlinSDK::AttributionManager>();
    // The host's keys are turned into one read-only record that the manager holds shared, so it
    // does not depend on the config staying alive.
    manager->zephlinSDKData = std::make_shared<const ZephlinSDK::ZephlinSDKData>(
        ZephlinSDK::ZephlinSDKData::FromKeys(gameConfig.sdkKeys));
    game.zephlinSDKManager = manager;

    // Remote settings live on an object of their own, next to the SDK manager and not under it.
    GameObject* remote = scene.CreateGameObject("RemoteConfig", &root.transform());
    auto* config = remote->AddComponent<ZephlinSDK::RemoteConfig>();
    config->remoteConfigValues = remote->AddComponent<ZephlinSDK::RemoteConfigValues>();
}

void Assemble(Scene& scene, GameObject& root, const Content& content, const engine::GameConfig& config,
              DragRaceHud& hud) {
    // The game manager's object comes first, so that it is Instance before anything else wakes.
    GameObject& managers = *scene.CreateGameObject("GameManager", &root.transform());
    auto* game = managers.AddComponent<GameManager>();
    auto* levels = managers.AddComponent<LevelManager>();
    auto* economy = managers.AddComponent<EconomyManager>();
    auto* upgrades = managers.AddComponent<UpgradeManager>();
    auto* garage = managers.AddComponent<GarageManager>();
    auto* pool = managers.AddComponent<PoolManager>();
    auto* connection = managers.AddComponent<NetworkConnectionController>();
    auto* ui = managers.AddComponent<UIManager>();
    auto* offers = managers.AddComponent<CarOfferManager>();
    auto* tuning = managers.AddComponent<TuningManager>();
    auto* audio = managers.AddComponent<AudioManager>();
    // Other code reaches the managers through these references, so a new manager has to be both
    // added above and connected here.
    game->tuningManager = tuning;
    game->levelManager = levels;
    game->uiManager = ui;
    game->carOfferManager = offers;
    game->poolManager = pool;
    game->garageManager = garage;
    game->economyManager = economy;
    game->upgradeManager = upgrades;
    game->connectionController = connection;
    game->audioManager = audio;
    // Holds prefab names, not objects: the same names under which RegisterCarTemplate registered
    // the cars, in the content's order.
    for (const CarTemplate& car : content.cars.carTemplates) game->carList.push_back(car.prefab);
    AddAudio(scene, managers, *audio);
    FillTuning(*tuning, content.tuning);
    // The runner and tuning managers join the same object, after the core managers are connected
    // and the tune lists are filled.
    AddRunnerManagers(scene, managers);
    AddTuningManagers(scene, managers, content);

    levels->levelData = content.levels.levelData;
    levels->forceDebugLevel = content.levels.forceDebugLevel;
    levels->debugLevelIndex = content.levels.debugLevelIndex;
    levels->debugCarIndex = content.levels.debugCarIndex;
    // Prefabs are referred to by name, so these strings must equal the registered names letter for
    // letter; the compiler cannot catch a mismatch.
    levels->gateGroupPrefab = "GateGroup";
    levels->nitroPrefab = "Nitro";
    levels->brickWallPrefab = "BrickWall";
    levels->WinTexts = content.texts.WinTexts;
    levels->LoseTexts = content.texts.LoseTexts;
    levels->WinColor = {0.35f, 0.95f, 0.4f, 1};
    levels->LoseColor = {1.0f, 0.35f, 0.3f, 1};

    economy->money = content.economy.money;
    // The four upgrades differ only in their records. The names copied here are the same ones
    // BuildGameScene passes to the rules for stored values.
    SetUpgrade(upgrades->moneyUpgrade, content.economy.moneyUpgrade);
    SetUpgrade(upgrades->topSpeedUpgrade, content.economy.topSpeedUpgrade);
    SetUpgrade(upgrades->handlingUpgrade, content.economy.handlingUpgrade);
    SetUpgrade(upgrades->accelerationUpgrade, content.economy.accelerationUpgrade);
    upgrades->moneySprite = "icon_money";
    upgrades->videoSprite = "icon_video";

    // The name RegisterCoin uses for the coin prefab.
    pool->moneyCollectiblePrefab = "Coin";
    pool->moneyPoolCount = content.economy.moneyPoolCount;
    // Hangs under the scene's root and not under a level, so removing a level does not take the
    // pool's parent with it.
    GameObject* poolParent = scene.CreateGameObject("poolParent", &root.transform());
    pool->poolParent = &poolParent->transform();
    offers->availableCarOfferingIndexes = content.cars.offerableIndexes;
    garage->TierBColor = {0.55f, 0.8f, 1.0f, 1};
    garage->TierAColor = {0.45f, 1.0f, 0.5f, 1};
    garage->TierSColor = {1.0f, 0.8f, 0.2f, 1};
    garage->TierSPlusColor = {1.0f, 0.35f, 0.8f, 1};

    GameObject& world = *scene.CreateGameObject("World", &root.transform());
    // Fills the level manager's cities, colours and sky, and gives the garage the world object to
    // stand in.
    BuildWorld(scene, world, *levels, content);
    BuildGarageWorld(scene, world, *garage, content.cars);
    // The interface wakes the settings panel, which reads the sound and vibration settings.
    BuildGameInterface(scene, managers, content, hud);
    // Comes after the interface is built, since the panel is looked up through the UI manager.
    // Without a panel the setting is simply not handed over.
    if (ui->settingsPanel) ui->settingsPanel->privacyPolicyUrl = config.privacyPolicyUrl;
    // Comes last and completes the game manager's references with the SDK manager.
    AddSdk(scene, root, *game, config);
}

}  // namespace

void BuildGameScene(Scene& scene, const Content& content, const engine::GameConfig& config) {
    // Render settings are global, so anything left by an earlier scene is cleared first. Later
    // than BuildWorld, this would throw away the new sky.
    RenderSettings::Reset();
    // Stored values are checked before anything reads them.
    const EconomyContent& e = content.economy;
    // The upgrade names come from content, so the rules are made from the loaded records and not
    // from fixed names.
    engine::Preferences::UseRules(
        game::PlayerPrefRules::Make({e.moneyUpgrade.upgradeName, e.topSpeedUpgrade.upgradeName,
                                     e.handlingUpgrade.upgradeName, e.accelerationUpgrade.upgradeName}));
    // One record with two kinds of users: the prefabs hold it as read-only, while Assemble passes
    // it on by reference to be filled in.
    auto hud = std::make_shared<DragRaceHud>();
    RegisterGamePrefabs(scene, content, hud);
    // This callback refers to local variables, so it may run only during this call, unlike the
    // prefab builders, which keep copies.
    scene.Build("Game", [&](GameObject& root) { Assemble(scene, root, content, config, *hud); });
}

}  // namespace game

namespace game {

void RegisterGameAssets(engine::Scene& scene, const engine::GameConfig& config) {
    // Has to be set before BuildGameScene, which asks the model library for cities, podiums and
    // cars.
    SetGameModelsFolder(config.contentDir);
    engine::SpriteRegistry& sprites = *scene.System<engine::SceneSprites>().registry();
    // The loading screen's (the first frame shows only it).
    GameSprites::Register(sprites, {GameSprites::kWhite, GameSprites::kCircle});
    RegisterCarPictures(sprites);
}

bool SetUpGame(engine::Scene& scene, const engine::GameConfig& config, engine::GameCommands& commands) {
    // Lives only until this function returns, so whatever is needed later must be copied out of it
    // while the scene is built.
    Content content;
    // LoadContent returns a message only on failure. Nothing has been added to the scene at that
    // point, so returning early leaves it as it was.
    if (auto error = LoadContent(config.contentDir, content)) {
        std::fprintf(stderr, "geargate: %s\n", error->c_str());
        return false;
    }
    RegisterGameAssets(scene, config);
    BuildGameScene(scene, content, config);
    // A miswired scene does not start: one line names every unset reference.
    const std::string missing = engine::MissingReferencesLine(engine::MissingReferences(scene));
    if (!missing.empty()) {
        std::fprintf(stderr, "geargate: %s\n", missing.c_str());
        return false;
    }
    // Reached only when content and wiring are complete, so after a failure the host has no state
    // command to call.
    RegisterGameCommands(commands, scene);
    return true;
}

}  // namespace game
