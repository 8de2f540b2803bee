/*
 * Turns pointer drags, the nitro button and trigger contacts into the motion of the player's car.
 * A racing frame in Update steps the speed, picks the launch phase, adds the steering to the
 * follower's sideways offset and only then clamps it; otherwise the car is eased to rest.
 * SetVehicle comes before InitializeVehicle, which records where the rear wheels sit. ResetVehicle
 * destroys the mounted models, so SetVehicle is needed again before the next race.
 */
#include "game/streetrace/SplineVehicle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/streetrace/RaceManager.h"
#include "game/streetrace/StreetTags.h"

namespace game {
using namespace engine;

namespace {

void Mount(GameObject* visual, const Ref<GameObject>& holder) {
    // A missing model or holder skips the mount, and whatever the holder already carries stays.
    if (!visual || !holder) return;
    visual->transform().SetParent(&holder->transform(), false);
    visual->transform().localPosition = Vec3::zero;
    visual->transform().localRotation = Quat::identity;
}

Transform* TransformOf(GameObject* o) { return o ? &o->transform() : nullptr; }

}  // namespace

void SplineVehicle::SetVehicle(GameObject* carBody, GameObject* tyrePack,
                               GameObject* _frontLeftWheelTransform, GameObject* _frontRightWheelTransform,
                               GameObject* _rearLeftWheelTransform, GameObject* _rearRightWheelTransform) {
    frontLeftWheelTransform = TransformOf(_frontLeftWheelTransform);
    frontRightWheelTransform = TransformOf(_frontRightWheelTransform);
    rearLeftWheelTransform = TransformOf(_rearLeftWheelTransform);
    rearRightWheelTransform = TransformOf(_rearRightWheelTransform);
    Mount(tyrePack, TyrePack);
    Mount(carBody, CarBody);
    CarBodyVisual = carBody;
}

void SplineVehicle::InitializeVehicle() {
    InitializeFigures();
    // Initialisation can be repeated for another race, and each further listener would call
    // ActivateNos once more per press.
    if (NosButton && !nosListenerAdded_) {
        nosListenerAdded_ = true;
        NosButton->onClick.AddListener(*this, [this] { ActivateNos(); });
    }
    ShowNosReady(false);
    if (NosCountText) NosCountText->text = "x" + std::to_string(NosCount);
}

void SplineVehicle::Update() {
    const float dt = Time::deltaTime;
    if (IsStarted && splineFollower) {
        StepSpeed(dt);
        ShowSpeed(Speed);
        LaunchPhases();

        SplineFollower& follower = *splineFollower;
        horizontalInput = Input::GetAxis("Mouse X");
        SpinRearWheels(rearLeftWheelTransform.Get(), rearRightWheelTransform.Get(), dt);
        if (!IsCarCrashed) {
            if (Input::GetMouseButton(0)) {
                // The movement itself accumulates while the button is held, so a steady drag moves
                // the car faster and faster sideways. With an axis value of 0.1, a gain of 30 and
                // a step of 0.02 s, each frame adds 0.06: the offset grows by 0.06, then 0.12,
                // then 0.18. Letting go sets the movement back to 0.
                steeringMovement += horizontalInput * dt * SteeringSpeed;
                follower.motionOffset.x += steeringMovement;
                DriftEffect(dt);
            } else {
                steeringMovement = 0.0f;
                ResetDrift(Parts(), dt);
                EaseToward(transform(), Quat::identity, follower.followSpeed * dt);
            }
        }
        // After the steering: a held drag adds its movement every frame, and clamped before it the
        // car would ride beside the road, past the finish line's ends.
        follower.motionOffset.x = Mathf::Clamp(follower.motionOffset.x, -kLaneLimit, kLaneLimit);
    } else if (!IsStarted) {
        EaseWhileWaiting(dt);
        // Before the start and after the finish there is no nitro to fire.
        ShowNosReady(false);
        // The read-out follows the car as it slows to a stop after the finish.
        const SplineFollower* follower = splineFollower.Get();
        // StepSpeed does not run here, so Speed is out of date and the follower is read directly.
        // Once StopEngineEffect has disabled it, the read-out is 0.
        ShowSpeed(follower && follower->enabled() ? std::max(0.0f, follower->followSpeed * 10.0f) : 0.0f);
    }
    // Outside both branches, so that a burn still running at the finish is counted to its end and
    // NosEnd can take the bonus back.
    TickNosBurn(dt);
}

void SplineVehicle::ShowSpeed(float speed) {
    if (speedText) speedText->text = std::to_string(static_cast<int>(speed)) + " KM/H";
}

void SplineVehicle::LaunchPhases() {
    // The phases are left out during a burn because ApplyLaunchPhase would replace the
    // acceleration that StartNos has set.
    if (isNosActivated) {
        SteeringSpeed = currentSteerSpeed;
        return;
    }
    const bool firstPhase = ApplyLaunchPhase().dust;
    if (!firstPhase && TakeOffDust) TakeOffDust->Stop();
    ShowNosReady(!firstPhase && NosCount > 0 && !IsNosWindingDown());
}

// The pose depends on the size of the movement. Up to 0.005 the pivot straightens; up to 0.02 it
// yaws in proportion, so 0.01 gives 15 degrees. Beyond that a full drift begins with fixed angles,
// but only from a displayed speed of 80; below it the function returns and changes no pose or
// smoke.
void SplineVehicle::DriftEffect(float dt) {
    const float m = steeringMovement;
    if (std::fabs(m) <= 0.02f) {
        if (driftSmokeHandler) driftSmokeHandler->DeactivateDriftSmoke();
        if (DriftPivot) {
            if (std::fabs(m) <= 0.005f)
                EaseToward(DriftPivot->transform(), Quat::identity, 2.0f * dt);
            else
                EaseToward(DriftPivot->transform(), Yaw(m * 1500.0f), 4.0f * dt);
        }
        ResetDrift(Parts(), dt);
        return;
    }
    if (Speed < 80.0f) return;
    if (driftSmokeHandler) driftSmokeHandler->ActivateDriftSmoke();
    const bool right = m > 0.0f;
    TurnFrontWheels(Parts(), right ? 40.0f : -40.0f, 10.0f * dt);
    if (CarBody) EaseToward(CarBody->transform(), Roll(right ? -7.0f : 7.0f), 4.0f * dt);
    if (DriftPivot) EaseToward(DriftPivot->transform(), Yaw(right ? -10.0f : 10.0f), 4.0f * dt);
}

void SplineVehicle::ActivateNos() {
    if (!IsStarted || isNosActivated || IsNosWindingDown() || NosCount <= 0) return;
    ShowNosReady(false);
    StartNos();
    // Written after StartNos, which has just taken one charge off the count.
    if (NosCountText) NosCountText->text = "x" + std::to_string(NosCount);
}

void SplineVehicle::ShowNosReady(bool ready) {
    if (!NosButton) return;
    NosButton->interactable = ready;
    // A button that cannot be pressed is drawn dark, so that it does not invite a tap.
    if (auto* image = NosButton->gameObject().GetComponent<engine::Image>())
        image->color = ready ? engine::Color::white : kNosDark;
}

void SplineVehicle::OnNosSpent() {
    // A burn that ends after the finish leaves the button dark.
    ShowNosReady(IsStarted && NosCount > 0);
}

void SplineVehicle::ShowHit(const Vector3& at) {
    if (!raceManager) return;
    ParticleSystem* hit = raceManager->GetHitParticle();
    if (!hit) return;
    CollisionParticle = hit;
    hit->transform().SetPosition(at);
    hit->Play();
}

void SplineVehicle::OnCarTrigger(Collider& other) {
    if (other.CompareTag(StreetTags::Finish)) CompleteRace();
    // A touch with the racer counts only during the race, so contacts while waiting or after the
    // finish cause no crash. The effect is placed halfway between the two cars.
    if (other.CompareTag(StreetTags::AIPlayer) && IsStarted) {
        ShowHit((transform().position() + other.transform().position()) * 0.5f);
        AccidentFunc(other.transform().position());
    }
    if (other.CompareTag(StreetTags::Obstacle)) {
        ShowHit(DriftPivot ? DriftPivot->transform().position() : transform().position());
        KnockObstacleAway(other);
        AccidentFunc(other.transform().position());
    }
}

void SplineVehicle::AccidentFunc(const Vector3&) {
    CameraShake();
    StartCrash();
    // The crash lasts 0.25 s; until then Update skips the steering and CollidersObj stays
    // inactive.
    Invoke("SetCarAgain", 0.25f, [this] { EndCrash(); });
}

void SplineVehicle::CameraShake() {
    if (!raceManager) return;
    RaceManager& race = *raceManager;
    // The camera lets go of the car for the 0.5 s of the shake, and the delayed call below hands
    // it back. Change both times together.
    if (race.virtualCamera) race.virtualCamera->follow = nullptr;
    if (race.cameraHolder)
        Tween::ShakePosition(race.cameraHolder->transform(), 0.5f, 0.5f, 10, 90.0f, false, true);
    Invoke("FollowAfterShake", 0.5f, [this] {
        // Checked again because the race manager or its camera may be gone half a second later.
        if (raceManager && raceManager->virtualCamera) raceManager->virtualCamera->follow = &transform();
    });
}

void SplineVehicle::ResetVehicle() {
    // Destroyed at once, so that a SetVehicle in the same frame does not mount the new pack beside
    // the old one.
    if (TyrePack && TyrePack->transform().childCount() > 0)
        scene().DestroyImmediate(&TyrePack->transform().GetChild(0)->gameObject());
    if (CarBodyVisual) scene().DestroyImmediate(CarBodyVisual.Get());
    ResetToStart(1.5f);
}

}  // namespace game
