#pragma once
// A drag race on its own: a game manager with a level manager and a garage of five podiums
// (B, B, A, S, S+), one race set-up on a straight 600 m path with its player car, tutorial,
// interface labels and opponent cars (B 2, A 1, S 1, S+ 1, two bosses), on a fresh store. The
// interface manager has the main-screen elements it requires and the sound manager is silent;
// the level and garage managers have only what the race reaches.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/dragrace/AIVehicleModifier.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceTutorialManager.h"
#include "game/dragrace/DragRaceVehicle.h"
#include "game/dragrace/DragRaceVehicleAI.h"
#include "game/progression/GarageManager.h"
#include "game/progression/PodiumCarSelector.h"
#include "game/runner/HandSlideController.h"
#include "game/ui/AudioManager.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIManager.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace dragrace_testing {

using namespace game;
using engine::GameObject;
using engine::Ref;

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPodiumTiers[] = {"B", "B", "A", "S", "S+"};

// Podium i: top speed 100 + 10 i, acceleration 10 + i, handling 5.
inline CarProperties PodiumProperties(int i) {
    return {100.0f + 10.0f * static_cast<float>(i), 10.0f + static_cast<float>(i), 5.0f};
}

// The main-screen elements the interface manager cannot start without, as plain objects under
// its own; the settings panel stays inactive so that it never loads the sound settings.
inline void SetUpInterface(engine::Scene& scene, UIManager& ui) {
    GameObject& owner = ui.gameObject();
    auto child = [&](const char* name) { return scene.CreateGameObject(name, &owner.transform()); };
    GameObject& hand = *child("handSlide");
    ui.handSlide = hand.AddComponent<HandSlideController>();
    ui.handSlide->handSliderGroup = hand.AddComponent<engine::CanvasGroup>();
    ui.handSlide->handObject = &engine::RectTransform::Require(*child("handObject"));
    ui.levelText = child("levelText")->AddComponent<engine::Text>();
    ui.driftTimeText = child("driftTimeText")->AddComponent<engine::Text>();
    ui.moneyCollectionTimeText = child("moneyCollectionTimeText")->AddComponent<engine::Text>();
    GameObject& settings = *child("settingsPanel");
    settings.SetActive(false);
    ui.settingsPanel = settings.AddComponent<SettingsPanel>();
    ui.SettingsButton = child("SettingsButton")->AddComponent<engine::Button>();
    ui.CarOfferPanel = child("CarOfferPanel");
    ui.CarOfferPanel->SetActive(false);
    ui.CarOfferImage = child("CarOfferImage")->AddComponent<engine::Image>();
    ui.CarOfferAcceptButton = child("CarOfferAcceptButton")->AddComponent<engine::Button>();
    ui.CarOfferDeclineButton = child("CarOfferDeclineButton")->AddComponent<engine::Button>();
}

class DragRaceTest : public testing::Test {
protected:
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;
    engine::Scene scene;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    GarageManager* garage = nullptr;
    UIManager* ui = nullptr;
    DragRaceManager* race = nullptr;
    DragRaceVehicle* car = nullptr;
    DragRaceTutorialManager* tutorial = nullptr;
    engine::Camera* camera = nullptr;
    // Tier cars in registry order (B, B, A, S, S+), then the two bosses.
    std::vector<DragRaceVehicleAI*> opponents;

    DragRaceTest() {
        engine::Time::timeScale = 1.0f;
        engine::Random::InitState(7);
    }
    ~DragRaceTest() override { engine::Time::timeScale = 1.0f; }

