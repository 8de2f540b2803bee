/*
 * Runs the car through the runner stage and passes it to the drag race. Touch handlers mostly
 * store input: the first accepted touch starts the run, and later ones set a steering direction,
 * while SetDeltaPosition shifts the sideways target. Each Update turns that state into motion in
 * Move, then into angles, smoke, skids and drift pay in Rotate. RunnerPhaseEnded stops both and
 * lets tweens carry the car to the path's end, after which PositioningCompleted starts the race.
 */
#include "game/runner/PlayerController.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/ManagerInterfaces.h"
#include "game/runner/InputHandler.h"
#include "game/runner/SmoothFollow.h"
#include "game/sdk/RemoteConfigValues.h"
#include "game/tuning/CarTuningManager.h"

namespace game {
namespace {

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;

GameManager* Game() { return GameManager::Instance.Get(); }

Level* CurrentLevel() {
    GameManager* game = Game();
    LevelManager* levels = game ? game->levelManager.Get() : nullptr;
    return levels ? levels->currentLevel.Get() : nullptr;
}

IDragRaceManager* DragRace() {
    GameManager* game = Game();
    return game ? game->dragRaceManager.As<IDragRaceManager>() : nullptr;
}

// Angles as the editor shows them, so that a car placed at 359 degrees eases towards 0 the
// short way instead of spinning round.
float Signed(float degrees) { return engine::Mathf::DeltaAngle(0.0f, degrees); }

void SetLocalEuler(const engine::Ref<engine::GameObject>& object, const engine::Vector3& degrees) {
    if (object) object->transform().SetLocalEulerAngles(degrees);
}

}  // namespace

// Needs splineFollower and cameraReference to be set beforehand. The camera is pointed at the
// follower's transform, not this component's, and RunnerPhaseEnded later clears that target.
void PlayerController::Start() {
    smoothFollowReference = cameraReference->GetComponent<SmoothFollow>();
    if (smoothFollowReference) smoothFollowReference->target = &splineFollower->transform();

    runnerPhaseEnded = false;
    touchBegan_ = InputHandler::OnTouchBegan.Connect([this](TouchInput t) { OnTouchBegan(t); });
    touchMoved_ = InputHandler::OnTouchMoved.Connect([this](TouchInput t) { OnTouchMoved(t); });
    touchEnded_ = InputHandler::OnTouchEnded.Connect([this](TouchInput t) { OnTouchEnded(t); });

    splineFollower->followSpeed = 0.0f;
    const engine::Vector3 own = transform().localEulerAngles();
    targetEuler = {Signed(own.x), Signed(own.y), Signed(own.z)};
    SetSmoke(false);
    if (InputHandler* input = scene().FindObjectOfType<InputHandler>())
        input->touchEventCamera = engine::Camera::main();

    // The configured speed has to be read before the next line zeroes it, because movementSpeed
    // then becomes the current speed that Move ramps up. With 15 configured and an adjustment of
    // 2, the car starts at 0 and heads for 17.
    targetMovementSpeed = ZephlinSDK::RemoteConfigValues::runnerSpeedAdjustment + movementSpeed;
    movementSpeed = 0.0f;
}

void PlayerController::OnDestroy() {
    touchBegan_.Disconnect();
    touchMoved_.Disconnect();
    touchEnded_.Disconnect();
}

void PlayerController::SetDeltaPosition(float normalizedDeltaPosition) {
    // An input of 0.5 shifts the target by 2 m, from the centre to the limit. Clamping the stored
    // sum discards any excess, so a drag that went too far steers back at once when it reverses.
    m_TargetPosition = Clamp(m_TargetPosition + 4.0f * normalizedDeltaPosition, -kSteerLimit, kSteerLimit);
    m_HasInput = true;
}

bool PlayerController::PointerOverInterface() {
    return engine::Input::touchCount() > 0 && engine::EventSystem::Current().IsPointerOverGameObject();
}

engine::AudioSource* PlayerController::EngineAudio() {
    IDragRaceManager* race = DragRace();
    return race ? race->GetPlayerEngineAudio() : nullptr;
}

// A touch in the garage or on an interface element is ignored and cannot start the run. The start
// block runs once, because gameStarted is never set back to false.
void PlayerController::OnTouchBegan(const TouchInput&) {
    GameManager* game = Game();
    if (IGarageManager* garage = game ? game->garageManager.As<IGarageManager>() : nullptr)
        if (garage->GetIsInGarage()) return;
    if (PointerOverInterface()) return;
    if (!gameStarted) {
        splineFollower->followSpeed = movementSpeed;
        if (game) {
            game->RunnerLevelStarted();
            if (IUIManager* ui = game->uiManager.As<IUIManager>()) ui->HideHandSlider();
            if (IUpgradeManager* upgrades = game->upgradeManager.As<IUpgradeManager>())
                if (IUpgradeUI* upgradeUI = upgrades->GetUpgradeUI().As<IUpgradeUI>())
                    upgradeUI->FadeOutUpgradeCanvas();
            if (IGarageManager* garage = game->garageManager.As<IGarageManager>())
                if (engine::Button* button = garage->GetGarageButton()) button->gameObject().SetActive(false);
            if (IEconomyManager* economy = game->economyManager.As<IEconomyManager>())
                economy->ShowMoneyPanel(false);
            if (IBossProgressionController* boss =
                    game->bossProgressionController.As<IBossProgressionController>())
                boss->HideProgressCanvas();
        }
        if (smoothFollowReference) smoothFollowReference->TiltCameraUp();
        if (engine::AudioSource* engineAudio = EngineAudio()) {
            engineAudio->volume = 0.5f;
            engineAudio->pitch = 0.3f;
            engineAudio->Play();
        }
        // Kept equal to the pitch given to the source, so that later changes carry on from what is
        // heard.
        currentPitch = 0.3f;
    }
    gameStarted = true;
}

// Rotate uses just the sign of this value. A move event without sideways travel straightens the
// car as lifting the finger does.
void PlayerController::OnTouchMoved(const TouchInput& touch) {
    _lastHorizontalMovementInput = touch.DeltaInchSize().x;
}

void PlayerController::OnTouchEnded(const TouchInput&) { _lastHorizontalMovementInput = 0.0f; }

void PlayerController::Update() {
    // After the run ends the tweens of RunnerPhaseEnded own the sideways offset; another Move
    // would pull it back towards m_XPos.
    if (!gameStarted || runnerPhaseEnded) return;
    Move();
    Rotate();
}

void PlayerController::Move() {
    const float dt = engine::Time::deltaTime;
    splineFollower->followSpeed = movementSpeed;
    // Gains 10 m/s per second, so a target of 15 takes about 1.5 s. The last step may pass the
    // target slightly.
    if (movementSpeed < targetMovementSpeed) movementSpeed += 10.0f * dt;

    if (currentPitch < targetPitch) {
        currentPitch += 0.003f * dt;
        if (engine::AudioSource* engineAudio = EngineAudio()) engineAudio->pitch = currentPitch;
    }

    if (m_HasInput) {
        // Per frame, not scaled by the frame time.
        const float s = sideMovementSpeed;
        // With s at 0.2 and the target 2 m away, the share gives 0.4 m and the cap cuts it to 0.2
        // m; from 0.5 m away the step is 0.1 m. Gaps above 1 m therefore close at a steady pace
        // and smaller ones ease out.
        const float a = m_XPos + (m_TargetPosition - m_XPos) * Clamp01(s);
        m_XPos += Clamp(a - m_XPos, -s, s);
    }

    engine::Vector2& offset = splineFollower->motionOffset;
    // A second smoothing, scaled by time: at 60 frames per second a third of the gap closes per
    // frame. Clamp01 prevents overshoot when a frame exceeds 0.05 s.
    offset.x += (m_XPos - offset.x) * Clamp01(20.0f * dt);

    const engine::Vector3 spin{500.0f * dt, 0.0f, 0.0f};
    for (const engine::Ref<engine::GameObject>* wheel :
         {&leftFrontWheel, &rightFrontWheel, &rightRearWheel, &leftRearWheel})
        if (*wheel) (*wheel)->transform().Rotate(spin);
}

void PlayerController::Rotate() {
    // While a touch rests on the interface, angles, smoke, skids and the drift timer stay as they
    // were; Move keeps driving.
    if (PointerOverInterface()) return;
    constexpr float tiniest = std::numeric_limits<float>::denorm_min();
    forwardAngle = _lastHorizontalMovementInput > tiniest
                       ? 60.0f
                       : (_lastHorizontalMovementInput < -tiniest ? -60.0f : 0.0f);

    const float dt = engine::Time::deltaTime;
    const float f = forwardAngle;
    // At a rate of 8 and 60 frames per second, 13% of the gap closes each frame: from 0 towards 60
    // the yaw reads 8, then about 14.9, so drifting begins on the second frame.
    targetEuler.y += (f - targetEuler.y) * Clamp01(rotateSpeed * dt);
    targetEulerWheels.y += (f - targetEulerWheels.y) * Clamp01(wheelRotateSpeed * dt);
    targetEulerVehicleBody.z += (f - targetEulerVehicleBody.z) * Clamp01(vehicleBodyRotateSpeed * dt);
    // The lean heads for 60 degrees but is held at 10. Because the clamped value is stored, the
    // body starts to straighten at once when the drag stops.
    targetEulerVehicleBody.z = Clamp(targetEulerVehicleBody.z, -10.0f, 10.0f);

    SetLocalEuler(avatarHolder, -targetEuler);
    SetLocalEuler(leftFrontWheel, targetEulerWheels);
    SetLocalEuler(rightFrontWheel, targetEulerWheels);
    SetLocalEuler(vehicleBody, -targetEulerVehicleBody);

    drifting = std::fabs(targetEuler.y) > 10.0f;
    SetSmoke(drifting);

    if (drifting) {
        DriftAward();
        SetSkids(true);
        Feedback().StartDriftSound();
    } else {
        currentDriftTime = 0.0f;
        SetSkids(false);
        Feedback().EndDriftSound();
    }
}

// Pays driftPrize each time the drift time inside the area passes driftTimeForPrize. With frames
// of 0.03 s and a limit of 0.2 s the seventh frame (0.21 s) pays, and the excess is dropped.
// Leaving the area pauses the timer; Rotate clears it when the drift ends.
void PlayerController::DriftAward() {
    if (!inDriftArea) return;
    currentDriftTime += engine::Time::deltaTime;
    if (currentDriftTime <= driftTimeForPrize) return;
    GameManager* game = Game();
    if (game && game->currentTuningManager) game->currentTuningManager->AddPower(driftPrize);
    currentDriftTime = 0.0f;
    Feedback().Haptic(engine::HapticKind::LightImpact);
}

void PlayerController::SetSmoke(bool playing) {
    for (const engine::Ref<engine::ParticleSystem>* smoke : {&leftSmokeParticle, &rightSmokeParticle}) {
        if (!*smoke) continue;
        if (playing)
            (*smoke)->Play();
        else
            (*smoke)->Pause();
    }
}

void PlayerController::SetSkids(bool emitting) {
    for (const engine::Ref<engine::TrailRenderer>& skid : tyreSkids)
        if (skid) skid->emitting = emitting;
}

void PlayerController::MoneyCollected() {
    GameManager* game = Game();
    if (!game) return;
    if (IEconomyManager* economy = game->economyManager.As<IEconomyManager>()) economy->AddMoney(5.0f);
    if (IUIManager* ui = game->uiManager.As<IUIManager>()) ui->UpdateMoneyPhaseCollectionText(5.0f);
}

void PlayerController::AddEnginePitchOnSuccess() {
    if (currentPitch >= targetPitch) return;
    // Landing exactly on targetPitch latches currentPitch: from then on Move, this method and
    // RemoveEnginePitchOnSuccess all leave it alone.
    currentPitch = std::fmin(currentPitch + 0.02f, targetPitch);
    if (engine::AudioSource* engineAudio = EngineAudio()) engineAudio->pitch = currentPitch;
}

void PlayerController::RemoveEnginePitchOnSuccess() {
    if (currentPitch >= targetPitch) return;
    currentPitch = std::fmax(currentPitch - 0.02f, 0.0f);
    if (engine::AudioSource* engineAudio = EngineAudio()) engineAudio->pitch = currentPitch;
}

void PlayerController::RunnerPhaseEnded() {
    if (smoothFollowReference) smoothFollowReference->target = nullptr;
    runnerPhaseEnded = true;

    engine::SplineFollower* follower = splineFollower.Get();
    engine::Tween::Float(follower->motionOffset.x, 1.0f, 0.5f,
                         [follower](float x) {
                             follower->motionOffset.x = x;
                             // Rotate no longer runs and so cannot end a drift sound still
                             // playing; it is ended here instead.
                             Feedback().EndDriftSound();
                         })
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(*follower);
    engine::Tween::To(
        *follower, [follower] { return follower->percent(); },
        [follower](double p) { follower->SetPercent(p); }, 1.0, 2.5f)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self = engine::Ref<PlayerController>(this)] {
            if (self) self->PositioningCompleted();
        });
    // The follower must stop advancing by itself, or it would work against the tween that sets its
    // percent.
    follower->follow = false;

    GameManager* game = Game();
    IDragRaceManager* race = DragRace();
    if (race && race->HasPlayerVehicle()) {
        race->SetPlayerNitroCount(nitroCollected);
        CarTuningManager* tuning = game ? game->currentTuningManager.Get() : nullptr;
        // The part power comes from the level's tuning manager and falls back to 0; the other
        // upgrades come from the game's, without which no upgrades are sent.
        Level* level = CurrentLevel();
        const float partPower =
            level && level->carTuningManager ? level->carTuningManager->GetTotalPowerIncrease() : 0.0f;
        if (tuning)
            race->SetPlayerUpgrades(tuning->power.topSpeedIncrease, tuning->power.accelerationIncrease,
                                    tuning->power.handlingIncrease, partPower);
    }
    if (engine::AudioSource* engineAudio = EngineAudio())
        engine::Tween::To(
            *engineAudio, [engineAudio] { return engineAudio->pitch; },
            [engineAudio](float p) { engineAudio->pitch = p; }, 0.3f, 2.5f);
    ResetVehicleForDrag();
}

