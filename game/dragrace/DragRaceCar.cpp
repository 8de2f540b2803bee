/*
 * Holds the launch, wheel, coasting and nitro behaviour of a drag race car. A nitro burn runs in
 * two parts: StartNosBurn raises the speed and acceleration and starts NosWindDown, which waits
 * until TickNosBurn clears isNosActivated and then drains the extra speed. The OnNos hooks are
 * called at the burn's end, during the drain and once the values are restored.
 */
#include "game/dragrace/DragRaceCar.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/NitroBurn.h"
#include "game/dragrace/DragRaceManager.h"

namespace game {
namespace {

using engine::Ease;
using engine::Tween;

}  // namespace

float DragRaceCar::GetParcourPosition() const {
    if (!DragRaceManager) return splineFollower ? static_cast<float>(splineFollower->percent()) : 0.0f;
    return DragRaceManager->ParcourPosition(splineFollower.Get());
}

void DragRaceCar::StopEngineEffect() {
    if (dustParticle) dustParticle->Stop();
}

void DragRaceCar::PitchAtLaunch() {
    if (!CarBody) return;
    engine::Transform& body = CarBody->transform();
    Tween::Sequence()
        .Append(Tween::LocalRotate(body, {-2, 0, 0}, 1.0f))
        .Append(Tween::LocalRotate(body, {0, 0, 0}, 0.5f));
}

void DragRaceCar::SettleAfterLaunch() {
    StopEngineEffect();
    // Handling eases to 0 over two seconds instead of dropping at once.
    Tween::To(
        *this, [this] { return carProperties.Handling; }, [this](float h) { carProperties.Handling = h; },
        0.0f, 2.0f)
        .SetEase(Ease::OutSine);
}

void DragRaceCar::TurnWheels() {
    if (wheelsTurningSpeed > 500.0f) return;
    wheelsTurningSpeed += engine::Time::deltaTime * accelerationHolder;
    for (const engine::Ref<engine::Transform>* wheel : {&frontRightWheelTransform, &rearRightWheelTransform})
        if (*wheel) (*wheel)->Rotate({wheelsTurningSpeed, 0, 0}, true);
}

void DragRaceCar::CoastToStop() {
    IsStarted = false;
    if (NosTrails && NosTrails->activeSelf()) NosTrails->SetActive(false);
    if (dustParticle) dustParticle->Play();
    if (!splineFollower) return;
    engine::SplineFollower* follower = splineFollower.Get();
    // Speed halves at once, then eases to 0 over two seconds: 40 drops to 20 and glides down from
    // there.
    follower->followSpeed *= 0.5f;
    Tween::To(
        *follower, [follower] { return follower->followSpeed; },
        [follower](float s) { follower->followSpeed = s; }, 0.0f, 2.0f)
        .SetEase(Ease::OutSine)
        .OnComplete([self = engine::Ref<DragRaceCar>(this)] {
            if (self) self->StopEngineEffect();
        });
}

void DragRaceCar::StartNosBurn(float accelerationBonus) {
    // Set before the coroutine starts, since its wait ends as soon as this is false.
    isNosActivated = true;
    carProperties.TopSpeed += NosUpgradeToTopSpeed;
    carProperties.Acceleration += accelerationBonus;
    NosCount -= 1;
    StartCoroutine(NosWindDown());
}

bool DragRaceCar::TickNosBurn(float dt) { return TickNitroBurn(isNosActivated, NosTimeCounter, NosTime, dt); }

engine::Routine DragRaceCar::NosWindDown() {
    co_await engine::WaitWhile{[this] { return isNosActivated; }};
    // The target is taken after the burn, so other changes to TopSpeed made meanwhile are kept.
    const float t = carProperties.TopSpeed - NosUpgradeToTopSpeed;
    nosWindingDown_ = true;
    OnNosBurnEnded();
    while (carProperties.TopSpeed > t) {
        // Draining the bonus at its own size per second takes about one second: with a bonus of
        // 20, 120 falls to 100.
        carProperties.TopSpeed -= engine::Time::deltaTime * NosUpgradeToTopSpeed;
        OnNosDraining();
        co_await engine::WaitForNextFrame{};
    }
    nosWindingDown_ = false;
    // The last step may overshoot, so the exact target is set.
    carProperties.TopSpeed = t;
    carProperties.Acceleration = accelerationHolder;
    OnNosSpent();
}

}  // namespace game
