/*
 * Runs one race from set-up to result. Start numbers the opponents, picks one and places the
 * finish; a later hand-over of the player's car starts a coroutine that plays the intro and
 * releases both cars together. Update then moves the progress bars, and CheckWinner turns a car's
 * spline percent past the finish into a result and a finish. Several calls can reach the same
 * event, so latches (IsWinnerSet, PlayerCompletedRace, AICompletedRace, raceEnded_) let it take
 * effect once. The result has to be reported before the player's finish is handled, because the
 * banner reads it.
 */
#include "game/dragrace/DragRaceManager.h"

#include <algorithm>

#include "engine/core/ReferenceList.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/tween/ModelTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/CarTier.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ManagerInterfaces.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/dragrace/DragRaceTutorialManager.h"
#include "game/dragrace/DragRaceVehicle.h"
#include "game/dragrace/DragRaceVehicleAI.h"

namespace game {
namespace {

using engine::Ease;
using engine::Tween;

GameManager* Game() { return GameManager::Instance.Get(); }

LevelManager* Levels() {
    GameManager* game = Game();
    return game ? game->levelManager.Get() : nullptr;
}

IGarageManager* Garage() {
    GameManager* game = Game();
    return game ? game->garageManager.As<IGarageManager>() : nullptr;
}

const std::string* PodiumTier(int id) {
    IGarageManager* garage = Garage();
    return garage ? garage->GetPodiumTierLetter(id) : nullptr;
}

void PlaySound(GeneralAudioTypes sound) { Feedback().PlaySound(sound); }

// Seconds of each step of the start routine.
constexpr float kIntroSeconds = 2.0f;
// Longer than the 1 s camera tween, so the holder has arrived before it is parented to the
// player's car; the tween writes local values, which would mean another place under a new parent.
constexpr float kCameraMoveSeconds = 1.5f;
constexpr float kCanvasSeconds = 0.5f;
constexpr float kCountSeconds = 0.4f;
constexpr float kGoSeconds = 0.2f;
constexpr float kGoShownSeconds = 0.8f;
constexpr float kActivateEndSeconds = 2.0f;
constexpr const char* kWonBanner = "YOU WIN!";
constexpr const char* kLostBanner = "YOU LOSE";
constexpr engine::Color kWonColor{1.0f, 0.84f, 0.2f, 1.0f};
constexpr engine::Color kLostColor{1.0f, 0.32f, 0.28f, 1.0f};

}  // namespace

void DragRaceManager::Start() {
    if (GameManager* game = Game()) game->dragRaceManager = this;
    if (IGarageManager* garage = Garage()) garage->SetDragVehicleProperties();
    SetAICarID();
}

// Gives each opponent the id, tier and figures of the podium it mirrors. The ids run on across the
// tier lists: with 3 B cars and 2 A cars, B takes 0 to 2 and the first A car gets 3. Reordering or
// resizing a list therefore shifts the podiums of the cars after it. The figures are copied before
// SetOpponentCar initialises the chosen car.
void DragRaceManager::SetAICarID() {
    auto mirror = [this](const engine::Ref<engine::GameObject>& car, int id, const std::string& tier) {
        DragRaceVehicleAI* ai = car ? car->GetComponent<DragRaceVehicleAI>() : nullptr;
        if (!ai) return;
        if (!ai->DragRaceManager) ai->DragRaceManager = this;
        ai->carID = id;
        ai->carTier = tier;
        if (IGarageManager* garage = Garage())
            if (const CarProperties* properties = garage->GetPodiumCarProperties(id))
                ai->SetCarProperties(*properties);
    };
    int n = 0;
    const std::pair<const std::vector<engine::Ref<engine::GameObject>>*, std::string_view> tiers[] = {
        {&Tier_B_Cars, CarTier::Tier_B},
        {&Tier_A_Cars, CarTier::Tier_A},
        {&Tier_S_Cars, CarTier::Tier_S},
        {&Tier_S_Plus_Cars, CarTier::Tier_S_Plus}};
    for (const auto& [cars, tier] : tiers)
        for (const engine::Ref<engine::GameObject>& car : *cars) mirror(car, n++, std::string(tier));
    // Boss ids can overlap those of the tier lists: the first boss takes id 1, as the second car
    // counted above does. The id says which podium the figures come from, not which car this is.
    for (size_t k = 0; k < BossCars.size(); ++k) {
        const int id = static_cast<int>(k) + 1;
        const std::string* tier = PodiumTier(id);
        mirror(BossCars[k], id, tier ? *tier : std::string(CarTier::Tier_S_Plus));
    }
    SetOpponentCar();
}

const std::vector<engine::Ref<engine::GameObject>>& DragRaceManager::TierList(const std::string& tier) const {
    if (tier == CarTier::Tier_B) return Tier_B_Cars;
    if (tier == CarTier::Tier_A) return Tier_A_Cars;
    if (tier == CarTier::Tier_S) return Tier_S_Cars;
    return Tier_S_Plus_Cars;
}

// Chooses by the state at the time of the call, so it can run again after the player changes cars.
// A boss race ignores the tier lists, but the finish still follows the player's tier.
void DragRaceManager::SetOpponentCar() {
    IGarageManager* garage = Garage();
    if (dragVehicle && garage)
        if (const std::string* tier = PodiumTier(garage->GetSelectedCarID())) dragVehicle->carTier = *tier;
    if (opponentCar) opponentCar->SetActive(false);

    const int wins = engine::Preferences::GetInt(PlayerPrefKeys::TotalWinCount, 0);
    LevelManager* levels = Levels();
    const int bossCounter = levels ? levels->bossCounter : 0;
    engine::GameObject* chosen = nullptr;
    // With 3 wins, (3 + 1) % 4 is 0 and the race is against a boss; as long as the count stays at
    // 3, so does the boss race. A bossCounter outside the list makes it a normal race, which also
    // keeps the index below in range.
    const bool boss =
        (wins + 1) % 4 == 0 && bossCounter >= 0 && bossCounter < static_cast<int>(BossCars.size());
    if (levels) levels->IsBossRace = boss;
    if (boss) {
        chosen = BossCars[static_cast<size_t>(bossCounter)].Get();
    } else {
        const auto& list = TierList(dragVehicle ? dragVehicle->carTier : std::string(CarTier::Tier_B));
        if (list.empty()) {
            engine::Debug::Log("No opponent car for tier " +
                               (dragVehicle ? dragVehicle->carTier : std::string()));
            return;
        }
        chosen = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].Get();
    }
    DragRaceVehicleAI* ai = chosen ? chosen->GetComponent<DragRaceVehicleAI>() : nullptr;
    if (!ai) {
        engine::Debug::Log("The chosen opponent car has no DragRaceVehicleAI");
        return;
    }
    opponentCar = chosen;
    chosen->SetActive(true);
    dragVehicleAI = ai;
    if (boss)
        ai->InitializeBossVehicle();
    else
        ai->InitializeVehicle();
    SetFinishLinePos();
}

