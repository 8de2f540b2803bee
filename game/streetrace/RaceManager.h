#pragma once
// Sets a street race up and starts it: a new road shape, the racer drawn from the candidates,
// both cars initialised, the camera introduction and the countdown ("3" at 4.0 s, "2", "1",
// "GO!" at 7.0 s), and both cars released at 7.2 s. It also hands out the hit particles.
// Nothing starts a race when the object starts; the entry is SetVehicleVisualsAndStartRace.
//
// Scene: splineComputer, CountDownText, splineVehicle, RaceCamera, virtualCamera, cameraHolder,
// RaceCanvas, SplineRoad, OpponentCars (at least one), frontDetector, Obstacles, HitParticles
// (at least one), CameraStartPivot. An empty list logs one line at use and is skipped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Text.h"

namespace game {

class AIRacerFrontDetector;
class SplineVehicle;
class SplineVehicleAI;

class RaceManager : public engine::Component {
public:
    engine::Ref<engine::SplinePath> splineComputer;
    engine::Ref<engine::Text> CountDownText;
    engine::Ref<SplineVehicle> splineVehicle;
    // Chosen from OpponentCars when the race starts.
    engine::Ref<SplineVehicleAI> splineVehicleAI;
    engine::Ref<engine::GameObject> RaceCamera;
    engine::Ref<engine::VirtualCamera> virtualCamera;
    // Parent of the camera; shaken on crashes.
    engine::Ref<engine::GameObject> cameraHolder;
    engine::Ref<engine::GameObject> RaceCanvas;
    engine::Ref<engine::GameObject> SplineRoad;
    std::vector<engine::Ref<SplineVehicleAI>> OpponentCars;
    engine::Ref<AIRacerFrontDetector> frontDetector;
    std::vector<engine::Ref<engine::SplineFollower>> Obstacles;
    std::vector<engine::Ref<engine::ParticleSystem>> HitParticles;
    engine::Ref<engine::GameObject> CameraStartPivot;
    // Index of the particle last handed out.
    int hitParticlesCount = 0;

    // Mounts the six visuals on the player's car and starts the race routine.
    void SetVehicleVisualsAndStartRace(engine::GameObject* carBody, engine::GameObject* tyrePack,
                                       engine::GameObject* _frontLeftWheelTransform,
                                       engine::GameObject* _frontRightWheelTransform,
                                       engine::GameObject* _rearLeftWheelTransform,
                                       engine::GameObject* _rearRightWheelTransform);
    // The next particle of the pool, starting at index 1 (0 with one particle); null with a
    // console line when the pool is empty.
    engine::ParticleSystem* GetHitParticle();
    // Points the camera back at CameraStartPivot.
    void ResetScene();
    // Hooks without effect: the race reports no result.
    void PlayerWonRace() {}
    void PlayerLostRace() {}
    // Each control point moved to x in [-13, 13] and y in [-7, 7], z kept; obstacles set moving.
    void SetRandomRoad();
    // SetRandomRoad, with the camera's opening view moved along with the road under it.
    void SetRandomRoadKeepingTheOpeningView();

private:
    engine::Routine StartRaceFunction();
};

}  // namespace game
