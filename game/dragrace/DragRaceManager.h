#pragma once
// The drag race that ends every runner level: picks the opponent (one of the player's tier or,
// every fourth race to be won, a boss), places the finish by the player's tier, plays the intro
// and the countdown, starts both cars, shows the progress bars, the gear and an off-screen
// opponent indicator, reports exactly one result per race to the level manager and, two seconds
// after the player's finish, hands over to the end screens.
//
// The opponent lists mirror the garage's podiums: the i-th car over B, A, S, S+ takes podium i;
// boss k takes podium k + 1. A same-frame finish is the player's win.
//
// Scene (level template): dragVehicle, cameraHolder; optional: everything else (a missing
// interface element or camera pose is skipped).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerInterfaces.h"

namespace game {

class DragRaceTutorialManager;
class DragRaceVehicle;
class DragRaceVehicleAI;

class DragRaceManager : public engine::Component, public IDragRaceManager {
public:
    engine::Ref<DragRaceTutorialManager> tutorialManager;
    // The camera's target at the finish.
    engine::Ref<engine::Transform> finishTransform;
    // Moved to the finish percent; its percent is the finish.
    engine::Ref<engine::SplineFollower> FinishSplineFollower;
    engine::Ref<engine::SplinePath> splineComputer;
    engine::Ref<engine::Text> CountDownText;
    engine::Ref<DragRaceVehicle> dragVehicle;
    // The chosen opponent.
    engine::Ref<DragRaceVehicleAI> dragVehicleAI;
    // Parent of the race camera; the runner's camera object is handed over under it.
    engine::Ref<engine::GameObject> cameraHolder;
    engine::Ref<engine::GameObject> CameraObj;
    engine::Ref<engine::GameObject> RaceCanvas;
    engine::Ref<engine::GameObject> SplineRoad;
    engine::Ref<engine::Transform> CameraStartTransform;
    engine::Ref<engine::Transform> CameraRaceTransform;
    engine::Ref<engine::Slider> playerSlider;
    engine::Ref<engine::Slider> aiSlider;

private:
    bool IsRaceStarted = false;
    bool IsWinnerSet = false;

public:
    bool lookAtCar = false;

private:
    bool PlayerCompletedRace = false;
    bool AICompletedRace = false;

public:
    // The finish as a path percent, 0.4 to 0.7.
    float finishPercent = 0.4f;
    engine::Ref<engine::Text> GearText;

private:
    engine::Ref<engine::GameObject> opponentCar;

public:
    engine::Ref<engine::Image> RaceBGImage;
    engine::Ref<engine::RectTransform> RightFlag;
    engine::Ref<engine::RectTransform> LeftFlag;
    engine::Ref<engine::RectTransform> RaceTimeText;
    // Optional: the card that pops up with the intro's title when the race is against a boss,
    // and the banner that says won or lost from the player's finish until the upgrade offer.
    engine::Ref<engine::RectTransform> BossRaceCard;
    engine::Ref<engine::Text> ResultBanner;
    std::vector<engine::Ref<engine::GameObject>> Tier_B_Cars;
    std::vector<engine::Ref<engine::GameObject>> Tier_A_Cars;
    std::vector<engine::Ref<engine::GameObject>> Tier_S_Cars;
    std::vector<engine::Ref<engine::GameObject>> Tier_S_Plus_Cars;
    // In the order bosses are met.
    std::vector<engine::Ref<engine::GameObject>> BossCars;
    // The nitro offer panel is open; the start routine waits while it is true.
    bool isNosOffered = false;
    engine::Ref<engine::GameObject> opponentBackInd;
    engine::Ref<engine::Text> distanceBack;
    engine::Ref<engine::GameObject> opponentFrontInd;
    engine::Ref<engine::Text> distanceFront;

    // Registers with the game manager, applies the selected car, registers the opponents.
    void Start() override;
    void Update() override;
    // The references the scene must set; dragVehicleAI and CameraObj are set in play, the
    // boss list may be empty.
    void DescribeReferences(engine::ReferenceList& refs) const override;

    void SetAICarID();
    // Chooses and prepares the opponent; again whenever the garage is left.
    void SetOpponentCar();
    // The finish by the player's tier: "B" 0.4, "A" 0.5, "S" 0.6, any other 0.7.
    void SetFinishLinePos();
    // Gives the runner car's body, tyres and right wheels to the drag car and starts the race.
    void SetVehicleVisualsAndStartRace(engine::GameObject* carBody, engine::GameObject* tyrePack,
                                       engine::GameObject* _frontRightWheelTransform,
                                       engine::GameObject* _rearRightWheelTransform) override;
    void UpdateGear(int currentGear);
    void EndRace();
    void CheckWinner();
    void CalculateOpponentIndicator();
    void DisableOpponentIndicator();
    // The race interface is shared by every level's race: when it shows, it shows this race's
    // figures (progress, gear, speed, needle, nitro), not those the last race left in it.
    void ShowRaceFigures();
    // Takes "GO!" away early: the first shift's verdict shows where it stands.
    void ClearCountdown();
    void ResetScene();
    void ActivateEnd();

    // The one result of the race: the first report counts, every later one is ignored.
    void ReportResult(bool playerWon);
    // The player's finish, once per race: the camera glides to glideTarget (the finish
    // transform when null) and the race ends for the player.
    void HandlePlayerFinish(engine::Transform* glideTarget);
    // The opponent's finish coast, once per race.
    void HandleOpponentFinish();

    // The runner car has been handed over.
    bool VehicleReceived() const { return vehicleReceived_; }
    bool RaceStarted() const { return IsRaceStarted; }
    bool WinnerSet() const { return IsWinnerSet; }
    // "none", "won" or "lost".
    const char* ResultName() const;
    // The finish follower's path percent (finishPercent without one).
    double FinishPathPercent() const;
    // Share of the race a car on follower has covered: 1 at the finish.
    float ParcourPosition(const engine::SplineFollower* follower) const;
    // The tier lists with the bosses, for the preview in the state answer.
    const std::vector<engine::Ref<engine::GameObject>>& TierList(const std::string& tier) const;

private:
    engine::Routine StartRaceFunction();
    void CameraFinish(engine::Transform& target);
    bool playerWon_ = false;
    bool raceEnded_ = false;
    bool vehicleReceived_ = false;
    engine::Ref<engine::Transform> glideTarget_;

public:
    // IDragRaceManager
    engine::GameObject* GetCameraHolder() const override { return cameraHolder.Get(); }
    void SetCameraObj(engine::GameObject* camera) override { CameraObj = camera; }
    engine::AudioSource* GetPlayerEngineAudio() const override;
    bool HasPlayerVehicle() const override { return static_cast<bool>(dragVehicle); }
    void SetPlayerNitroCount(int nitroCount) override;
    void SetPlayerUpgrades(float topSpeed, float acceleration, float handling, float partPower) override;
};

}  // namespace game
