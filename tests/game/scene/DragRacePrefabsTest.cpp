// The drag race built from the shipped content: its interface, the race objects of one level
// and the state answer's drag group.
#include <gtest/gtest.h>

#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceVehicle.h"
#include "game/dragrace/DragRaceVehicleAI.h"
#include "game/scene/DragRacePrefabs.h"
#include "game/ui/UIManager.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game;
using nlohmann::json;

DragRaceContent ShippedDragRace() {
    DragRaceContentRefs refs;
    const json cars = json::parse(engine::ReadTextFile(engine::ContentDir() + "/cars.json").value_or("{}"));
    for (const json& podium : cars["podiums"]) refs.podiumModels.push_back(podium["CarSelection"]);
    refs.podiumTiers = {"B", "B", "B", "A", "A", "A", "S", "S", "S+", "S+", "S+"};
    refs.rims = refs.engines = refs.exhausts = refs.spoilers = 10;
    DragRaceContent content;
    const auto file =
        json::parse(engine::ReadTextFile(engine::ContentDir() + "/dragrace.json").value_or("{}"));
    const auto error = ParseDragRaceContent(file, refs, content);
    EXPECT_FALSE(error) << *error;
    return content;
}

TEST(DragRacePrefabsTest, EveryOpponentGetsItsOwnCarAndTheRaceIsWiredToTheInterface) {
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;
    const DragRaceContent content = ShippedDragRace();
    engine::Scene scene;
    DragRaceManager* race = nullptr;
    UIManager* ui = nullptr;
    scene.Build("Game", [&](engine::GameObject& root) {
        root.AddComponent<GameManager>();
        ui = scene.CreateGameObject("uiManager", &root.transform())->AddComponent<UIManager>();
        engine::GameObject* canvas = scene.CreateGameObject("Canvas", &root.transform());
        canvas->AddComponent<engine::Canvas>();
        const DragRaceHud hud = BuildDragRaceHud(scene, *canvas, *ui);
        auto* track = scene.CreateGameObject("track", &root.transform())->AddComponent<engine::SplinePath>();
        track->SetPoints(std::vector<engine::Vector3>{{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
        engine::GameObject* set = scene.CreateGameObject("raceManager", &root.transform());
        race = set->AddComponent<DragRaceManager>();
        race->dragVehicle =
            scene.CreateGameObject("dragVehicle", &set->transform())->AddComponent<DragRaceVehicle>();
        race->cameraHolder = scene.CreateGameObject("cameraHolder", &set->transform());
        BuildDragRace(scene, *race, *track, content, hud);
    });
    scene.Frame(1.0f / 60.0f);

    EXPECT_EQ(race->Tier_B_Cars.size() + race->Tier_A_Cars.size() + race->Tier_S_Cars.size() +
                  race->Tier_S_Plus_Cars.size(),
              11u);
    EXPECT_EQ(race->BossCars.size(), 10u);
    for (const auto* list : {&race->Tier_B_Cars, &race->Tier_S_Plus_Cars, &race->BossCars})
        for (const engine::Ref<engine::GameObject>& car : *list) {
            SCOPED_TRACE(car->name);
            EXPECT_TRUE(car->GetComponent<DragRaceVehicleAI>()->CarBody) << "a car model of its own";
        }
    ASSERT_TRUE(race->dragVehicleAI);
    EXPECT_TRUE(race->dragVehicleAI->gameObject().activeSelf());
    EXPECT_NEAR(race->finishPercent, 0.4f, 1e-6);
    EXPECT_TRUE(ui->NosRewardPanel && ui->NosRewardWatchButton && ui->NosRewardNoThanksButton);
    EXPECT_EQ(race->dragVehicle->ShiftButton->gameObject().name, "ShiftButton");
    EXPECT_EQ(race->dragVehicle->NosButton->gameObject().name, "NosButton");

    const auto state = DragRaceState(*race);
    EXPECT_EQ(state["result"], "none");
    EXPECT_EQ(state["started"], false);
    EXPECT_EQ(state["opponent"]["tier"], "B");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

}  // namespace
