#include "game/scene/DragRacePrefabs.h"

#include <string>

#include "engine/spline/SplineFollower.h"
#include "engine/ui/CanvasGroup.h"
#include "game/assets/GameModelLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/dragrace/AIVehicleColorModification.h"
#include "game/dragrace/AIVehicleModifier.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceTutorialManager.h"
#include "game/dragrace/DragRaceVehicle.h"
#include "game/dragrace/DragRaceVehicleAI.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiBuilder.h"
#include "game/ui/UIManager.h"

namespace game {
using namespace engine;

namespace {

using ui::kBottom;
using ui::kCenter;
using ui::kGold;
using ui::kPanel;
using ui::kTop;
// Metres of race path after the end of the track; the S+ finish at 0.7 lies 420 m on.
constexpr float kRacePathLength = 600.0f;
// Lanes: the player on the right, the opponent on the left.
constexpr float kLane = 1.0f;

RectTransform* RectOf(GameObject* o) { return o ? &RectTransform::Require(*o) : nullptr; }

Slider* ProgressBar(UiBuilder& ui, GameObject& parent, const std::string& name, Vector2 position,
                    Color fill) {
    engine::Image* back = ui.Image(name, parent, kTop, position, {700, 26}, "white", kPanel);
    GameObject& o = back->gameObject();
    auto* slider = o.AddComponent<Slider>();
    engine::Image* bar = ui.Image("fill", o, {0.0f, 0.5f}, {350, 0}, {700, 26}, "white", fill);
    // The slider stretches the fill between its anchors, so the fill has no size of its own.
    RectTransform& fillRect = RectTransform::Require(bar->gameObject());
    fillRect.sizeDelta = {0, 0};
    fillRect.SetAnchoredPosition({0, 0});
    slider->fillRect = &fillRect;
    slider->interactable = false;
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

void NosRewardPanel(UiBuilder& ui, GameObject& canvas, UIManager& manager) {
    GameObject* panel = ui.Modal("NosRewardPanel", canvas);
    ui.Label("title", *panel, kCenter, {0, 260}, {900, 120}, "NO NITRO?", 88, kGold);
    ui.Label("offer", *panel, kCenter, {0, 120}, {900, 100}, "Watch a video for 3 nitro bottles", 48);
    manager.NosRewardWatchButton =
        ui.AdvertButton("NosRewardWatchButton", *panel, kCenter, {0, -80}, {560, 150}, "WATCH", 60);
    manager.NosRewardNoThanksButton = ui.Button("NosRewardNoThanksButton", *panel, kCenter, {0, -260},
                                                {420, 110}, "button_gray", "NO THANKS", 44);
    manager.NosRewardPanel = panel;
    panel->SetActive(false);
}

// The intro: a dim backdrop, two flags that slide in and the title that pops up.
void Intro(UiBuilder& ui, GameObject& canvas, DragRaceHud& hud) {
    hud.RaceBGImage = ui.Image("RaceBGImage", canvas, kCenter, {0, 0}, {1080, 1920}, "white", {0, 0, 0, 0});
    hud.rightFlagStart = {900, 300};
    hud.leftFlagStart = {-900, 300};
    hud.RightFlag =
        RectOf(&ui.Image("RightFlag", canvas, kCenter, hud.rightFlagStart, {420, 300}, "rounded_panel")
                    ->gameObject());
    hud.LeftFlag = RectOf(
        &ui.Image("LeftFlag", canvas, kCenter, hud.leftFlagStart, {420, 300}, "rounded_panel")->gameObject());
    Text* title = ui.Label("RaceTimeText", canvas, kCenter, {0, 0}, {1000, 200}, "RACE TIME!", 120, kGold);
    hud.RaceTimeText = RectOf(&title->gameObject());
    hud.RaceTimeText->transform().localScale = Vec3::zero;
}

}  // namespace

DragRaceHud BuildDragRaceHud(Scene& scene, GameObject& canvas, UIManager& manager) {
    UiBuilder ui(scene);
    DragRaceHud hud;
    Intro(ui, canvas, hud);

    GameObject* race = ui.Stretch("RaceCanvas", canvas);
    hud.RaceCanvas = race;
    hud.playerSlider = ProgressBar(ui, *race, "playerSlider", {0, -140}, {0.2f, 0.85f, 0.3f, 1});
    hud.aiSlider = ProgressBar(ui, *race, "aiSlider", {0, -185}, {0.9f, 0.25f, 0.2f, 1});
    // Which bar is whose, to the left of the bars.
    ui.Label("playerSliderLabel", *race, kTop, {-440, -140}, {160, 44}, "YOU", 36);
    ui.Label("aiSliderLabel", *race, kTop, {-440, -185}, {160, 44}, "RIVAL", 36);

    // The dial at the bottom left: window and needle turn about the dial's centre.
    engine::Image* dial =
        ui.Image("dial", *race, {0.0f, 0.0f}, {250, 330}, {420, 420}, "circle", {0.1f, 0.1f, 0.14f, 0.9f});
    hud.perfectArea = RectOf(&ui.Image("perfectArea", dial->gameObject(), kCenter, {0, 0}, {40, 420}, "white",
                                       {0.2f, 1.0f, 0.3f, 0.8f})
                                  ->gameObject());
    hud.perfectArea->gameObject().SetActive(false);
    hud.speedClock = RectOf(&ui.Image("speedClock", dial->gameObject(), kCenter, {0, 0}, {12, 400}, "white",
                                      {1.0f, 0.3f, 0.2f, 1.0f})
                                 ->gameObject());
    hud.GearText = ui.Label("GearText", dial->gameObject(), kCenter, {0, -30}, {160, 120}, "1", 96);
    hud.SpeedText = ui.Label("SpeedText", *race, {0.0f, 0.0f}, {250, 90}, {420, 80}, "/mph", 56);

    hud.ShiftText = ui.Label("ShiftText", *race, kCenter, {0, 380}, {900, 140}, "", 96);
    hud.ShiftText->transform().localScale = Vec3::zero;
    hud.CountDownText = ui.Label("CountDownText", *race, kCenter, {0, 200}, {600, 300}, "", 220, kGold);
    hud.CountDownText->transform().localScale = Vec3::zero;

    hud.ShiftButton =
        ui.Button("ShiftButton", *race, {1.0f, 0.0f}, {-200, 420}, {300, 170}, "button_blue", "SHIFT", 56);
    hud.NosButton =
        ui.Button("NosButton", *race, {1.0f, 0.0f}, {-200, 220}, {300, 170}, "button_blue", "NITRO", 56);
    hud.NosCountText = ui.Label("NosCountText", hud.NosButton->gameObject(), {1.0f, 1.0f}, {-20, -20},
                                {120, 70}, "x0", 48, kGold);

    hud.opponentFrontInd =
        &ui.Image("opponentFrontInd", *race, kTop, {0, -260}, {120, 80}, "arrow")->gameObject();
    hud.distanceFront =
        ui.Label("distanceFront", *hud.opponentFrontInd, kCenter, {0, -70}, {300, 60}, "", 44);
    hud.opponentBackInd =
        &ui.Image("opponentBackInd", *race, kBottom, {0, 640}, {120, 80}, "arrow")->gameObject();
    hud.distanceBack = ui.Label("distanceBack", *hud.opponentBackInd, kCenter, {0, 70}, {300, 60}, "", 44);
    hud.opponentFrontInd->SetActive(false);
    hud.opponentBackInd->SetActive(false);

    hud.tapTextTransform = RectOf(
        &ui.Label("tapTextTransform", canvas, kCenter, {0, -200}, {900, 140}, "TAP TO SHIFT!", 90, kGold)
             ->gameObject());
    hud.tapTextTransform->gameObject().SetActive(false);
    hud.NosTutorImage = RectOf(
        &ui.Image("NosTutorImage", canvas, {1.0f, 0.0f}, {-200, 80}, {140, 140}, "swipe_hand")->gameObject());
    hud.NosTutorImage->gameObject().SetActive(false);
    race->SetActive(false);

    NosRewardPanel(ui, canvas, manager);
    return hud;
}

void BuildDragRace(Scene& scene, DragRaceManager& race, const SplinePath& track,
                   const DragRaceContent& content, const DragRaceHud& hud) {
    GameObject& root = race.gameObject();
    auto child = [&scene](GameObject& parent, const std::string& name) {
        return scene.CreateGameObject(name, &parent.transform());
    };

    // The race path runs straight on from the end of the track.
    const SplineSample end = track.Evaluate(1.0);
    GameObject* pathObject = child(root, "splineComputer");
    auto* path = pathObject->AddComponent<SplinePath>();
    path->SetPoints(std::vector<Vector3>{end.position, end.position + end.forward * (kRacePathLength / 2),
                                         end.position + end.forward * kRacePathLength});
    race.splineComputer = path;
    GameObject* road = child(root, "SplineRoad");
    road->transform().SetPositionAndRotation(end.position, Quat::LookRotation(end.forward, end.up));
    GameModels().Build("DragStrip", *road);
    race.SplineRoad = road;

    auto follower = [path](GameObject& o, float lane) {
        auto* f = o.AddComponent<SplineFollower>();
        f->spline = path;
        f->motionOffset = {lane, 0.0f};
        f->SetPercent(0.0);
        return f;
    };

    GameObject* finish = child(root, "FinishSplineFollower");
    race.FinishSplineFollower = follower(*finish, 0.0f);
    race.FinishSplineFollower->follow = false;
    race.finishTransform = &finish->transform();

    race.CountDownText = hud.CountDownText;
    race.GearText = hud.GearText;
    race.RaceCanvas = hud.RaceCanvas;
    race.playerSlider = hud.playerSlider;
    race.aiSlider = hud.aiSlider;
    race.opponentBackInd = hud.opponentBackInd;
    race.opponentFrontInd = hud.opponentFrontInd;
    race.distanceBack = hud.distanceBack;
    race.distanceFront = hud.distanceFront;
    race.RaceBGImage = hud.RaceBGImage;
    race.RightFlag = hud.RightFlag;
    race.LeftFlag = hud.LeftFlag;
    // The interface is shared by every level's race: each race's intro starts from the flags'
    // waiting places.
    if (hud.RightFlag) hud.RightFlag->SetAnchoredPosition(hud.rightFlagStart);
    if (hud.LeftFlag) hud.LeftFlag->SetAnchoredPosition(hud.leftFlagStart);
    race.RaceTimeText = hud.RaceTimeText;

    if (race.cameraHolder) {
        GameObject* start = child(root, "CameraStartTransform");
        start->transform().SetPositionAndRotation(race.cameraHolder->transform().position(),
                                                  race.cameraHolder->transform().rotation());
        race.CameraStartTransform = &start->transform();
    }
    // Behind and above both lanes, looking down the strip.
    GameObject* racePose = child(root, "CameraRaceTransform");
    racePose->transform().SetPositionAndRotation(
        end.position - end.forward * 7.0f + end.up * 3.2f,
        Quat::LookRotation(end.forward, end.up) * Quat::Euler(14, 0, 0));
    race.CameraRaceTransform = &racePose->transform();

    if (DragRaceVehicle* car = race.dragVehicle.Get()) {
        GameObject& o = car->gameObject();
        car->DragRaceManager = &race;
        car->splineFollower = follower(o, kLane);
        car->CarBody = child(o, "CarBody");
        car->TyrePack = child(o, "TyrePack");
        car->speedClock = hud.speedClock;
        car->perfectArea = hud.perfectArea;
        car->SpeedText = hud.SpeedText;
        car->ShiftText = hud.ShiftText;
        car->ShiftButton = hud.ShiftButton;
        car->NosButton = hud.NosButton;
        car->NosCountText = hud.NosCountText;
        car->gearCount = content.vehicle.gearCount;
        car->tachometerAcceleration = content.vehicle.tachometerAcceleration;
        car->NosTime = content.vehicle.NosTime;
        car->NosUpgradeToTopSpeed = content.vehicle.NosUpgradeToTopSpeed;
        car->NosParticle = child(o, "NosParticle");
        car->NosParticle->SetActive(false);
        car->AudioSourceOther = child(o, "AudioSourceOther")->AddComponent<AudioSource>();
    }

    auto* tutorial = root.AddComponent<DragRaceTutorialManager>();
    tutorial->DragRaceManager = &race;
    tutorial->tapTextTransform = hud.tapTextTransform;
    tutorial->NosTutorImage = hud.NosTutorImage;
    race.tutorialManager = tutorial;

    auto opponent = [&](const std::string& name, const std::string& model, std::vector<Ref<GameObject>>& list,
                        bool boss) {
        GameObject* o = child(root, name);
        o->tag = "AIPlayer";
        auto* ai = o->AddComponent<DragRaceVehicleAI>();
        ai->DragRaceManager = &race;
        ai->splineFollower = follower(*o, -kLane);
        ai->gearCount = content.opponent.gearCount;
        ai->shiftTime = content.opponent.shiftTime;
        ai->NosTime = content.opponent.NosTime;
        ai->NosUpgradeToTopSpeed = content.opponent.NosUpgradeToTopSpeed;
        ai->randomAcceleration = content.opponent.randomAcceleration;
        ai->NosDecisionFrequence = content.opponent.NosDecisionFrequence;
        if (boss) ai->difficultyAdjustment = content.opponent.bossDifficultyAdjustment;
        CarRig rig = GameModels().BuildCar(model, *o);
        ai->CarBody = rig.carBody;
        ai->frontRightWheelTransform = rig.tyres[1];
        ai->rearRightWheelTransform = rig.tyres[3];
        if (!boss) {
            auto* looks = o->AddComponent<AIVehicleModifier>();
            auto* colors = o->AddComponent<AIVehicleColorModification>();
            colors->VehicleColors = content.looks.colors;
            looks->colorModification = colors;
            looks->meshRenderer = rig.bodyMesh;
            // The right-side rims face outwards on the right wheels only.
            for (int r : content.looks.rims)
                looks->Tyres.push_back(GameModels().RightRimMeshes()[static_cast<size_t>(r)]);
            for (int w : {1, 3})
                if (rig.tyres[static_cast<size_t>(w)])
                    looks->tyreMeshFilters.push_back(
                        rig.tyres[static_cast<size_t>(w)]->gameObject().GetComponentInChildren<MeshFilter>(
                            true));
            auto pick = [](const std::vector<Ref<GameObject>>& models, const std::vector<int>& indices,
                           std::vector<Ref<GameObject>>& out) {
                for (int i : indices)
                    if (i < static_cast<int>(models.size())) out.push_back(models[static_cast<size_t>(i)]);
            };
            pick(rig.engineList, content.looks.engines, looks->Engines);
            pick(rig.exhaustList, content.looks.exhausts, looks->Exhausts);
            pick(rig.spoilerList, content.looks.spoilers, looks->Spoilers);
        }
        o->SetActive(false);
        list.push_back(o);
    };
    const char* const tiers[] = {"B", "A", "S", "S+"};
    std::vector<Ref<GameObject>>* lists[] = {&race.Tier_B_Cars, &race.Tier_A_Cars, &race.Tier_S_Cars,
                                             &race.Tier_S_Plus_Cars};
    for (size_t t = 0; t < 4; ++t) {
        const std::vector<std::string>& models = *content.Tiers()[t];
        for (size_t i = 0; i < models.size(); ++i)
            opponent(std::string("opponent_") + tiers[t] + "_" + std::to_string(i), models[i], *lists[t],
                     false);
    }
    for (size_t k = 0; k < content.bosses.size(); ++k)
        opponent("boss_" + std::to_string(k), content.bosses[k], race.BossCars, true);
}

nlohmann::ordered_json DragRaceState(const DragRaceManager& race) {
    nlohmann::ordered_json s;
    const DragRaceVehicle* car = race.dragVehicle.Get();
    const GameManager* game = GameManager::Instance.Get();
    const LevelManager* levels = game ? game->levelManager.Get() : nullptr;
    s["started"] = race.RaceStarted();
    s["gear"] = car ? car->currentGear : 0;
    s["speed"] = car ? car->speed : 0.0f;
    s["tachometer"] = car ? car->tachometerAmount : 0.0f;
    s["minRange"] = car ? car->minRange : 0.0f;
    s["maxRange"] = car ? car->maxRange : 0.0f;
    s["nos"] = car ? car->NosCount : 0;
    s["percent"] = car ? car->GetParcourPosition() : 0.0f;
    s["finishPercent"] = race.finishPercent;
    s["boss"] = levels && levels->IsBossRace;
    s["result"] = race.ResultName();
    if (const DragRaceVehicleAI* ai = race.dragVehicleAI.Get())
        s["opponent"] = {{"carID", ai->carID},
                         {"tier", ai->carTier},
                         {"speed", ai->speed},
                         {"percent", ai->GetParcourPosition()},
                         {"nos", ai->NosCount}};
    return s;
}

}  // namespace game