void DragRaceManager::SetFinishLinePos() {
    const std::string tier = dragVehicle ? dragVehicle->carTier : std::string(CarTier::Tier_B);
    float percent = 0.7f;
    if (tier == CarTier::Tier_B)
        percent = 0.4f;
    else if (tier == CarTier::Tier_A)
        percent = 0.5f;
    else if (tier == CarTier::Tier_S)
        percent = 0.6f;
    if (FinishSplineFollower) {
        FinishSplineFollower->SetPercent(static_cast<double>(percent));
        // Read back from the follower rather than taken from percent, so CheckWinner compares with
        // the place where the finish really is, even if the follower adjusts the value.
        finishPercent = static_cast<float>(FinishSplineFollower->percent());
    } else {
        finishPercent = percent;
    }
}

// Not clamped: with the finish at 0.4, a car at 0.2 gives 0.5 and one coasting at 0.44 gives 1.1.
// A missing follower or a finish at 0 gives 0 instead of a division by zero.
float DragRaceManager::ParcourPosition(const engine::SplineFollower* follower) const {
    const double finish = FinishPathPercent();
    if (!follower || finish <= 0.0) return 0.0f;
    return static_cast<float>(follower->percent() / finish);
}

double DragRaceManager::FinishPathPercent() const {
    return FinishSplineFollower ? FinishSplineFollower->percent() : static_cast<double>(finishPercent);
}

