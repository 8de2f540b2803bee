// The protocol's state answer: a snapshot of the game for tests and bots.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderQuality.h"
#include "engine/services/Services.h"
#include "game/core/BrickWall.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/progression/EconomyManager.h"
#include "game/progression/GarageManager.h"
#include "game/progression/RewardMultiplier.h"
#include "game/scene/DragRacePrefabs.h"
#include "game/scene/GameScene.h"
#include "game/scene/RunnerPrefabs.h"
#include "game/scene/TuningPrefabs.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/RemoteConfigValues.h"
#include "game/tuning/CarTuningManager.h"
#include "game/ui/LoadingManager.h"

namespace game {
using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// An empty reference counts as not shown, and an object that is active itself still reports false
// while a parent is switched off.
bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

// The reward multiplier, end panel, unlock image and end button are dereferenced without a test,
// so the interface must have wired them into the level manager before state is asked for. The
// offer panel and the claim label may be missing: they give false and an empty string.
Json EndState(const LevelManager& levels) {
    const RewardMultiplier& reward = *levels.rewardMultiplier;
    return Json{{"upgradeOffer", Shown(levels.UpgradeOfferPanel)},
                {"endPanel", levels.EndPanel->gameObject().activeInHierarchy()},
                {"rewardMultiplier", reward.gameObject().activeInHierarchy()},
                {"multiplier", reward.CurrentMultiplier()},
                {"claimText", reward.claimButtonText ? reward.claimButtonText->text : std::string()},
                {"unlockFill", levels.UnlockImageFill->fillAmount()},
                {"endButton", levels.EndButton->gameObject().activeInHierarchy()}};
}

// The stand-in network's advert on screen and its banner.
Json AdState(const AdNetwork& ads) {
    // This is null while no advert is on screen. The fields taken from it then fall back to
    // "none", 0 and false, so the answer keeps the same keys either way; the banner is read
    // separately.
    const ShowingAdvert* advert = ads.showing();
    const char* format = "none";
    if (advert && advert->info.format == AdFormat::Interstitial) format = "interstitial";
    if (advert && advert->info.format == AdFormat::Rewarded) format = "rewarded";
    if (advert && advert->info.format == AdFormat::AppOpen) format = "appopen";
    // An advert that counts as watched sets rewardEarned only if its format is rewarded, so an
    // interstitial seen to its end still reports false.
    return Json{{"format", format},
                {"secondsLeft", advert ? advert->secondsLeft : 0.0f},
                {"rewardEarned", advert && advert->info.format == AdFormat::Rewarded && advert->watched()},
                {"closable", advert && advert->closable},
                {"banner", ads.BannerInSight()}};
}

// The walls still standing on the level's track, as a player sees them ahead.
Json WallsState(const Level& level) {
    // Starting from an explicit array makes a track without walls answer [] rather than null.
    Json walls = Json::array();
    for (const Transform* child : level.transform().children()) {
        const GameObject& o = child->gameObject();
        const BrickWall* wall = o.GetComponent<BrickWall>();
        // A wall that has been switched off is left out, and so is one without a positioner, since
        // both reported numbers come from it.
        if (!wall || !o.activeInHierarchy() || !wall->positioner) continue;
        walls.push_back(
            {{"distance", wall->positioner->distance()}, {"offsetX", wall->positioner->motionOffset.x}});
    }
    return walls;
}

// Fills the answer in stages. Time, loading, remote values, render quality and adverts need no
// GameManager and are present in every answer; the rest is added only where its owner exists. A
// missing owner leaves its key out instead of writing null, so a client has to test for the key.
Json State(Scene& scene) {
    Json s{{"ok", true},
           {"frame", Time::frameCount},
           {"time", Time::time},
           {"unscaledTime", Time::unscaledTime},
           {"timeScale", Time::timeScale}};
    // The search may find nothing, and the null test then makes loading false.
    auto* loading = scene.FindObjectOfType<LoadingManager>();
    s["loading"] = loading && Shown(loading->loadingPanel);
    s["remote"] =
        Json{{"ready", ZephlinSDK::RemoteConfig::isRemoteReady},
             {"announced", ZephlinSDK::RemoteConfig::isInit},
             {"interCooldown", ZephlinSDK::RemoteConfigValues::interCooldown},
             {"dragRaceDifficultyAdjustment", ZephlinSDK::RemoteConfigValues::dragRaceDifficultyAdjustment},
             {"runnerGatePowerAdjustment", ZephlinSDK::RemoteConfigValues::runnerGatePowerAdjustment},
             {"runnerSpeedAdjustment", ZephlinSDK::RemoteConfigValues::runnerSpeedAdjustment}};
    const engine::RenderQuality quality = engine::RenderQuality::Current();
    // Indexed by the quality level's integer value, so the names must keep the enum's order, and a
    // further level needs its own entry or the lookup runs past the array.
    static const char* const kLevels[] = {"low", "mid", "high"};
    s["render"] = Json{{"quality", kLevels[static_cast<int>(engine::RenderQuality::level)]},
                       {"renderScale", quality.renderScale},
                       {"msaaSamples", quality.msaaSamples},
                       {"blobShadows", quality.blobShadows},
                       {"particleRate", quality.particleRate}};
    s["ad"] = AdState(scene.System<Services>().ads);
    // Without a game manager the answer ends here, still with ok set to true.
    GameManager* game = GameManager::Instance.Get();
    if (!game) return s;
    if (LevelManager* levels = game->levelManager.Get()) {
        // The day counts from one: looping index 0 is day 1. The levelIndex below is passed on
        // without that shift.
        s["day"] = levels->GetLoopingLevelIndex() + 1;
        s["levelIndex"] = levels->GetCurrentLevelIndex();
    }
    if (EconomyManager* economy = game->economyManager.Get()) s["money"] = economy->money;
    if (GarageManager* garage = game->garageManager.Get()) s["selectedCarID"] = garage->SelectedCarID;
    if (game->currentPlayerController) s["carID"] = game->CurrentCarID();
    // The pool may be null here; RunnerState then reports no coins placed.
    if (game->currentPlayerController)
        s["runner"] = RunnerState(*game->currentPlayerController, game->poolManager.Get());
    if (CarTuningManager* tuning = game->currentTuningManager.Get()) {
        s["tuning"] = Json{{"total", tuning->power.totalPowerIncrease},
                           {"exhaust", tuning->power.exhaustPowerIncrease},
                           {"spoiler", tuning->power.spoilerPowerIncrease},
                           {"engine", tuning->power.enginePowerIncrease},
                           {"rims", tuning->power.rimsPowerIncrease},
                           {"topSpeedIncrease", tuning->power.topSpeedIncrease},
                           {"accelerationIncrease", tuning->power.accelerationIncrease},
                           {"handlingIncrease", tuning->power.handlingIncrease}};
        // Must follow the assignment above, which replaces the whole tuning object and would drop
        // parts set earlier.
        s["tuning"]["parts"] = CarPartsState(*tuning);
    }
    if (LevelManager* levels = game->levelManager.Get())
        if (Level* level = levels->currentLevel.Get()) {
            // Gates and walls belong to the current level, so both keys are absent when there is
            // none.
            s["gates"] = GatesState(*level);
            s["walls"] = WallsState(*level);
        }
    if (game->dragRaceManager) s["drag"] = DragRaceState(*game->dragRaceManager);
    if (LevelManager* levels = game->levelManager.Get()) s["end"] = EndState(*levels);
    Json panels = Json::object();
    // Objects are looked up by name, and one that isn't found reports false. Renaming a panel in
    // the interface code therefore turns its entry to false without any error.
    for (const char* name : {"mainCanvas", "settingsPanel", "NetworkPanel", "CarOfferPanel",
                             "UpgradeOfferPanel", "EndPanel", "GarageScene", "loadingPanel"}) {
        GameObject* o = scene.Find(name);
        panels[name] = o && o->activeInHierarchy();
    }
    // Replaces the loop's value, because a canvas can be faded out while its object stays active.
    // At an alpha of 0.3 an active canvas reports false, and exactly 0.5 is false too.
    if (game->mainCanvas) panels["mainCanvas"] = game->mainCanvas->alpha > 0.5f;
    s["panels"] = panels;
    return s;
}

}  // namespace

void RegisterGameCommands(GameCommands& commands, Scene& scene) {
    // The scene is held by reference and read anew on every request, so it must outlive the
    // command table. The request's own arguments are ignored.
    commands["state"] = [&scene](const Json&) { return State(scene); };
}

}  // namespace game
