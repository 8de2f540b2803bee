#pragma once
// The computer racer of the street race: the player car's speed model, launch phases, nitro,
// crash and finish, but it steers itself. It wanders between lane positions at random moments
// (drifting when a wander crosses the road at speed), dodges sideways when the look-ahead
// trigger meets an obstacle or the player, holds its line while the player is close, and
// fires nitro on a random schedule.
//
// Scene: splineFollower, playerSplineFollower, DriftPivot, CarBody, the four wheels,
// driftSmokeHandler, TakeOffDust, CollidersObj, NosParticle, NosTrails and the figures
// (RacingCar). frontDetectorFollower is given by the race start.
#include "engine/tween/TweenHandle.h"
#include "game/streetrace/RacingCar.h"

namespace game {

class SplineVehicleAI : public RacingCar {
public:
    engine::Ref<engine::SplineFollower> playerSplineFollower;
    // Nitro decisions allowed now (off while a wander runs).
    bool CanUseNos = false;
    // Seconds between nitro decisions.
    float NosDecisionFrequence = 10.0f;
    float NosFreqDecisionTimer = 0.0f;
    bool IsNosDecided = false;
    // The current wander; kept after it completes.
    engine::TweenHandle myTween;
    // Seconds between wanders.
    float RoamFrequence = 4.0f;
    float RoamFreqTimer = 0.0f;
    bool isRoaming = false;
    bool isDrifting = false;
    bool isRoamPosSet = false;
    // Wander target: a sideways offset in [-2.7, 2.7].
    float roamPos = 0.0f;
    bool driftRight = false;
    bool CanRoam = false;
    bool tryToRun = false;
    // Dodge towards positive offset.
    bool isTryingRight = false;
    // Cleared by a reset; not otherwise used.
    bool setRunSide = false;
    engine::Ref<engine::SplineFollower> frontDetectorFollower;

    // The working figures (RacingCar).
    void InitializeVehicle();
    // Dodge away from the other follower's lane (to the right when level with it).
    void SetRunSide(engine::SplineFollower* obsSplineFollower);
    void StopRoam();
    void RunSides();
    // crashPos is not read.
    void AccidentFunc(const engine::Vector3& crashPos);
    // Nothing while burning or without charges.
    void ActivateNos();
    // Back at the start in the lane left of the centre, ready to wander.
    void ResetVehicle();

    void Update() override;

private:
    void LaunchPhases();
    void FreeRoam();
    void RotationEffect(bool right);
    void HitNos();
    void ClearRoamMarks();
};

}  // namespace game