// The car gets its visuals before the routine starts. The routine waits several times before it
// sets IsRaceStarted, so clearing the flag after StartCoroutine cannot undo the launch.
void DragRaceManager::SetVehicleVisualsAndStartRace(engine::GameObject* carBody, engine::GameObject* tyrePack,
                                                    engine::GameObject* _frontRightWheelTransform,
                                                    engine::GameObject* _rearRightWheelTransform) {
    if (dragVehicle)
        dragVehicle->SetVehicle(carBody, tyrePack, _frontRightWheelTransform, _rearRightWheelTransform);
    StartCoroutine(StartRaceFunction());
    IsRaceStarted = false;
    vehicleReceived_ = true;
}

engine::Routine DragRaceManager::StartRaceFunction() {
    GameManager* game = Game();
    IUIManager* ui = game ? game->uiManager.As<IUIManager>() : nullptr;
    // Without a panel to close there is no offer, or the countdown would wait for ever.
    if (dragVehicle && dragVehicle->NosCount == 0 && ui && ui->HasNosRewardPanel()) {
        // Raised before the panel opens, so a close that comes at once is not overwritten. Whoever
        // closes the panel has to clear it, or the race never starts.
        isNosOffered = true;
        ui->ShowNosRewardPanel();
        co_await engine::WaitWhile{[this] { return isNosOffered; }};
    }

    if (dragVehicle && dragVehicle->EngineAudioSource) dragVehicle->EngineAudioSource->Play();
    if (RaceBGImage) engine::ModelTween::Fade(*RaceBGImage, 0.4f, 0.5f);
    if (RightFlag) Tween::LocalMoveX(RightFlag->transform(), 65.0f, 0.5f).SetEase(Ease::InCirc);
    if (LeftFlag) Tween::LocalMoveX(LeftFlag->transform(), -65.0f, 0.5f).SetEase(Ease::InCirc);
    if (RaceTimeText) Tween::Scale(RaceTimeText->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
    const LevelManager* levels = Levels();
    const bool boss = BossRaceCard && levels && levels->IsBossRace;
    if (boss) Tween::Scale(BossRaceCard->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
    co_await engine::WaitForSeconds{kIntroSeconds};

    for (const engine::Ref<engine::RectTransform>* flag : {&RightFlag, &LeftFlag})
        if (*flag) Tween::LocalMoveY((*flag)->transform(), -1500.0f, 0.3f).SetEase(Ease::Linear);
    if (RaceTimeText) Tween::Scale(RaceTimeText->transform(), 0.0f, 0.5f).SetEase(Ease::InBack);
    if (boss) Tween::Scale(BossRaceCard->transform(), 0.0f, 0.5f).SetEase(Ease::InBack);
    if (RaceBGImage) engine::ModelTween::Fade(*RaceBGImage, 0.0f, 0.5f);
    if (cameraHolder && CameraRaceTransform) {
        // The holder ends at the race pose, whatever it is parented to.
        engine::Transform& holder = cameraHolder->transform();
        // The tween works on local values, so the world pose is turned into the parent's space;
        // for the rotation that is the inverse of the parent's rotation times the target rotation.
        // Without a parent, local and world are the same.
        const engine::Transform* parent = holder.parent();
        const engine::Vector3 target = parent ? parent->InverseTransformPoint(CameraRaceTransform->position())
                                              : CameraRaceTransform->position();
        const engine::Quaternion rotation =
            parent ? glm::inverse(parent->rotation()) * CameraRaceTransform->rotation()
                   : CameraRaceTransform->rotation();
        Tween::LocalMove(holder, target, 1.0f).SetEase(Ease::OutSine);
        Tween::LocalRotate(holder, engine::Quat::EulerAngles(rotation), 1.0f).SetEase(Ease::OutSine);
    }
    co_await engine::WaitForSeconds{kCameraMoveSeconds};

    if (cameraHolder && dragVehicle) cameraHolder->transform().SetParent(&dragVehicle->transform(), true);
    ShowRaceFigures();
    if (RaceCanvas) RaceCanvas->SetActive(true);
    co_await engine::WaitForSeconds{kCanvasSeconds};

    // Each number takes two waits of 0.4 s: one while it stands, one while it shrinks to 0, from
    // where the next one grows.
    for (int i = 3; i >= 1; --i) {
        if (CountDownText) {
            CountDownText->text = std::to_string(i);
            Tween::Scale(CountDownText->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack);
        }
        PlaySound(GeneralAudioTypes::CountdownSound);
        co_await engine::WaitForSeconds{kCountSeconds};
        if (CountDownText) Tween::Scale(CountDownText->transform(), 0.0f, 0.1f);
        co_await engine::WaitForSeconds{kCountSeconds};
    }
    if (CountDownText) {
        Tween::Scale(CountDownText->transform(), 1.0f, 0.1f);
        CountDownText->text = "GO!";
    }
    PlaySound(GeneralAudioTypes::CountdownGoSound);
    co_await engine::WaitForSeconds{kGoSeconds};

    // Both cars are released in the same frame, so neither gets a lead; IsRaceStarted then lets
    // Update move the sliders and the indicator.
    if (dragVehicle) dragVehicle->IsStarted = true;
    if (dragVehicleAI) dragVehicleAI->IsStarted = true;
    IsRaceStarted = true;
    co_await engine::WaitForSeconds{kGoShownSeconds};
    if (CountDownText) CountDownText->text.clear();
}

void DragRaceManager::ClearCountdown() {
    if (CountDownText) CountDownText->text.clear();
}

void DragRaceManager::ShowRaceFigures() {
    if (playerSlider) playerSlider->SetValue(dragVehicle ? dragVehicle->GetParcourPosition() : 0.0f);
    if (aiSlider) aiSlider->SetValue(dragVehicleAI ? dragVehicleAI->GetParcourPosition() : 0.0f);
    // Before the launch the car stands in first gear.
    if (GearText) GearText->text = std::to_string(dragVehicle ? std::max(dragVehicle->currentGear, 1) : 1);
    if (dragVehicle) dragVehicle->ShowFigures();
    DisableOpponentIndicator();
}

void DragRaceManager::Update() {
    if (IsRaceStarted) {
        if (playerSlider && dragVehicle) playerSlider->SetValue(dragVehicle->GetParcourPosition());
        if (aiSlider && dragVehicleAI) aiSlider->SetValue(dragVehicleAI->GetParcourPosition());
        // Stops at the player's finish. CheckWinner runs after it in the frame, so the hiding done
        // in HandlePlayerFinish is not undone.
        if (!PlayerCompletedRace) CalculateOpponentIndicator();
    }
    CheckWinner();
    if (lookAtCar && cameraHolder && glideTarget_) {
        engine::Transform& holder = cameraHolder->transform();
        const engine::Vector3 goal = glideTarget_->position() + engine::Vector3{0, 4, 0};
        // Moves by a share of the remaining way: at 60 frames per second 3 / 60 = 5% per frame.
        // The clamp keeps a frame longer than a third of a second from overshooting the goal.
        holder.SetPosition(
            engine::Lerp(holder.position(), goal, engine::Mathf::Clamp01(engine::Time::deltaTime * 3.0f)));
        if (dragVehicle) holder.LookAt(dragVehicle->transform().position());
    }
}

// Runs every frame and goes on seeing cars past the line, so it relies on the latches in the calls
// below. If the opponent crosses first, the loss is reported and its coast begins, while the
// player drives on; the player's later crossing still ends the race but no longer changes the
// result.
void DragRaceManager::CheckWinner() {
    const double finish = static_cast<double>(finishPercent);
    const bool playerIn =
        dragVehicle && dragVehicle->splineFollower && dragVehicle->splineFollower->percent() >= finish;
    const bool opponentIn =
        dragVehicleAI && dragVehicleAI->splineFollower && dragVehicleAI->splineFollower->percent() >= finish;
    // The player's check comes first: a same-frame finish is the player's win.
    if (playerIn)
        ReportResult(true);
    else if (opponentIn)
        ReportResult(false);
    if (playerIn) HandlePlayerFinish(nullptr);
    if (opponentIn) HandleOpponentFinish();
}

// The latch is set before the calls out, so a report made from inside one of them is ignored. The
// result is stored before the level manager is looked up, so the banner is right even without one.
void DragRaceManager::ReportResult(bool playerWon) {
    if (IsWinnerSet) return;
    IsWinnerSet = true;
    playerWon_ = playerWon;
    // A lesson ends with the result, not when the player's car crawls over the line after it.
    if (tutorialManager) tutorialManager->EndLessons();
    LevelManager* levels = Levels();
    if (!levels) return;
    levels->IsPlayerWon = playerWon;
    levels->lastRaceWon = playerWon;
    if (playerWon)
        levels->PlayerWonRace();
    else
        levels->PlayerLostRace();
}

const char* DragRaceManager::ResultName() const {
    if (!IsWinnerSet) return "none";
    return playerWon_ ? "won" : "lost";
}

// The first call fixes the camera's target, so a caller with a glideTarget of its own has to come
// before CheckWinner's call with null, which falls back to finishTransform. With neither, the
// camera stays as it is and the race still ends.
void DragRaceManager::HandlePlayerFinish(engine::Transform* glideTarget) {
    if (PlayerCompletedRace) return;
    PlayerCompletedRace = true;
    engine::Transform* target = glideTarget ? glideTarget : finishTransform.Get();
    if (target) CameraFinish(*target);
    EndRace();
    DisableOpponentIndicator();
}

void DragRaceManager::HandleOpponentFinish() {
    if (AICompletedRace) return;
    AICompletedRace = true;
    if (dragVehicleAI) dragVehicleAI->CompleteRace();
}

void DragRaceManager::CameraFinish(engine::Transform& target) {
    if (cameraHolder) cameraHolder->transform().SetParent(&target, true);
    glideTarget_ = &target;
    lookAtCar = true;
}

// Has its own latch because it can also be called directly: a second run would schedule
// ActivateEnd twice.
void DragRaceManager::EndRace() {
    if (raceEnded_) return;
    raceEnded_ = true;
    if (RaceCanvas) RaceCanvas->SetActive(false);
    if (ResultBanner) {
        // The result is known when the player crosses: a car that finished first reported it.
        const bool won = IsWinnerSet && playerWon_;
        ResultBanner->text = won ? kWonBanner : kLostBanner;
        ResultBanner->color = won ? kWonColor : kLostColor;
        ResultBanner->transform().localScale = engine::Vec3::zero;
        Tween::Scale(ResultBanner->transform(), 1.0f, 0.4f).SetEase(Ease::OutBack);
    }
    if (dragVehicle) dragVehicle->CompleteRace();
    if (tutorialManager) tutorialManager->EndLessons();
    Invoke("ActivateEnd", kActivateEndSeconds, [this] { ActivateEnd(); });
}

void DragRaceManager::ActivateEnd() {
    if (ResultBanner) Tween::Scale(ResultBanner->transform(), 0.0f, 0.2f).SetEase(Ease::InBack);
    GameManager* game = Game();
    if (IEconomyManager* economy = game ? game->economyManager.As<IEconomyManager>() : nullptr)
        economy->ShowMoneyPanel(true);
    if (LevelManager* levels = Levels()) levels->ActivateUpgradePanel();
}

// Pops the number to 1.2 times its size and back, 0.2 s each way. The callback holds a reference
// and tests it because the label can be gone by the time the first tween ends.
void DragRaceManager::UpdateGear(int currentGear) {
    if (!GearText) return;
    GearText->text = std::to_string(currentGear);
    engine::Transform& t = GearText->transform();
    Tween::Scale(t, 1.2f, 0.2f).OnComplete([ref = engine::Ref<engine::Transform>(&t)] {
        if (ref) Tween::Scale(*ref, 1.0f, 0.2f);
    });
}

void DragRaceManager::CalculateOpponentIndicator() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !dragVehicle || !dragVehicleAI) return;
    const engine::Vector3 opponent = dragVehicleAI->transform().position();
    const engine::Vector3 view = camera->WorldToViewportPoint(opponent);
    // Viewport coordinates run from 0 to 1 across the screen, so x = 1.1 is just off the right
    // edge. The z test is needed as well: a point behind the camera can give x and y within range.
    if (view.z > 0 && view.x >= 0 && view.x <= 1 && view.y >= 0 && view.y <= 1) {
        DisableOpponentIndicator();
        return;
    }
    const float d = glm::length(opponent - dragVehicle->transform().position());
    const std::string label = engine::FormatNumber(d, "F0") + " M";
    // Compared along the path, not by world position, so bends do not matter. Equal percents or a
    // missing follower count as in front.
    const bool behind = dragVehicle->splineFollower && dragVehicleAI->splineFollower &&
                        dragVehicle->splineFollower->percent() > dragVehicleAI->splineFollower->percent();
    if (opponentBackInd) opponentBackInd->SetActive(behind);
    if (opponentFrontInd) opponentFrontInd->SetActive(!behind);
    if (behind && distanceBack) distanceBack->text = label;
    if (!behind && distanceFront) distanceFront->text = label;
}

