#pragma once
// The player's car in the drag race. It takes the runner car's body, tyres, nitro bottles and
// tuning increases at the runner end, then runs the straight race path on a speed model fed by
// its three figures. Taps outside the interface (or the shift button) shift up a gear; each shift
// is judged against a target window on the tachometer, and the verdict sets how well the next
// gear pulls. Its engine source also sounds during the runner.
//
// Scene (level template): DragRaceManager, splineFollower, EngineAudioSource; optional: the dial,
// texts, buttons, sounds, particles and CarBody/TyrePack pivots (missing ones are skipped).
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CarProperties.h"
#include "game/dragrace/DragRaceCar.h"

namespace engine {
class Camera;
}

namespace game {

enum class ShiftVerdict { Perfect, Good, Bad };

class DragRaceVehicle : public DragRaceCar {
public:
    engine::Ref<engine::RectTransform> speedClock;
    engine::Ref<engine::Text> SpeedText;
    engine::Ref<engine::Text> ShiftText;
    // Optional: a full-screen wash that flashes in the verdict's colour at each shift.
    engine::Ref<engine::Image> ShiftFlash;
    engine::Ref<engine::RectTransform> perfectArea;
    engine::Ref<engine::RectTransform> ShiftTextPivot;
    engine::TweenSequence shiftTextSeq;
    // Bound to GearUpButton, like a tap outside the interface.
    engine::Ref<engine::Button> ShiftButton;
    // Needle angle, degrees.
    float tachometerAmount = 0.0f;
    // Needle speed, degrees per second.
    float tachometerAcceleration = 20.0f;
    float tachometerAccelerationHolder = 0.0f;
    // The target window, degrees; maxRange is always minRange + 20.
    float minRange = 0.0f;
    float maxRange = 20.0f;
    engine::Ref<engine::GameObject> TyrePack;
    engine::Ref<engine::AudioSource> EngineAudioSource;
    engine::Ref<engine::AudioSource> AudioSourceOther;
    std::shared_ptr<engine::AudioClip> RPMWarningSound;
    std::shared_ptr<engine::AudioClip> GoodShiftSound;
    std::shared_ptr<engine::AudioClip> BadShiftSound;
    engine::Ref<engine::GameObject> NosParticle;
    engine::Ref<engine::ParticleSystem> NosTrailsParticleLeft;
    engine::Ref<engine::ParticleSystem> NosTrailsParticleRight;
    engine::Ref<engine::Button> NosButton;
    // "x" and the bottles left.
    engine::Ref<engine::Text> NosCountText;
    engine::TweenSequence ClockShakeSeq;
    engine::TweenSequence GearGoodShiftSeq;
    engine::TweenSequence GearBadShiftSeq;
    float powerIncrease = 0.0f;
    bool shiftTutorialChecked = false;
    bool nosTutorialChecked = false;

    void Start() override;
    // One frame of the race: the tap, the launch, then DriveStep's steps in order.
    void Update() override;
    // The references the scene must set; the nitro particles and trails are optional.
    void DescribeReferences(engine::ReferenceList& refs) const override;

    // Copies the figures, keeps the tier and moves the finish for it.
    void SetCarProperties(const CarProperties& _carProperties, const std::string& _carTier);
    // Each figure plus its increase, scaled up by the runner's part power.
    void SetUpgrades(float topSpeed, float Acc, float Handling, float _powerIncrease);
    void SetNitroCount(int nitroCount);
    // The nitro rewarded advert pays three bottles.
    void AddNosByReward();
    void SetVehicle(engine::GameObject* carBody, engine::GameObject* tyrePack,
                    engine::GameObject* _frontRightWheelTransform,
                    engine::GameObject* _rearRightWheelTransform);
    // The player crossed the line: coast to a stop in 2 s.
    void CompleteRace();
    // Writes this car's speed, needle and nitro count into the shared race interface, with no
    // verdict and no target window until the launch.
    void ShowFigures();
    void ActivateNos();
    void GearUpButton();
    void CameraGoBackEffect();
    void ResetVehicle();

    // The verdict on a needle at `a` for the window [minRange, maxRange].
    static ShiftVerdict Judge(float a, float minRange, float maxRange);
    // The speed read-out: the whole number (nothing for 0) and "/mph".
    static std::string SpeedLabel(float speed);

private:
    // What a frame's physics did, for the steps after it: Update runs ReadShiftTap, Launch
    // (once), Drive, WatchShiftLesson, ShowDrive and FollowWithCamera in that order.
    struct DriveStep {
        // The speed rose: the read-out follows. Below the top speed it may shake the camera.
        bool speedRose = false;
        bool belowTopSpeed = false;
        // The needle was at its stop and did not move; otherwise the dial follows.
        bool needleAtStop = false;
        // The needle rose within its gear without over-revving: the shift lesson watches it.
        bool needleInGear = false;
    };

    // Input: a tap outside the interface shifts up.
    void ReadShiftTap();
    void Launch();
    // Physics: speed, needle, nitro burn and wheels.
    DriveStep Drive();
    void Accelerate(float multiplier);
    bool MoveNeedle();
    // Tutorial: until the first shift is taught, the game freezes as the needle leaves the
    // window, and the lesson starts while it is inside.
    void WatchShiftLesson(const DriveStep& step);
    // Interface: the speed read-out, the dial and the clock's shake at the stop.
    void ShowDrive(const DriveStep& step);
    // Camera: the shake near the top speed and the field of view.
    void FollowWithCamera(const DriveStep& step);
    void SetDial();
    void SwitchPerfectGearRange();
    void GearUp();
    void EngineAudioPlay();
    void ResetEngine();
    void TookOff();
    void RefreshNosCount();
    engine::Camera* RaceCamera() const;
    engine::Routine GoodShiftCor();
    engine::Routine BadShiftCor();
    void OnNosBurnEnded() override;
    void OnNosDraining() override;
    void OnNosSpent() override;

    bool ShiftTextRotateRight = false;
    engine::Ref<engine::GameObject> CarBodyVisual;
    bool isCameraShaking = false;
    bool isCameraSpeedEffectOn = false;
    bool isCameraSpeedEffectReset = false;
};

}  // namespace game
