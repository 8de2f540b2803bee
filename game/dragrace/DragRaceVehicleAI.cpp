/*
 * Runs the opponent's car in a drag race. Setup copies base figures into working figures and
 * scales them by progress in the game. Once the race has started, Update launches the car, then
 * shifts gears, decides on nitro and adds to the speed frame by frame. The steps share
 * carProperties, accelerationHolder and randomAcceleration, so a shift or a launch changes how
 * fast the speed grows from then on. SetCarProperties has to come before an initialisation, which
 * starts from the figures it stored.
 */
#include "game/dragrace/DragRaceVehicleAI.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/dragrace/AIVehicleModifier.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceVehicle.h"
#include "game/sdk/RemoteConfigValues.h"

namespace game {
namespace {

using engine::Ease;
using engine::Tween;

LevelManager* Levels() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->levelManager.Get() : nullptr;
}

// x + x * a / 100, the random boost scaled by the difficulty percentage.
float Boost(float r, float a) { return r + r * a / 100.0f; }

}  // namespace

// Resets the working figures as well as the base, so scaling from an earlier initialisation is
// dropped here.
void DragRaceVehicleAI::SetCarProperties(const CarProperties& _carProperties) {
    baseProperties_.TopSpeed = _carProperties.TopSpeed;
    baseProperties_.Acceleration = _carProperties.Acceleration;
    baseProperties_.Handling = _carProperties.Handling;
    carProperties = baseProperties_;
}

void DragRaceVehicleAI::InitializeVehicle() {
    LevelManager* levels = Levels();
    // Without a level manager both numbers are 0, which leads to the weakened early-game opponent.
    InitializeVehicle(levels ? levels->GetLoopingLevelIndex() : 0, levels ? levels->bossCounter : 0);
}

void DragRaceVehicleAI::InitializeBossVehicle() {
    LevelManager* levels = Levels();
    InitializeBossVehicle(levels ? levels->bossCounter : 0);
}

void DragRaceVehicleAI::InitializeVehicle(int loopingLevelIndex, int bossCounter) {
    carProperties = baseProperties_;
    // The integer Range leaves out its upper bound, so the car gets 0, 1 or 2 nitro charges.
    NosCount = engine::Random::Range(0, 3);
    IsDragStarted = false;
    difficultyAdjustment = ZephlinSDK::RemoteConfigValues::dragRaceDifficultyAdjustment;
    const float r1 = engine::Random::Range(5.0f, 10.0f);
    const float r2 = engine::Random::Range(1.0f, 3.0f);
    const float r3 = engine::Random::Range(1.0f, 3.0f);
    // Either condition is enough for the early-game rule: on day index 20 with three bosses beaten
    // the car is still weakened. A top speed of 200 becomes 130, while an acceleration of 10
    // becomes 13.
    if (loopingLevelIndex < 16 || bossCounter < 4) {
        carProperties.TopSpeed *= 0.65f;
        carProperties.Acceleration *= 1.3f;
        carProperties.Handling *= 1.3f;
    } else {
        const float a = difficultyAdjustment;
        // With a draw of 8 and an adjustment of 25, the top speed grows by 8 + 8 * 25 / 100 = 10.
        carProperties.TopSpeed += Boost(r1, a);
        carProperties.Acceleration += Boost(r2, a);
        carProperties.Handling += Boost(r3, a);
    }
    // Gear shifts shrink this copy and write it back, so it has to be taken after the scaling
    // above.
    accelerationHolder = carProperties.Acceleration;
    if (auto* modifier = GetComponent<AIVehicleModifier>()) modifier->ModifyVehicle();
    // The shift timer starts half full: with a shiftTime of 2 seconds the first shift comes after
    // 1 second.
    shiftTimeCounter = shiftTime * 0.5f;
}

void DragRaceVehicleAI::InitializeBossVehicle(int bossCounter) {
    carProperties = baseProperties_;
    NosCount = engine::Random::Range(0, 3);
    IsDragStarted = false;
    const float r1 = engine::Random::Range(20.0f, 50.0f);
    const float r2 = engine::Random::Range(3.0f, 5.0f);
    const float r3 = engine::Random::Range(3.0f, 5.0f);
    const DragRaceVehicle* player = DragRaceManager ? DragRaceManager->dragVehicle.Get() : nullptr;
    // Scaling applies only when the player's car is of the same tier; otherwise the boss keeps the
    // base figures.
    if (player && player->carTier == carTier) {
        if (bossCounter >= 4) {
            const float a = difficultyAdjustment;
            carProperties.TopSpeed += Boost(r1, a);
            carProperties.Acceleration += Boost(r2, a);
            carProperties.Handling += Boost(r3, a);
        } else {
            carProperties.TopSpeed *= 0.65f;
            carProperties.Acceleration *= 1.25f;
            carProperties.Handling *= 1.25f;
        }
    }
    accelerationHolder = carProperties.Acceleration;
    shiftTimeCounter = shiftTime * 0.5f;
}

