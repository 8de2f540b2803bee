/*
 * Drives the computer racer by choosing, each racing frame, between dodging and wandering. While
 * tryToRun is set, RunSides alone steers; otherwise FreeRoam moves the car between random lane
 * positions and HitNos decides on nitro. Wanders are tweens that write the follower's sideways
 * offset, so StopRoam ends a playing one before anything else takes over that offset. The roam
 * marks and CanUseNos carry the state from frame to frame and are restored when a wander completes
 * or is cut short.
 */
#include "game/streetrace/SplineVehicleAI.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/streetrace/VehicleMotion.h"

namespace game {
using namespace engine;

void SplineVehicleAI::InitializeVehicle() { InitializeFigures(); }

void SplineVehicleAI::Update() {
    const float dt = Time::deltaTime;
    if (IsStarted && splineFollower) {
        StepSpeed(dt);
        LaunchPhases();
        if (tryToRun) {
            RunSides();
        } else {
            if (CanRoam) FreeRoam();
            if (CanUseNos) HitNos();
            if (!isDrifting) ResetDrift(Parts(), dt);
        }
        SpinRearWheels(rearLeftWheelTransform.Get(), rearRightWheelTransform.Get(), dt);
    } else if (!IsStarted) {
        EaseWhileWaiting(dt);
    }
    // A decision is used up when its burn ends. Left set, it would let HitNos draw again as soon
    // as the bonus had drained, without the usual wait.
    if (TickNosBurn(dt)) IsNosDecided = false;

    // The look-ahead trigger runs ahead in the same lane at the same speed.
    if (frontDetectorFollower && splineFollower) {
        frontDetectorFollower->motionOffset.x = splineFollower->motionOffset.x;
        frontDetectorFollower->followSpeed = splineFollower->followSpeed;
    }
}

void SplineVehicleAI::LaunchPhases() {
    if (isNosActivated) return;
    if (!ApplyLaunchPhase().dust && TakeOffDust && TakeOffDust->isPlaying()) {
        if (DriftPivot) {
            // The launch wobble may still be turning the pivot, so it is killed before the
            // rotation is levelled.
            Tween::KillTarget(DriftPivot->transform());
            DriftPivot->transform().localRotation = Quat::identity;
        }
        TakeOffDust->Stop();
    }
}

// Works as a sequence over many frames: wait for RoamFrequence, choose a target, start the tween
// on the next call, then hold the drift pose while it runs. With a wait of 4 s and the 2 s tween,
// a new wander begins about every 6 s.
void SplineVehicleAI::FreeRoam() {
    if (!splineFollower) return;
    if (!isRoamPosSet) {
        RoamFreqTimer += Time::deltaTime;
        if (RoamFreqTimer > RoamFrequence) {
            roamPos = Random::Range(-2.7f, 2.7f);
            isRoamPosSet = true;
            RoamFreqTimer = 0.0f;
        }
    } else if (!isRoaming) {
        SplineFollower* follower = splineFollower.Get();
        const float x0 = follower->motionOffset.x;
        myTween = Tween::Float(x0, roamPos, 2.0f, [follower](float v) { follower->motionOffset.x = v; })
                      .SetEase(Ease::InOutSine)
                      .SetAutoKill(false)
                      .SetTarget(*follower)
                      .OnComplete([this] {
                          ClearRoamMarks();
                          CanUseNos = true;
                      });
        CanUseNos = false;
        // Only a wide crossing at speed drifts: from -2 to 2 is 4 m and does, from 0 to 2.7 does
        // not.
        isDrifting = Speed >= 80.0f && std::fabs(roamPos - x0) > 3.5f;
        driftRight = isDrifting && roamPos > x0;
        isRoaming = true;
    } else if (isDrifting) {
        RotationEffect(driftRight);
    }
}

void SplineVehicleAI::RotationEffect(bool right) {
    const float dt = Time::deltaTime;
    if (driftSmokeHandler) driftSmokeHandler->ActivateDriftSmoke();
    TurnFrontWheels(Parts(), right ? 40.0f : -40.0f, 10.0f * dt);
    if (CarBody) EaseToward(CarBody->transform(), Roll(right ? -7.0f : 7.0f), 5.0f * dt);
    if (DriftPivot) EaseToward(DriftPivot->transform(), Yaw(right ? -20.0f : 20.0f), 6.0f * dt);
}

void SplineVehicleAI::HitNos() {
    if (isNosActivated || IsNosWindingDown()) return;
    if (IsNosDecided) {
        // A draw of 0 fires. Any other drops the decision, and the timer, already back at 0, has
        // to run its full time again.
        if (Random::Range(0, 2) == 0)
            ActivateNos();
        else
            IsNosDecided = false;
    } else if (NosCount > 0) {
        NosFreqDecisionTimer += Time::deltaTime;
        if (NosFreqDecisionTimer > NosDecisionFrequence) {
            IsNosDecided = true;
            NosFreqDecisionTimer = 0.0f;
        }
    }
}

void SplineVehicleAI::ActivateNos() {
    if (isNosActivated || IsNosWindingDown() || NosCount <= 0) return;
    StartNos();
}

void SplineVehicleAI::SetRunSide(SplineFollower* obsSplineFollower) {
    isDrifting = false;
    // At offset 1.0 against 0.4 the difference is positive and the dodge goes right; at -1.0
    // against 0 it goes left. If either follower is missing, the earlier side stays.
    if (splineFollower && obsSplineFollower)
        isTryingRight = splineFollower->motionOffset.x - obsSplineFollower->motionOffset.x >= 0.0f;
    // Set before StopRoam, which then returns without starting its settling tween; that tween
    // would write the same offset as RunSides.
    tryToRun = true;
    StopRoam();
}

void SplineVehicleAI::RunSides() {
    if (!splineFollower) return;
    SplineFollower& follower = *splineFollower;
    const float dt = Time::deltaTime;
    const float side = isTryingRight ? 1.0f : -1.0f;
    // Multiplying by side lets one test serve both directions: -2.9 going left counts as 2.9 and
    // still moves. At 1.7 m per second, going from 1.0 to 3.0 takes about 1.2 s.
    if (follower.motionOffset.x * side < 3.0f) {
        if (CarBody) EaseToward(CarBody->transform(), Yaw(5.0f * side), follower.followSpeed / 3.0f * dt);
        follower.motionOffset.x += 1.7f * side * dt;
    }
}

void SplineVehicleAI::ClearRoamMarks() {
    isRoamPosSet = false;
    isRoaming = false;
    isDrifting = false;
}

void SplineVehicleAI::StopRoam() {
    if (myTween.IsActive()) {
        if (myTween.IsPlaying()) {
            myTween.Kill();
            ClearRoamMarks();
            CanUseNos = true;
        }
        if (tryToRun) return;
        if (splineFollower) {
            SplineFollower* follower = splineFollower.Get();
            const float x0 = follower->motionOffset.x;
            // Settles a little further towards the side of the last target: 1.0 with a target of
            // 2.0 ends at 1.3.
            const float x1 = x0 + (roamPos >= 0.0f ? 0.3f : -0.3f);
            Tween::Float(x0, x1, 2.0f, [follower](float v) { follower->motionOffset.x = v; })
                .SetEase(Ease::OutBack)
                .SetTarget(*follower)
                .OnComplete([this] {
                    ClearRoamMarks();
                    CanUseNos = true;
                });
        }
    }
    CanRoam = false;
    RoamFreqTimer = 0.0f;
    ClearRoamMarks();
}

void SplineVehicleAI::AccidentFunc(const Vector3&) {
    // Called while tryToRun still holds, so a crash during a dodge does not add the settling tween
    // if the wander's handle is active.
    StopRoam();
    StartCrash();
    tryToRun = false;
    Invoke("SetCarAgain", 0.25f, [this] {
        EndCrash();
        CanRoam = true;
    });
}

void SplineVehicleAI::ResetVehicle() {
    ResetToStart(-1.5f);
    // A crash or an unfinished wander may have left these two off.
    CanRoam = true;
    CanUseNos = true;
    tryToRun = false;
    isDrifting = false;
    isRoamPosSet = false;
    setRunSide = false;
}

}  // namespace game