void DragRaceManager::DisableOpponentIndicator() {
    if (opponentBackInd) opponentBackInd->SetActive(false);
    if (opponentFrontInd) opponentFrontInd->SetActive(false);
    if (distanceBack) distanceBack->text.clear();
    if (distanceFront) distanceFront->text.clear();
}

// Takes the holder off the car or the finish target first; the pose is set after that, in world
// space, so the new parent does not shift it.
void DragRaceManager::ResetScene() {
    if (!cameraHolder || !CameraStartTransform) return;
    engine::Transform& holder = cameraHolder->transform();
    holder.SetParent(transform().parent(), true);
    holder.SetPositionAndRotation(CameraStartTransform->position(), CameraStartTransform->rotation());
}

engine::AudioSource* DragRaceManager::GetPlayerEngineAudio() const {
    return dragVehicle ? dragVehicle->EngineAudioSource.Get() : nullptr;
}

void DragRaceManager::SetPlayerNitroCount(int nitroCount) {
    if (dragVehicle) dragVehicle->SetNitroCount(nitroCount);
}

void DragRaceManager::SetPlayerUpgrades(float topSpeed, float acceleration, float handling, float partPower) {
    if (dragVehicle) dragVehicle->SetUpgrades(topSpeed, acceleration, handling, partPower);
}

