// The street scene's protocol answers and its host set-up.
#include <algorithm>
#include <cstdio>

#include "engine/config/GameSetup.h"
#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/assets/ModelLibrary.h"
#include "game/scene/Content.h"
#include "game/scene/GameScene.h"
#include "game/scene/StreetScene.h"
#include "game/streetrace/RaceManager.h"
#include "game/streetrace/SplineVehicle.h"
#include "game/streetrace/SplineVehicleAI.h"

namespace game {
using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// Stopping or stopped after the finish line.
template <class Car>
bool Finished(const Car& car) {
    // Before the start IsStarted is false as well, so a second sign is needed: isStopping, or a
    // follower that has been switched off. A car without a follower counts as finished only
    // through isStopping.
    return !car.IsStarted && (car.isStopping || (car.splineFollower && !car.splineFollower->enabled()));
}

// speed is the displayed speed of the moment: the car's own Speed is kept only while it races.
template <class Car>
Json CarState(const Car& car) {
    const SplineFollower* f = car.splineFollower.Get();
    const bool moving = f && f->enabled();
    // A car without a follower reports zeros. followSpeed is shown times ten, so 4.5 reads as 45;
    // a negative value is clamped to 0, and a disabled follower reads 0 whatever followSpeed still
    // holds.
    return Json{{"percent", f ? f->percent() : 0.0},
                {"offsetX", f ? f->motionOffset.x : 0.0f},
                {"speed", moving ? std::max(0.0f, f->followSpeed * 10.0f) : 0.0f}};
}

}  // namespace

Json StreetState(const RaceManager& race) {
    Json s = Json::object();
    if (const SplineVehicle* car = race.splineVehicle.Get()) {
        const bool finished = Finished(*car);
        // Finished requires IsStarted to be false, so without the second term started would fall
        // back to false at the finish line.
        s["started"] = car->IsStarted || finished;
        s["countdown"] = race.CountDownText ? race.CountDownText->text : std::string();
        // Merges percent, offsetX and speed into the top level, while the racer's values go under
        // their own key.
        s.update(CarState(*car));
        s["drifting"] = car->driftSmokeHandler && car->driftSmokeHandler->IsSmokeActivated;
        s["crashed"] = car->IsCarCrashed;
        s["nos"] = car->isNosActivated;
        s["nosCount"] = car->NosCount;
        s["finished"] = finished;
    }
    if (const SplineVehicleAI* racer = race.splineVehicleAI.Get()) {
        Json r = CarState(*racer);
        r["drifting"] = racer->isDrifting;
        r["crashed"] = racer->IsCarCrashed;
        r["nos"] = racer->isNosActivated;
        r["finished"] = Finished(*racer);
        s["racer"] = r;
    }
    return s;
}

void RegisterStreetCommands(GameCommands& commands, Scene& scene) {
    // The handler keeps a reference, so the scene must outlive this entry of the command table.
    commands["state"] = [&scene](const Json&) {
        Json s{{"ok", true},
               {"frame", Time::frameCount},
               {"time", Time::time},
               {"unscaledTime", Time::unscaledTime},
               {"timeScale", Time::timeScale}};
        // Looked up on each request; without a RaceManager the answer has no street member.
        if (const RaceManager* race = scene.FindObjectOfType<RaceManager>()) s["street"] = StreetState(*race);
        return s;
    };
}

bool SetUpStreet(Scene& scene, const GameConfig& config, GameCommands& commands) {
    RegisterGameAssets(scene, config);
    Content content;
    StreetContent street;
    const std::vector<std::string> models = GameModels().CarNames();
    auto error = LoadContent(config.contentDir, content);
    // The first error wins: the street content is read only once the common content has loaded. A
    // failure returns before BuildStreetScene runs and before the state command is registered.
    if (!error) error = LoadStreetContent(config.contentDir, street, &models);
    if (error) {
        std::fprintf(stderr, "geargate: %s\n", error->c_str());
        return false;
    }
    std::vector<std::string> garageCars;
    for (const PodiumRecord& podium : content.cars.podiums)
        garageCars.emplace_back(PodiumCarsName(podium.CarSelection));
    BuildStreetScene(scene, street, garageCars);
    RegisterStreetCommands(commands, scene);
    return true;
}

}  // namespace game
