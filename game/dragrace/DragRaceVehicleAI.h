#pragma once
// The computer opponent of the drag race: shifts on a timer, fires nitro on random decisions
// and accelerates by the same kind of sum as the player's car. Its strength mirrors a garage car
// and is then weakened early in the game or strengthened later (bosses by their own rule).
// Every initialisation starts again from the mirrored car's values, so a car chosen twice in one
// level is never weakened twice.
//
// Scene (opponent car prefab): DragRaceManager, splineFollower; optional: CarBody, the wheels,
// particles and trails.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/CarProperties.h"
#include "game/dragrace/DragRaceCar.h"

namespace game {

class DragRaceVehicleAI : public DragRaceCar {
public:
    // The working figures (carProperties) are rebuilt by InitializeVehicle and
    // InitializeBossVehicle.
    int carID = 0;
    float followSpeedAddition = 0.0f;

private:
    [[maybe_unused]] float followSpeedAccelerator = 0.0f;

public:
    float randomAcceleration = 0.0f;
    // Seconds between shifts; grows by 0.5 per shift.
    float shiftTime = 2.0f;
    float shiftTimeCounter = 0.0f;
    engine::Ref<engine::ParticleSystem> NosParticle;
    // Seconds between nitro decisions.
    float NosDecisionFrequence = 10.0f;

private:
    float NosFreqDecisionTimer = 0.0f;
    bool IsNosDecided = false;
    [[maybe_unused]] float recoverTimeCounter = 0.0f;
    [[maybe_unused]] float recoverTime = 2.0f;

public:
    bool canGoFaster = false;
    // Percent scaling of the random boosts; ordinary opponents take the remote value.
    float difficultyAdjustment = 0.0f;
    // Taken off the acceleration while the player's nitro bonus lasts; a term of its own so
    // that a shift in between cannot turn it into a bonus.
    float playerNosPenalty = 0.0f;

    void Update() override;

    // The mirrored garage car's figures: the base of every initialisation.
    void SetCarProperties(const CarProperties& _carProperties);
    // With the level manager's day index and bosses beaten.
    void InitializeVehicle();
    void InitializeBossVehicle();
    // The same for a given day index (loopingLevelIndex) and number of bosses beaten.
    void InitializeVehicle(int loopingLevelIndex, int bossCounter);
    void InitializeBossVehicle(int bossCounter);
    void CompleteRace();
    void ActivateNos();
    void ResetVehicle();

    const CarProperties& BaseProperties() const { return baseProperties_; }

private:
    void Launch();
    void ShiftGear();
    void HitNos();
    void OnNosBurnEnded() override;
    CarProperties baseProperties_;
};

}  // namespace game