void DragRaceVehicleAI::Update() {
    if (!IsStarted) return;
    const float dt = engine::Time::deltaTime;
    if (!IsDragStarted) Launch();
    ShiftGear();
    HitNos();
    TurnWheels();
    TickNosBurn(dt);
    // Speed is raised only while below the top speed, so the last step may end slightly above it.
    // There is no braking here.
    if (speed < carProperties.TopSpeed) {
        // With acceleration 10, no penalty, random part 2, handling 5 and a frame of 0.02 seconds,
        // the speed rises by 0.34. The spline follower gets a third of the speed.
        speed += dt * (carProperties.Acceleration - playerNosPenalty + randomAcceleration +
                       carProperties.Handling);
        if (splineFollower) splineFollower->followSpeed = speed / 3.0f;
    }
}

void DragRaceVehicleAI::Launch() {
    PitchAtLaunch();
    if (dustParticle) dustParticle->Play();
    Invoke("TookOff", 1.5f, [this] { SettleAfterLaunch(); });
    randomAcceleration += engine::Random::Range(0.0f, 4.0f);
    // Keeps Update from launching again in the next frame.
    IsDragStarted = true;
}

void DragRaceVehicleAI::ShiftGear() {
    if (currentGear >= gearCount) return;
    shiftTimeCounter += engine::Time::deltaTime;
    if (shiftTimeCounter < shiftTime) return;
    // Two separate draws: half of the shifts add 0.5, a quarter take off 1 without going below 0,
    // and a quarter change nothing.
    if (engine::Random::Range(0, 2) == 0) {
        randomAcceleration += 0.5f;
    } else if (engine::Random::Range(0, 2) == 1) {
        randomAcceleration = std::max(randomAcceleration - 1.0f, 0.0f);
    }
    shiftTime += 0.5f;
    // Each shift keeps 80 percent of the acceleration: 10 becomes 8, then 6.4. During a burn only
    // the holder shrinks, and the working acceleration is left alone.
    accelerationHolder = accelerationHolder + accelerationHolder * -0.2f;
    if (!isNosActivated) carProperties.Acceleration = accelerationHolder;
    shiftTimeCounter = 0.0f;
    currentGear += 1;
}

void DragRaceVehicleAI::HitNos() {
    // A burn started during the last one's wind-down would end the race below top speed.
    if (isNosActivated || IsNosWindingDown()) return;
    // A decision is settled by a coin toss in a later frame. If it is dropped, the timer, already
    // back at 0, has to run a full interval again.
    if (IsNosDecided) {
        if (engine::Random::Range(0, 2) == 1)
            IsNosDecided = false;
        else
            ActivateNos();
        return;
    }
    if (NosCount <= 0) return;
    NosFreqDecisionTimer += engine::Time::deltaTime;
    if (NosFreqDecisionTimer > NosDecisionFrequence) {
        IsNosDecided = true;
        NosFreqDecisionTimer = 0.0f;
    }
}

void DragRaceVehicleAI::ActivateNos() {
    // A refused burn must leave here, before particles and trails would show one.
    if (!CanStartNosBurn()) return;
    StartNosBurn(3.0f);
    if (NosParticle) NosParticle->Play();
    if (NosTrails) Tween::ScaleZ(NosTrails->transform(), 1.0f, 1.0f).SetEase(Ease::OutCubic);
}

void DragRaceVehicleAI::OnNosBurnEnded() {
    if (NosTrails) Tween::ScaleZ(NosTrails->transform(), 0.0f, 1.0f).SetEase(Ease::InOutCubic);
}

void DragRaceVehicleAI::CompleteRace() { CoastToStop(); }

void DragRaceVehicleAI::ResetVehicle() {
    IsStarted = false;
    // Clearing this lets Update launch the car again once IsStarted is set.
    IsDragStarted = false;
    if (splineFollower) {
        splineFollower->SetPercent(0.0);
        splineFollower->motionOffset = {-1.0f, 0.0f};
    }
    isNosActivated = false;
}

}  // namespace game