void DragRaceManager::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("tutorialManager", tutorialManager);
    refs.Required("finishTransform", finishTransform);
    refs.Required("FinishSplineFollower", FinishSplineFollower);
    refs.Required("CountDownText", CountDownText);
    refs.Required("dragVehicle", dragVehicle);
    refs.Required("cameraHolder", cameraHolder);
    refs.Required("RaceCanvas", RaceCanvas);
    refs.Required("CameraStartTransform", CameraStartTransform);
    refs.Required("CameraRaceTransform", CameraRaceTransform);
    refs.Required("playerSlider", playerSlider);
    refs.Required("aiSlider", aiSlider);
    refs.Required("GearText", GearText);
    refs.Required("RaceBGImage", RaceBGImage);
    refs.Required("RightFlag", RightFlag);
    refs.Required("LeftFlag", LeftFlag);
    refs.Required("RaceTimeText", RaceTimeText);
    refs.Required("Tier_B_Cars", Tier_B_Cars);
    refs.Required("Tier_A_Cars", Tier_A_Cars);
    refs.Required("Tier_S_Cars", Tier_S_Cars);
    refs.Required("Tier_S_Plus_Cars", Tier_S_Plus_Cars);
    refs.Required("opponentBackInd", opponentBackInd);
    refs.Required("distanceBack", distanceBack);
    refs.Required("opponentFrontInd", opponentFrontInd);
    refs.Required("distanceFront", distanceFront);
}

}  // namespace game