    // Builds the world; selectedCar picks the podium the player drives. Runs one frame.
    void Build(int selectedCar = 0) {
        scene.Build("Game", [&](GameObject& root) {
            auto child = [&](GameObject& parent, const char* name) {
                return scene.CreateGameObject(name, &parent.transform());
            };
            game = root.AddComponent<GameManager>();
            levels = child(root, "levelManager")->AddComponent<LevelManager>();
            levels->UpgradeOfferPanel = child(root, "UpgradeOfferPanel");
            levels->UpgradeOfferPanel->SetActive(false);
            // The result's line, which the level manager writes when the race reports.
            levels->EndText = child(root, "EndText")->AddComponent<engine::Text>();
            garage = child(root, "garageManager")->AddComponent<GarageManager>();
            for (int i = 0; i < 5; ++i) {
                auto* podium = child(root, "podium")->AddComponent<PodiumCarSelector>();
                podium->carProperties = PodiumProperties(i);
                podium->tierLetter = kPodiumTiers[i];
                garage->CarPodiumsList.push_back(podium);
            }
            garage->SelectedCarID = selectedCar;
            ui = child(root, "uiManager")->AddComponent<UIManager>();
            SetUpInterface(scene, *ui);
            ui->NosRewardPanel = child(root, "NosRewardPanel");
            ui->NosRewardPanel->SetActive(false);
            game->levelManager = levels;
            game->garageManager = garage;
            game->uiManager = ui;
            // Silent: it has no clips.
            game->audioManager = child(root, "audioManager")->AddComponent<AudioManager>();

            GameObject& set = *child(root, "raceManager");
            auto* path = child(set, "path")->AddComponent<engine::SplinePath>();
            path->SetPoints(std::vector<engine::Vector3>{{0, 0, 0}, {0, 0, 300}, {0, 0, 600}});
            race = set.AddComponent<DragRaceManager>();
            tutorial = set.AddComponent<DragRaceTutorialManager>();
            tutorial->DragRaceManager = race;
            tutorial->tapTextTransform = &engine::RectTransform::Require(*child(set, "tapText"));
            tutorial->NosTutorImage = &engine::RectTransform::Require(*child(set, "NosTutorImage"));
            race->tutorialManager = tutorial;
            tutorial->tapTextTransform->gameObject().SetActive(false);
            tutorial->NosTutorImage->gameObject().SetActive(false);
            auto follower = [&](GameObject& o) {
                auto* f = o.AddComponent<engine::SplineFollower>();
                f->spline = path;
                return f;
            };
            race->FinishSplineFollower = follower(*child(set, "finish"));
            race->FinishSplineFollower->follow = false;
            race->finishTransform = &race->FinishSplineFollower->transform();
            race->CountDownText = child(set, "CountDownText")->AddComponent<engine::Text>();
            race->GearText = child(set, "GearText")->AddComponent<engine::Text>();
            race->RaceCanvas = child(set, "RaceCanvas");
            race->RaceCanvas->SetActive(false);
            race->playerSlider = child(set, "playerSlider")->AddComponent<engine::Slider>();
            race->aiSlider = child(set, "aiSlider")->AddComponent<engine::Slider>();
            race->opponentBackInd = child(set, "opponentBackInd");
            race->opponentFrontInd = child(set, "opponentFrontInd");
            race->distanceBack = child(set, "distanceBack")->AddComponent<engine::Text>();
            race->distanceFront = child(set, "distanceFront")->AddComponent<engine::Text>();

            GameObject& vehicle = *child(set, "dragVehicle");
            car = vehicle.AddComponent<DragRaceVehicle>();
            car->DragRaceManager = race;
            car->splineFollower = follower(vehicle);
            car->ShiftText = child(set, "ShiftText")->AddComponent<engine::Text>();
            car->SpeedText = child(set, "SpeedText")->AddComponent<engine::Text>();
            car->NosCountText = child(set, "NosCountText")->AddComponent<engine::Text>();
            car->ShiftButton = child(set, "ShiftButton")->AddComponent<engine::Button>();
            car->NosButton = child(set, "NosButton")->AddComponent<engine::Button>();
            car->gearCount = 4;
            race->dragVehicle = car;

            GameObject& holder = *child(set, "cameraHolder");
            race->cameraHolder = &holder;
            GameObject& cameraObject = *child(holder, "camera");
            cameraObject.tag = "MainCamera";
            camera = cameraObject.AddComponent<engine::Camera>();
            race->CameraObj = &cameraObject;

            auto opponent = [&](std::vector<Ref<GameObject>>& list, const std::string& name) {
                GameObject& o = *child(set, name.c_str());
                auto* ai = o.AddComponent<DragRaceVehicleAI>();
                ai->DragRaceManager = race;
                ai->splineFollower = follower(o);
                o.AddComponent<AIVehicleModifier>();
                o.SetActive(false);
                list.push_back(&o);
                opponents.push_back(ai);
            };
            opponent(race->Tier_B_Cars, "B0");
            opponent(race->Tier_B_Cars, "B1");
            opponent(race->Tier_A_Cars, "A0");
            opponent(race->Tier_S_Cars, "S0");
            opponent(race->Tier_S_Plus_Cars, "SP0");
            opponent(race->BossCars, "Boss0");
            opponent(race->BossCars, "Boss1");
        });
        ASSERT_EQ(engine::MissingReferences(ui->gameObject()), std::vector<std::string>{});
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    // Frames until done() holds or the limit passes; the frames taken.
    template <class Done>
    int FramesUntil(Done done, int limit = 3000) {
        int n = 0;
        while (!done() && n < limit) {
            scene.Frame(kFrame);
            ++n;
        }
        return n;
    }
    // The runner end as the runner car hands over: figures, nitro, visuals, start routine.
    void HandOver(int nitro) {
        car->SetUpgrades(0, 0, 0, 0);
        car->SetNitroCount(nitro);
        race->SetVehicleVisualsAndStartRace(nullptr, nullptr, nullptr, nullptr);
    }
    // Skips the countdown: both cars run from the next frame.
    void StartRacing() {
        car->SetUpgrades(0, 0, 0, 0);
        car->IsStarted = true;
        if (race->dragVehicleAI) race->dragVehicleAI->IsStarted = true;
    }
    // "Complete Level_0", "Fail Level_0", ...
    std::vector<std::string> ProgressionEvents() {
        std::vector<std::string> names;
        for (const auto& event : scene.System<engine::Services>().analytics.log.Take())
            if (event.value("type", "") == "progression")
                names.push_back(event.value("status", "") + " " + event.value("name", ""));
        return names;
    }
};

}  // namespace dragrace_testing
