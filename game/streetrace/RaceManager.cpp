/*
 * Builds a new road shape and runs the timed start of a street race. SetVehicleVisualsAndStartRace
 * mounts the car's parts and starts StartRaceFunction, a coroutine that reshapes the road, picks
 * an opponent, initialises both cars and then waits its way through the camera move and countdown.
 * The road changes before the cars are initialised, and IsStarted is set on them only once the
 * countdown is over.
 */
#include "game/streetrace/RaceManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/streetrace/AIRacerFrontDetector.h"
#include "game/streetrace/SplineVehicle.h"
#include "game/streetrace/SplineVehicleAI.h"

namespace game {
using namespace engine;

void RaceManager::SetVehicleVisualsAndStartRace(GameObject* carBody, GameObject* tyrePack,
                                                GameObject* _frontLeftWheelTransform,
                                                GameObject* _frontRightWheelTransform,
                                                GameObject* _rearLeftWheelTransform,
                                                GameObject* _rearRightWheelTransform) {
    if (splineVehicle)
        splineVehicle->SetVehicle(carBody, tyrePack, _frontLeftWheelTransform, _frontRightWheelTransform,
                                  _rearLeftWheelTransform, _rearRightWheelTransform);
    StartCoroutine(StartRaceFunction());
}

void RaceManager::SetRandomRoad() {
    for (const Ref<SplineFollower>& obstacle : Obstacles)
        if (obstacle && !obstacle->follow) obstacle->follow = true;
    if (!splineComputer) return;
    for (int i = 0; i < splineComputer->pointCount(); ++i) {
        const float x = Random::Range(-13.0f, 13.0f);
        const float y = Random::Range(-7.0f, 7.0f);
        // z is written back as read, so the points keep their places along that axis while the
        // road bends around it.
        const float z = splineComputer->GetPointPosition(i).z;
        splineComputer->SetPointPosition(i, {x, y, z});
    }
}

namespace {

// The percent along `road` nearest to `p` (a search over a thousand samples: once a race).
double NearestPercent(const SplinePath& road, const Vector3& p) {
    double best = 0.0;
    // Negative means no sample yet. Squared distances sort the same way as real ones, so no root
    // is taken, and the strict comparison keeps the first of equal samples. Steps are 0.001 of the
    // road: i = 250 tests 0.25.
    float bestDistance = -1.0f;
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0;
        const Vector3 d = road.EvaluatePosition(t) - p;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (bestDistance < 0.0f || distance < bestDistance) {
            best = t;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

void RaceManager::SetRandomRoadKeepingTheOpeningView() {
    SplinePath* road = splineComputer.Get();
    Transform* pivot = CameraStartPivot ? &CameraStartPivot->transform() : nullptr;
    Transform* lens = virtualCamera ? &virtualCamera->transform() : nullptr;
    double pivotAt = 0.0, lensAt = 0.0;
    Vector3 pivotRoad{}, lensRoad{};
    // These road positions must be taken before SetRandomRoad overwrites the points; the same
    // percents are evaluated again afterwards to measure the shift.
    if (road && pivot && lens) {
        pivotAt = NearestPercent(*road, pivot->position());
        lensAt = NearestPercent(*road, lens->position());
        pivotRoad = road->EvaluatePosition(pivotAt);
        lensRoad = road->EvaluatePosition(lensAt);
    }
    SetRandomRoad();
    if (!road || !pivot || !lens) return;
    // The new curves and heights move the road under the opening view: the view moves with it,
    // or it looks at the land from below.
    pivot->SetPosition(pivot->position() + road->EvaluatePosition(pivotAt) - pivotRoad);
    // Each view point moves by as much as its own spot on the road did: a lens at (1, 4, 50) whose
    // road point goes from (0, 0, 50) to (6, -3, 50) ends at (7, 1, 50).
    lens->SetPosition(lens->position() + road->EvaluatePosition(lensAt) - lensRoad);
    virtualCamera->Snap();
}

Routine RaceManager::StartRaceFunction() {
    SetRandomRoadKeepingTheOpeningView();
    if (SplineRoad) SplineRoad->SetActive(true);

    if (OpponentCars.empty()) {
        Debug::Log("NO OPPONENT CARS");
    } else {
        // The value is used directly as an index, so Range must leave its upper bound out: three
        // cars give 0, 1 or 2.
        const int k = Random::Range(0, static_cast<int>(OpponentCars.size()));
        splineVehicleAI = OpponentCars[static_cast<size_t>(k)];
        if (splineVehicleAI) {
            if (frontDetector) {
                // Racer and detector are linked both ways before the racer is activated and
                // initialised.
                frontDetector->vehicleAI = splineVehicleAI;
                splineVehicleAI->frontDetectorFollower = frontDetector->splineFollower;
            }
            splineVehicleAI->gameObject().SetActive(true);
        }
    }
    if (splineVehicle) splineVehicle->InitializeVehicle();
    if (splineVehicleAI) splineVehicleAI->InitializeVehicle();

    if (RaceCanvas) RaceCanvas->SetActive(true);
    if (RaceCamera) RaceCamera->SetActive(true);
    co_await WaitForSeconds{2.0f};

    Transform* carBody =
        splineVehicle && splineVehicle->CarBody ? &splineVehicle->CarBody->transform() : nullptr;
    if (virtualCamera) {
        virtualCamera->aimHorizontalDamping = 1.0f;
        virtualCamera->followDamping.x = 1.0f;
        virtualCamera->lookAt = carBody;
        virtualCamera->follow = carBody;
    }
    co_await WaitForSeconds{2.0f};

    if (virtualCamera) {
        virtualCamera->aimHorizontalDamping = 0.0f;
        virtualCamera->followDamping.x = 2.0f;
    }
    int counter = 3;
    Transform* label = CountDownText ? &CountDownText->transform() : nullptr;
    // Each pass takes 0.7 + 0.3 = 1 s. The label shrinks to 0 within the 0.3 s wait, so the next
    // number is set while it cannot be seen and grows from there.
    while (counter > 0) {
        if (CountDownText) CountDownText->text = std::to_string(counter);
        if (label) Tween::Scale(*label, 1.0f, 0.25f).SetEase(Ease::OutBack);
        co_await WaitForSeconds{0.7f};
        if (label) Tween::Scale(*label, 0.0f, 0.1f);
        co_await WaitForSeconds{0.3f};
        --counter;
    }
    if (CountDownText) CountDownText->text = "GO!";
    if (label) Tween::Scale(*label, 1.0f, 0.1f);
    co_await WaitForSeconds{0.2f};

    // Both are released with no wait between them, so neither car gets a head start.
    if (splineVehicle) splineVehicle->IsStarted = true;
    if (splineVehicleAI) splineVehicleAI->IsStarted = true;
    if (CountDownText) CountDownText->text.clear();
}

ParticleSystem* RaceManager::GetHitParticle() {
    if (HitParticles.empty()) {
        Debug::Log("NO HIT PARTICLES");
        return nullptr;
    }
    // Advanced before use and wrapped at the end: with three particles the calls return 1, 2, 0,
    // 1. An empty slot can still give null.
    ++hitParticlesCount;
    if (hitParticlesCount >= static_cast<int>(HitParticles.size())) hitParticlesCount = 0;
    return HitParticles[static_cast<size_t>(hitParticlesCount)].Get();
}

void RaceManager::ResetScene() {
    if (!virtualCamera || !CameraStartPivot) return;
    virtualCamera->lookAt = &CameraStartPivot->transform();
    virtualCamera->follow = &CameraStartPivot->transform();
}

}  // namespace game