// Relies on runnerPhaseEnded being set, since Rotate would otherwise write its own angles back on
// the next frame.
void PlayerController::ResetVehicleForDrag() {
    SetLocalEuler(avatarHolder, engine::Vec3::zero);
    SetLocalEuler(vehicleBody, engine::Vec3::zero);
    SetLocalEuler(leftFrontWheel, engine::Vec3::zero);
    SetLocalEuler(rightFrontWheel, engine::Vec3::zero);
    for (const engine::Ref<engine::ParticleSystem>* smoke : {&leftSmokeParticle, &rightSmokeParticle})
        if (*smoke) (*smoke)->gameObject().SetActive(false);
    for (const engine::Ref<engine::TrailRenderer>& skid : tyreSkids)
        if (skid) skid->gameObject().SetActive(false);
}

// Takes the race manager from the current level, while RunnerPhaseEnded asks the game for it; if
// the level has none, nothing is started.
void PlayerController::PositioningCompleted() {
    Level* level = CurrentLevel();
    if (IDragRaceManager* race = level ? level->raceManager.As<IDragRaceManager>() : nullptr)
        race->SetVehicleVisualsAndStartRace(carBodyObject.Get(), tyreObject.Get(), rightFrontWheel.Get(),
                                            rightRearWheel.Get());
}

// smoothFollowReference is not listed because Start finds it on the camera object.
void PlayerController::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("splineFollower", splineFollower);
    refs.Required("cameraReference", cameraReference);
    refs.Required("leftFrontWheel", leftFrontWheel);
    refs.Required("rightFrontWheel", rightFrontWheel);
    refs.Required("rightRearWheel", rightRearWheel);
    refs.Required("leftRearWheel", leftRearWheel);
    refs.Required("vehicleBody", vehicleBody);
    refs.Required("avatarHolder", avatarHolder);
    refs.Required("leftSmokeParticle", leftSmokeParticle);
    refs.Required("rightSmokeParticle", rightSmokeParticle);
    refs.Required("carBodyObject", carBodyObject);
    refs.Required("tyreObject", tyreObject);
    refs.Required("tyreSkids", tyreSkids);
}

}  // namespace game
