/*
 * Runs the player's car through a race, one Update per frame: read a tap, launch once, move speed
 * and needle, then show the result on the dial, the camera and the shift lesson. A shift is judged
 * against a window on the dial; the verdict picks a coroutine that swings the needle back and sets
 * the pull of the next gear. tachometerAcceleration and Acceleration are live values that
 * over-revving and bad shifts cut, while their two holders carry the figures to restore.
 * CanShiftGear closes at each shift and reopens when its coroutine ends. Nitro starts in
 * ActivateNos and is wound up through the three OnNos hooks.
 */
#include "game/dragrace/DragRaceVehicle.h"

#include "engine/core/ReferenceList.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/ModelTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceTutorialManager.h"
#include "game/dragrace/DragRaceVehicleAI.h"

namespace game {
namespace {

using engine::Ease;
using engine::Tween;
using engine::Vector3;

constexpr engine::Color kPerfectColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kGoodColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color kBadColor{1.0f, 0.0f, 0.0f, 1.0f};
// The wash of colour over the screen at a shift: its start alpha and how long it fades.
constexpr float kFlashAlpha = 0.35f;
constexpr float kFlashSeconds = 0.35f;
// The needle's stop, degrees.
constexpr float kNeedleStop = 150.0f;
// Acceleration taken from the opponent while the player's nitro bonus lasts.
constexpr float kNosOpponentPenalty = 5.0f;

// Eases 0..1 with a flat start and end. The clamp matters because the shift coroutines step past 1
// on their last frame: 1.04 still gives exactly 1, so the needle lands on its target.
float SmoothStep01(float t) {
    t = engine::Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

// The rock of the body after a shift: forward to 2 degrees and back. Kept paused for restarts
// and bound to the car, since the interface it may move outlives the level.
engine::TweenSequence BodyRock(engine::Transform& body, Ease ease, const engine::Object& owner) {
    engine::TweenSequence seq = Tween::Sequence()
                                    .Append(Tween::LocalRotate(body, {2, 0, 0}, 0.75f))
                                    .Append(Tween::LocalRotate(body, {0, 0, 0}, 0.75f))
                                    .SetEase(ease)
                                    .SetAutoKill(false)
                                    .SetTarget(owner);
    seq.Pause();
    return seq;
}

}  // namespace

// For the window 30 to 50, a needle at 40 is Perfect, 25 and 50 are Good, and 19 and 60 are Bad:
// the Good bands reach 10 degrees to either side, and the upper one stops short of its far end.
ShiftVerdict DragRaceVehicle::Judge(float a, float minRange, float maxRange) {
    if (a > minRange && a < maxRange) return ShiftVerdict::Perfect;
    if ((a >= minRange - 10.0f && a < minRange) || (a >= maxRange && a < maxRange + 10.0f))
        return ShiftVerdict::Good;
    return ShiftVerdict::Bad;
}

std::string DragRaceVehicle::SpeedLabel(float value) { return engine::FormatNumber(value, "#") + "/mph"; }

void DragRaceVehicle::Start() {
    // The holders keep the figures to go back to, since over-revving and a bad shift overwrite the
    // live ones.
    tachometerAccelerationHolder = tachometerAcceleration;
    accelerationHolder = carProperties.Acceleration;

    if (ShiftText) {
        // The verdict grows for 1 s, stays for 1 s and shrinks for 0.5 s. It is built once and
        // kept alive, so GearUp can restart it for every shift, even while the last one is still
        // showing.
        shiftTextSeq = Tween::Sequence()
                           .Append(Tween::Scale(ShiftText->transform(), 1.0f, 1.0f))
                           .AppendInterval(1.0f)
                           .Append(Tween::Scale(ShiftText->transform(), 0.0f, 0.5f))
                           .SetEase(Ease::OutBack)
                           .SetAutoKill(false)
                           .SetTarget(*this);
        shiftTextSeq.Pause();
    }
    if (speedClock) {
        // Loops without end from the moment ShowDrive restarts it at the needle's stop;
        // GearUpButton is what pauses it.
        ClockShakeSeq =
            Tween::Sequence()
                .Append(Tween::ShakeRotation(speedClock->transform(), 0.1f, {0, 0, 3}, 10, 90, true))
                .SetLoops(-1, engine::LoopType::Restart)
                .SetAutoKill(false)
                .SetTarget(*this);
        ClockShakeSeq.Pause();
    }
    if (CarBody) {
        GearGoodShiftSeq = BodyRock(CarBody->transform(), Ease::OutBack, *this);
        GearBadShiftSeq = BodyRock(CarBody->transform(), Ease::InBounce, *this);
    }

    if (NosButton) NosButton->onClick.AddListener(*this, [this] { ActivateNos(); });
    if (ShiftButton) ShiftButton->onClick.AddListener(*this, [this] { GearUpButton(); });
    // Both buttons stay off until the race: Launch opens the shift button, TookOff the nitro
    // button 1.5 s later.
    SetInteractable(NosButton, false);
    SetInteractable(ShiftButton, false);
    RefreshNosCount();
    isCameraSpeedEffectOn = true;
}

// Leaves accelerationHolder as it was; SetUpgrades is the one that brings it in line with the new
// figures.
void DragRaceVehicle::SetCarProperties(const CarProperties& _carProperties, const std::string& _carTier) {
    carProperties.TopSpeed = _carProperties.TopSpeed;
    carProperties.Acceleration = _carProperties.Acceleration;
    carProperties.Handling = _carProperties.Handling;
    carTier = _carTier;
    if (DragRaceManager) DragRaceManager->SetFinishLinePos();
}

// Works on the figures already in carProperties, so SetCarProperties comes first and a second call
// would add on top of the first. With a top speed of 100, an increase of 20 and a power of 70, the
// result is 120 + 120 * 70 / 700 = 132. The same power weighs more on acceleration (divided by
// 250) and most on handling (divided by 150).
void DragRaceVehicle::SetUpgrades(float topSpeed, float Acc, float Handling, float _powerIncrease) {
    const float p = _powerIncrease;
    const float t = carProperties.TopSpeed + topSpeed;
    const float a = carProperties.Acceleration + Acc;
    const float h = carProperties.Handling + Handling;
    carProperties.TopSpeed = t + t * p / 700.0f;
    carProperties.Acceleration = a + a * p / 250.0f;
    carProperties.Handling = h + h * p / 150.0f;
    // Every shift derives the next gear's pull from the holder, so without this line the first
    // shift would drop the upgrades.
    accelerationHolder = carProperties.Acceleration;
}

void DragRaceVehicle::SetNitroCount(int nitroCount) {
    NosCount = nitroCount;
    RefreshNosCount();
}

void DragRaceVehicle::AddNosByReward() {
    NosCount += 3;
    RefreshNosCount();
}

void DragRaceVehicle::RefreshNosCount() {
    if (NosCountText) NosCountText->text = "x" + std::to_string(NosCount);
}

// Takes over the parts and puts the race state back to before the launch; clearing IsDragStarted
// is what lets Update call Launch again. Each part slides to its pivot over 0.6 s while its
// rotation snaps at once. Null parts or pivots are skipped.
void DragRaceVehicle::SetVehicle(engine::GameObject* carBody, engine::GameObject* tyrePack,
                                 engine::GameObject* _frontRightWheelTransform,
                                 engine::GameObject* _rearRightWheelTransform) {
    SetInteractable(NosButton, false);
    SetInteractable(ShiftButton, false);
    isCameraShaking = false;
    IsDragStarted = false;
    CanShiftGear = false;
    frontRightWheelTransform = _frontRightWheelTransform ? &_frontRightWheelTransform->transform() : nullptr;
    rearRightWheelTransform = _rearRightWheelTransform ? &_rearRightWheelTransform->transform() : nullptr;
    if (tyrePack && TyrePack) {
        engine::Transform& t = tyrePack->transform();
        t.SetParent(&TyrePack->transform(), true);
        Tween::LocalMove(t, engine::Vec3::zero, 0.6f);
        t.localRotation = engine::Quat::identity;
    }
    // Kept even when there is no CarBody pivot, because the nitro tilt and ResetVehicle work on
    // this object.
    CarBodyVisual = carBody;
    if (carBody && CarBody) {
        engine::Transform& t = carBody->transform();
        t.SetParent(&CarBody->transform(), true);
        Tween::LocalMove(t, engine::Vec3::zero, 0.6f);
        t.localRotation = engine::Quat::identity;
    }
}

// Null when the manager, its camera object or the camera itself is absent, so callers test the
// result.
engine::Camera* DragRaceVehicle::RaceCamera() const {
    if (!DragRaceManager || !DragRaceManager->CameraObj) return nullptr;
    return DragRaceManager->CameraObj->GetComponentInChildren<engine::Camera>(true);
}

void DragRaceVehicle::Update() {
    if (!IsStarted) return;
    ReadShiftTap();
    if (!IsDragStarted) Launch();
    const DriveStep step = Drive();
    WatchShiftLesson(step);
    ShowDrive(step);
    FollowWithCamera(step);
}

// Needs a real touch that began this frame; a mouse press alone does nothing. Taps over the
// interface are left to it, so pressing the shift button does not count as a tap here too.
void DragRaceVehicle::ReadShiftTap() {
    if (engine::Input::GetMouseButtonDown(0) && engine::Input::touchCount() > 0 &&
        engine::Input::GetTouch(0).phase == engine::TouchPhase::Began &&
        !engine::EventSystem::Current().IsPointerOverGameObject())
        GearUpButton();
}

void DragRaceVehicle::Launch() {
    PitchAtLaunch();
    if (perfectArea) perfectArea->gameObject().SetActive(true);
    // Set before the calls below, since the target window and the engine pitch are both chosen by
    // currentGear.
    currentGear = 1;
    if (DragRaceManager) DragRaceManager->UpdateGear(1);
    // With the lesson still to be taught, shifting stays closed until WatchShiftLesson sees the
    // needle reach the window.
    if (shiftTutorialChecked) CanShiftGear = true;
    SwitchPerfectGearRange();
    EngineAudioPlay();
    if (dustParticle) dustParticle->Play();
    Invoke("TookOff", 1.5f, [this] { TookOff(); });
    SetInteractable(ShiftButton, true);
    DragRaceTutorialManager* tutorial = DragRaceManager ? DragRaceManager->tutorialManager.Get() : nullptr;
    // The nitro lesson waits for a race in which no shift lesson is pending, and needs a bottle to
    // fire.
    if (tutorial && tutorial->isNosTutorActive && !tutorial->isShiftTutorActive && NosCount > 0)
        tutorial->StartNosTutorial();
    IsDragStarted = true;
}

DragRaceVehicle::DriveStep DragRaceVehicle::Drive() {
    DriveStep step;
    // Taken before the speed changes, so the frame that crosses the top speed still counts as
    // below it in the later steps.
    step.belowTopSpeed = speed < carProperties.TopSpeed;
    if (step.belowTopSpeed) {
        // The top speed is a soft limit: above it the car still gains at a quarter of the rate,
        // but only while the needle is short of the window's end and no nitro is burning or
        // winding down. With acceleration 10 and handling 5 that is 15 per second below the limit
        // and 3.75 above.
        Accelerate(1.0f);
        step.speedRose = true;
    } else if (tachometerAmount < maxRange && !isNosActivated && !IsNosWindingDown()) {
        Accelerate(0.25f);
        step.speedRose = true;
    }

    // Tested before the needle moves, so it may pass 150 by one frame's step and then rests there.
    step.needleAtStop = tachometerAmount >= kNeedleStop;
    if (!step.needleAtStop) {
        // The last gear has no window to hit and cannot over-rev; the needle simply runs to its
        // stop at twice the rate.
        if (currentGear < gearCount)
            step.needleInGear = MoveNeedle();
        else
            tachometerAmount += engine::Time::deltaTime * tachometerAcceleration * 2.0f;
    }

    // Levels the body again after the tilt that ActivateNos gave it.
    if (TickNosBurn(engine::Time::deltaTime) && CarBodyVisual)
        Tween::LocalRotate(CarBodyVisual->transform(), engine::Vec3::zero, 0.5f).SetEase(Ease::OutBack);
    TurnWheels();
    return step;
}

// Handling adds to the pull just as acceleration does, so the car keeps gaining a little even when
// a bad shift sets Acceleration to 0. The path follower moves at a third of the shown speed: 90
// gives 30.
void DragRaceVehicle::Accelerate(float multiplier) {
    speed += engine::Time::deltaTime * (carProperties.Acceleration + carProperties.Handling) * multiplier;
    if (splineFollower) splineFollower->followSpeed = speed / 3.0f;
}

// True while the needle pulls within its gear; past the window by 10 degrees it over-revs:
// the pull stops and the acceleration drops to 1 until the next shift.
bool DragRaceVehicle::MoveNeedle() {
    const float dt = engine::Time::deltaTime;
    // With a window of 30 to 50 this starts above 60. The needle goes on climbing at the holder's
    // rate, because its own rate has just been set to 0; the coroutine of the next shift restores
    // the rate.
    if (tachometerAmount > maxRange + 10.0f) {
        tachometerAcceleration = 0.0f;
        carProperties.Acceleration = 1.0f;
        tachometerAmount += dt * tachometerAccelerationHolder;
        return false;
    }
    tachometerAmount += dt * tachometerAcceleration;
    return true;
}

// For a window of 30 to 50, shifting opens and the lesson starts once the needle is at 30, and
// time stops at 49.9. The 0.1 degree margin keeps the frozen needle inside the window, so the
// awaited tap can still be a Perfect shift. Update goes on running at time scale 0, which is how
// that tap gets read.
void DragRaceVehicle::WatchShiftLesson(const DriveStep& step) {
    if (!step.needleInGear || shiftTutorialChecked || tachometerAmount < minRange) return;
    if (tachometerAmount >= maxRange - 0.1f) {
        engine::Time::timeScale = 0.0f;
        return;
    }
    CanShiftGear = true;
    DragRaceTutorialManager* tutorial = DragRaceManager ? DragRaceManager->tutorialManager.Get() : nullptr;
    if (tutorial && tutorial->isShiftTutorActive) {
        tutorial->StartShiftTutorial();
        // Cleared at once, since this code is reached on every frame the needle spends in the
        // window.
        tutorial->isShiftTutorActive = false;
    }
}

void DragRaceVehicle::ShowDrive(const DriveStep& step) {
    if (step.speedRose && SpeedText) SpeedText->text = SpeedLabel(speed);
    // At the stop the shake is restarted only when it is not already playing; a restart each frame
    // would hold it at its beginning.
    if (!step.needleAtStop)
        SetDial();
    else if (CanShiftGear && ClockShakeSeq.IsActive() && !ClockShakeSeq.IsPlaying())
        ClockShakeSeq.Restart();
}

void DragRaceVehicle::FollowWithCamera(const DriveStep& step) {
    // Starts once at 80% of the top speed, for example at 120 of 150. The tween loops without end,
    // so the flag keeps later frames from stacking more of them on the camera.
    if (step.belowTopSpeed && speed >= carProperties.TopSpeed * 80.0f / 100.0f && !isCameraShaking &&
        DragRaceManager && DragRaceManager->CameraObj) {
        Tween::ShakeRotation(DragRaceManager->CameraObj->transform(), 0.1f, 0.4f, 1, 90, true)
            .SetLoops(-1, engine::LoopType::Restart);
        isCameraShaking = true;
    }
    CameraGoBackEffect();
}

void DragRaceVehicle::SetDial() {
    if (speedClock) speedClock->transform().SetLocalEulerAngles({0, 180, tachometerAmount});
}

// Draws the window's start at random from a range that climbs with the gear: gear 2 may draw 42,
// giving 42 to 62. Beyond gear 6 the last start stays in use. The new limits count at once, while
// the marker takes 0.2 s to turn to them.
void DragRaceVehicle::SwitchPerfectGearRange() {
    static constexpr float kWindows[6][2] = {{20, 40}, {30, 50}, {40, 60}, {60, 80}, {70, 90}, {80, 100}};
    if (currentGear >= 1 && currentGear <= 6) {
        const auto& w = kWindows[currentGear - 1];
        minRange = engine::Random::Range(w[0], w[1]);
    }
    if (perfectArea)
        Tween::LocalRotate(perfectArea->transform(), {0, 180, minRange}, 0.2f).SetEase(Ease::OutSine);
    maxRange = minRange + 20.0f;
}

// Shared entry for the tap and the button. Ignored while a shift is still settling; in the last
// gear it only quiets the clock.
void DragRaceVehicle::GearUpButton() {
    if (!CanShiftGear) return;
    if (ClockShakeSeq.IsPlaying()) ClockShakeSeq.Pause();
    if (currentGear < gearCount) GearUp();
}

void DragRaceVehicle::GearUp() {
    // Runs before currentGear rises, so the dip in pitch belongs to the gear being left.
    EngineAudioPlay();
    // Makes CameraGoBackEffect pull the view back in, except under nitro, which keeps its wide
    // view.
    if (!isNosActivated) isCameraSpeedEffectOn = false;
    CanShiftGear = false;

    // Must come before SwitchPerfectGearRange and the needle's fall, which replace the values
    // being judged.
    const ShiftVerdict verdict = Judge(tachometerAmount, minRange, maxRange);
    engine::Color color = kBadColor;
    const char* text = "Bad Shift!";
    if (verdict == ShiftVerdict::Bad) {
        GearBadShiftSeq.Restart();
        StartCoroutine(BadShiftCor());
        if (AudioSourceOther && BadShiftSound) AudioSourceOther->PlayOneShot(BadShiftSound);
        if (DragRaceManager && DragRaceManager->CameraObj)
            Tween::ShakeRotation(DragRaceManager->CameraObj->transform(), 0.7f, 1.0f, 5, 90, true);
    } else {
        GearGoodShiftSeq.Restart();
        StartCoroutine(GoodShiftCor());
        if (AudioSourceOther && GoodShiftSound) AudioSourceOther->PlayOneShot(GoodShiftSound);
        color = verdict == ShiftVerdict::Perfect ? kPerfectColor : kGoodColor;
        text = verdict == ShiftVerdict::Perfect ? "Perfect Shift!" : "Good Shift!";
    }
    if (ShiftText) {
        ShiftText->color = color;
        ShiftText->text = text;
    }
    if (DragRaceManager) DragRaceManager->ClearCountdown();
    shiftTextSeq.Restart();
    if (ShiftFlash) {
        ShiftFlash->color = {color.r, color.g, color.b, kFlashAlpha};
        engine::ModelTween::Fade(*ShiftFlash, 0.0f, kFlashSeconds).SetEase(Ease::OutQuad);
    }

    currentGear += 1;
    if (DragRaceManager) DragRaceManager->UpdateGear(currentGear);

    if (ShiftText) ShiftText->transform().SetLocalEulerAngles({0, 0, ShiftTextRotateRight ? -20.0f : 20.0f});
    ShiftTextRotateRight = !ShiftTextRotateRight;

    // The new gear gets its own window; the last gear has none, so its marker and the shift button
    // go away.
    if (currentGear < gearCount) {
        SwitchPerfectGearRange();
    } else {
        SetInteractable(ShiftButton, false);
        if (perfectArea) perfectArea->gameObject().SetActive(false);
    }

    if (!shiftTutorialChecked && DragRaceManager && DragRaceManager->tutorialManager)
        DragRaceManager->tutorialManager->EndShiftTutor();
}

// Serves both Perfect and Good, which cost the same: each such shift takes 15% off the
// acceleration (20, 17, 14.45) and 20% off the needle's rate (20, 16, 12.8), so higher gears pull
// less and last longer. The needle falls 60 degrees in 0.2 s, from 45 to -15 for example.
engine::Routine DragRaceVehicle::GoodShiftCor() {
    accelerationHolder = accelerationHolder + accelerationHolder * -0.15f;
    const float v = tachometerAmount;
    float p = 0.0f;
    while (p < 1.0f) {
        p += engine::Time::deltaTime * 5.0f;
        // Computed from the starting angle v, not from the current one, so whatever Drive adds to
        // the needle during the fall is overwritten.
        tachometerAmount = engine::Mathf::Lerp(v, v - 60.0f, SmoothStep01(p));
        co_await engine::WaitForNextFrame{};
    }
    tachometerAccelerationHolder = tachometerAccelerationHolder + tachometerAccelerationHolder * -0.2f;
    tachometerAcceleration = tachometerAccelerationHolder;
    // Under nitro the live figure is left alone; the reduced one waits in the holder.
    if (!isNosActivated) carProperties.Acceleration = accelerationHolder;
    CanShiftGear = true;
    Feedback().Haptic(engine::HapticKind::Success);
}

// Costs 20% of the acceleration instead of 15%, and time as well: the needle drops to -30 from
// wherever it was in 0.2 s, then starts climbing while the car goes another second without its
// acceleration. Only then can the player shift again.
engine::Routine DragRaceVehicle::BadShiftCor() {
    tachometerAcceleration = 0.0f;
    accelerationHolder = accelerationHolder + accelerationHolder * -0.2f;
    carProperties.Acceleration = 0.0f;
    const float v = tachometerAmount;
    float p = 0.0f;
    while (p < 1.0f) {
        p += engine::Time::deltaTime * 5.0f;
        tachometerAmount = engine::Mathf::Lerp(v, -30.0f, SmoothStep01(p));
        co_await engine::WaitForNextFrame{};
    }
    tachometerAccelerationHolder = tachometerAccelerationHolder + tachometerAccelerationHolder * -0.2f;
    tachometerAcceleration = tachometerAccelerationHolder;
    co_await engine::WaitForSeconds{1.0f};
    if (!isNosActivated) carProperties.Acceleration = accelerationHolder;
    CanShiftGear = true;
    Feedback().Haptic(engine::HapticKind::Failure);
}

// Dips the pitch for 0.3 s, then lets ResetEngine restart the sound. The callback holds a Ref and
// tests it, as the car may be gone by then.
void DragRaceVehicle::EngineAudioPlay() {
    engine::AudioSource* source = EngineAudioSource.Get();
    if (!source) return;
    engine::ModelTween::Pitch(*source, currentGear < 2 ? 0.3f : 0.7f, 0.3f)
        .SetEase(Ease::OutSine)
        .OnComplete([self = engine::Ref<DragRaceVehicle>(this)] {
            if (self) self->ResetEngine();
        });
}

void DragRaceVehicle::ResetEngine() {
    engine::AudioSource* source = EngineAudioSource.Get();
    if (!source) return;
    source->Stop();
    source->Play();
    // By now currentGear is the new gear, so the climb takes longer the higher it is: 2 s in gear
    // 1, 3 s in gear 2, 4 s in gear 3.
    engine::ModelTween::Pitch(*source, 1.1f, static_cast<float>(currentGear - 1) + 2.0f)
        .SetEase(Ease::OutSine);
}

void DragRaceVehicle::TookOff() {
    SettleAfterLaunch();
    DragRaceTutorialManager* tutorial = DragRaceManager ? DragRaceManager->tutorialManager.Get() : nullptr;
    // While the nitro lesson is pending, the button is not opened from here.
    const bool lessonPending = tutorial && tutorial->isNosTutorActive;
    if (!lessonPending && NosCount > 0) SetInteractable(NosButton, true);
}

void DragRaceVehicle::ActivateNos() {
    if (!CanStartNosBurn()) return;
    if (CarBodyVisual)
        Tween::LocalRotate(CarBodyVisual->transform(), {-3, 0, 0}, 0.75f).SetEase(Ease::OutBack);
    Feedback().Haptic(engine::HapticKind::MediumImpact);
    Feedback().PlaySound(GeneralAudioTypes::NosHitSound);
    SetInteractable(NosButton, false);
    StartNosBurn(5.0f);
    // Stays on the opponent until OnNosSpent sets it back to 0.
    if (DragRaceManager && DragRaceManager->dragVehicleAI)
        DragRaceManager->dragVehicleAI->playerNosPenalty = kNosOpponentPenalty;
    RefreshNosCount();
    SetActive(NosParticle, true);
    for (const engine::Ref<engine::ParticleSystem>* trail : {&NosTrailsParticleLeft, &NosTrailsParticleRight})
        if (*trail) {
            (*trail)->Play();
            Tween::ScaleZ((*trail)->transform(), 1.0f, 0.5f).SetEase(Ease::OutCubic);
        }
    if (engine::Camera* camera = RaceCamera())
        engine::ModelTween::FieldOfView(*camera, 80.0f, 1.0f).SetEase(Ease::OutBack);
    nosTutorialChecked = true;
}

void DragRaceVehicle::OnNosBurnEnded() {
    SetActive(NosParticle, false);
    // The trails stop emitting as they shrink; their last sparks fade on their own.
    for (const engine::Ref<engine::ParticleSystem>* trail : {&NosTrailsParticleLeft, &NosTrailsParticleRight})
        if (*trail) {
            (*trail)->Stop();
            Tween::ScaleZ((*trail)->transform(), 0.0f, 0.5f).SetEase(Ease::InOutCubic);
        }
}

// Above the top speed ShowDrive does not write the read-out while the nitro winds down, so it is
// held at the top speed here, whatever the real speed is.
void DragRaceVehicle::OnNosDraining() {
    if (speed >= carProperties.TopSpeed && SpeedText) SpeedText->text = SpeedLabel(carProperties.TopSpeed);
}

void DragRaceVehicle::OnNosSpent() {
    // With no bottle left the button stays off.
    SetInteractable(NosButton, NosCount > 0);
    if (DragRaceManager && DragRaceManager->dragVehicleAI)
        DragRaceManager->dragVehicleAI->playerNosPenalty = 0.0f;
}

// While the effect is on, the view widens by 3 degrees per second up to 80, about 6.7 s from 60.
// When a shift turns it off, one tween brings it back to 60 in 0.3 s and its end turns the effect
// on again. isCameraSpeedEffectReset marks that tween as running, so the frames in between do not
// start more.
void DragRaceVehicle::CameraGoBackEffect() {
    engine::Camera* camera = RaceCamera();
    if (!camera) return;
    if (isCameraSpeedEffectOn) {
        if (camera->fieldOfView <= 80.0f)
            camera->fieldOfView += engine::Time::deltaTime * 3.0f;
        else
            camera->fieldOfView = 80.0f;
        return;
    }
    if (isCameraSpeedEffectReset) return;
    engine::ModelTween::FieldOfView(*camera, 60.0f, 0.3f)
        .SetEase(Ease::OutSine)
        .OnComplete([self = engine::Ref<DragRaceVehicle>(this)] {
            if (!self) return;
            self->isCameraSpeedEffectOn = true;
            self->isCameraSpeedEffectReset = false;
        });
    isCameraSpeedEffectReset = true;
}

void DragRaceVehicle::CompleteRace() {
    CoastToStop();
    // The shake from FollowWithCamera loops without end, so it has to be wound back here.
    if (DragRaceManager && DragRaceManager->CameraObj)
        Tween::SmoothRewindTarget(DragRaceManager->CameraObj->transform());
    if (EngineAudioSource) engine::ModelTween::Volume(*EngineAudioSource, 0.0f, 2.0f).SetEase(Ease::OutSine);
    if (AudioSourceOther) AudioSourceOther->volume = 0.0f;
    if (engine::Camera* camera = RaceCamera())
        engine::ModelTween::FieldOfView(*camera, 60.0f, 0.75f).SetEase(Ease::OutBack);
}

void DragRaceVehicle::ShowFigures() {
    if (SpeedText) SpeedText->text = SpeedLabel(speed);
    SetDial();
    if (perfectArea) perfectArea->gameObject().SetActive(false);
    if (ShiftText) {
        ShiftText->text.clear();
        // The same scale the verdict's sequence ends on, so the next shift can grow it from
        // nothing.
        ShiftText->transform().localScale = engine::Vec3::zero;
    }
    RefreshNosCount();
}

// Clearing IsStarted stops Update, and the path position returns to the start. The old parts are
// destroyed, so SetVehicle has to supply new ones before the next race.
void DragRaceVehicle::ResetVehicle() {
    IsStarted = false;
    IsDragStarted = false;
    if (splineFollower) {
        splineFollower->SetPercent(0.0);
        splineFollower->motionOffset = {1.0f, 0.0f};
    }
    isNosActivated = false;
    // The first child is taken to be the tyre pack that SetVehicle attached; the count is tested
    // because the pivot may be empty.
    if (TyrePack && TyrePack->transform().childCount() > 0)
        scene().DestroyImmediate(&TyrePack->transform().GetChild(0)->gameObject());
    if (CarBodyVisual) scene().DestroyImmediate(CarBodyVisual.Get());
}

// ShiftFlash, AudioSourceOther and dustParticle are not listed; their uses here test for null
// first, so a scene may leave them unset.
void DragRaceVehicle::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("DragRaceManager", DragRaceManager);
    refs.Required("splineFollower", splineFollower);
    refs.Required("speedClock", speedClock);
    refs.Required("SpeedText", SpeedText);
    refs.Required("ShiftText", ShiftText);
    refs.Required("perfectArea", perfectArea);
    refs.Required("ShiftButton", ShiftButton);
    refs.Required("CarBody", CarBody);
    refs.Required("TyrePack", TyrePack);
    refs.Required("EngineAudioSource", EngineAudioSource);
    refs.Required("NosButton", NosButton);
    refs.Required("NosCountText", NosCountText);
}

}  // namespace game
