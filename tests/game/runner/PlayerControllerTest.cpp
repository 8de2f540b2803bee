// The runner car: the first touch, steering, yaw and drifting.
#include <cmath>
#include <vector>

#include "game/runner/HandSlideController.h"
#include "tests/game/runner/RunnerTestSupport.h"

namespace game_testing {
namespace {

using PlayerControllerTest = RunnerTest;

// Gives a signed angle, so that left and right can be told apart by comparison: a stored 300
// degrees reads as -60.
float Yaw(const Ref<GameObject>& object) {
    return engine::Mathf::DeltaAngle(0.0f, object->transform().localEulerAngles().y);
}

TEST_F(PlayerControllerTest, FirstTouchOutsideTheInterfaceStartsTheRun) {
    GameWorld world;
    Start(world);
    PlayerController& car = *world.Car();
    // Half a second without a touch, to show that the car does not set off by itself.
    world.Frames(30);
    EXPECT_FALSE(car.IsGameStarted());
    EXPECT_EQ(car.splineFollower->percent(), 0.0) << "the car waits at the start";
    EXPECT_NEAR(car.TargetMovementSpeed(), 15.0f, 1e-6);

    world.TouchBegan(540, 900);
    world.Frames(1);
    EXPECT_TRUE(car.IsGameStarted());
    EXPECT_EQ(world.game->mainCanvas->alpha, 0.0f);
    EXPECT_FALSE(world.garage->GarageButton->gameObject().activeSelf());
    EXPECT_FALSE(world.economy->MoneyPanel->gameObject().activeSelf());
    engine::AudioSource& engineAudio = *world.RaceManager()->dragVehicle->EngineAudioSource;
    EXPECT_EQ(engineAudio.volume, 0.5f);
    EXPECT_NEAR(engineAudio.pitch, 0.3f, 1e-3);
    world.Frames(60);
    EXPECT_EQ(world.ui->handSlide->handSliderGroup->alpha, 0.0f) << "the swipe hint fades out";
    EXPECT_EQ(world.upgradeUI->upgradeCanvasGroup->alpha, 0.0f);
    // 10 m/s^2 up to 15 m/s: 5 m in the first second.
    EXPECT_NEAR(Distance(car), 5.0, 0.3);
    world.Frames(120);
    // Three seconds have passed since the touch and the ramp to 15 m/s takes 1.5 s, so the speed
    // has levelled off. The tolerance is the speed gained in one frame, 10 / 60 or about 0.17 m/s.
    EXPECT_NEAR(car.movementSpeed, 15.0f, 10.0f * GameWorld::kFrame);
    EXPECT_NEAR(car.splineFollower->followSpeed, car.movementSpeed, 10.0f * GameWorld::kFrame);
}

TEST_F(PlayerControllerTest, FirstTouchOnAnInterfaceElementDoesNotStartTheRun) {
    GameWorld world;
    Start(world);
    // Covers the full width up to y = 400, so the touch at y = 200 lands on it and the later one
    // at y = 1200 does not.
    Blocker(world, 0, 0, 1080, 400);
    world.TouchBegan(540, 200);
    world.Frames(2);
    world.TouchEnded(540, 200);
    world.Frames(30);
    PlayerController& car = *world.Car();
    EXPECT_FALSE(car.IsGameStarted());
    EXPECT_EQ(car.splineFollower->percent(), 0.0);
    EXPECT_EQ(world.game->mainCanvas->alpha, 1.0f);

    // A touch that landed on the interface does not use up the start: the next one outside it
    // still begins the run.
    world.TouchBegan(540, 1200);
    world.Frames(1);
    EXPECT_TRUE(car.IsGameStarted());
}

// The touch is at the same point that starts the run in the test above, so the garage flag is what
// holds the car back.
TEST_F(PlayerControllerTest, NoTouchStartsTheRunWhileTheGarageIsOpen) {
    GameWorld world;
    Start(world);
    world.garage->IsInGarage = true;
    world.TouchBegan(540, 1200);
    world.Frames(2);
    EXPECT_FALSE(world.Car()->IsGameStarted());
}

TEST_F(PlayerControllerTest, AWholeScreenDragIsClampedToTwoMetresAndApproachedAtMostOneStepPerFrame) {
    GameWorld world;
    Start(world);
    PlayerController& car = *world.Car();
    world.TouchBegan(0, 900);
    world.Frames(1);
    EXPECT_EQ(car.TargetPosition(), 0.0f) << "the first frame of a touch moves nothing";

    world.TouchMoved(1080, 900);  // 1.5 * 4 = 6 m in one frame
    world.Frames(1);
    EXPECT_EQ(car.TargetPosition(), 2.0f);

    // With sideMovementSpeed 0.2, steps of 0.2 m while the gap is 1 m or more, then a fifth
    // of the gap.
    std::vector<float> xs{car.XPosition()};
    for (int i = 0; i < 40; ++i) {
        world.Frames(1);
        xs.push_back(car.XPosition());
    }
    // The first sample was taken after the frame that set the target, so one step of 0.2 m has
    // already been made.
    EXPECT_NEAR(xs[0], 0.2f, 1e-6);
    for (size_t i = 1; i < xs.size(); ++i) {
        SCOPED_TRACE(i);
        const float gap = 2.0f - xs[i - 1];
        // At a gap of 1.8 m a fifth would be 0.36, so the step is held to 0.2; at a gap of 0.5 m
        // it is 0.1. The car reaches 1 m at the fifth sample, and the 36 steps left shrink the gap
        // to 0.8^36, about 0.0003 m, which is within the tolerance of the final check.
        EXPECT_NEAR(xs[i] - xs[i - 1], std::fmin(0.2f, 0.2f * gap), 1e-5);
    }
    EXPECT_NEAR(xs.back(), 2.0f, 1e-3);
    EXPECT_NEAR(car.splineFollower->motionOffset.x, 2.0f, 1e-2) << "the offset follows the steered position";

    // Two screen widths to the left are -12 m, which would take the target from 2 to -10; it stops
    // at the limit on the other side.
    world.TouchMoved(-1080, 900);
    world.Frames(1);
    EXPECT_EQ(car.TargetPosition(), -2.0f);
}

TEST_F(PlayerControllerTest, AHeldFingerEasesTheYawBackAndEndsTheDrift) {
    GameWorld world;
    Start(world);
    PlayerController& car = *world.Car();
    world.TouchBegan(300, 900);
    world.Frames(1);
    // Each 5 px step moves the target by about 0.028 m, 0.83 m over the loop, so the drag stays
    // short of the 2 m limit and keeps steering the car until the last step.
    for (int i = 1; i <= 30; ++i) {
        world.TouchMoved(300.0f + 5.0f * static_cast<float>(i), 900);
        world.Frames(1);
    }
    EXPECT_TRUE(car.IsDrifting());
    EXPECT_LT(Yaw(car.avatarHolder), -50.0f) << "dragging right yaws the car body to the left";
    // The front wheels turn against the body, hence the opposite sign.
    EXPECT_GT(Yaw(car.leftFrontWheel), 50.0f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, car.vehicleBody->transform().localEulerAngles().z), -10.0f,
                1e-3)
        << "the lean stops at 10 degrees";
    EXPECT_TRUE(car.leftSmokeParticle->isPlaying());
    EXPECT_TRUE(car.tyreSkids[0]->emitting);

    // The finger stays down and still: moved events with zero delta.
    int framesToStraighten = 0;
    // The frame limit turns a drift that does not end into a failed check below instead of an
    // endless loop.
    while (car.IsDrifting() && framesToStraighten < 120) {
        world.Frames(1);
        ++framesToStraighten;
    }
    // The finger is still down, so the drift ended because it was held still and not because it
    // was lifted.
    EXPECT_EQ(engine::Input::touchCount(), 1);
    EXPECT_FALSE(car.IsDrifting());
    EXPECT_GT(framesToStraighten, 1) << "the yaw eases back rather than snapping";
    EXPECT_FALSE(car.leftSmokeParticle->isPlaying());
    EXPECT_FALSE(car.tyreSkids[0]->emitting);
    world.Frames(120);
    EXPECT_NEAR(Yaw(car.avatarHolder), 0.0f, 0.1f);
}

TEST_F(PlayerControllerTest, HalfASecondOfDriftingInTheDriftSectionGivesTwoPower) {
    WorldOptions options;
    options.rotateSpeed = 1000.0f;  // the yaw reaches its angle in one frame
    GameWorld world(options);
    Start(world);
    PlayerController& car = *world.Car();
    CarTuningManager& tuning = *world.game->currentTuningManager;
    world.TouchBegan(100, 900);
    world.Frames(1);

    float x = 100.0f;
    // Drags right by 2 px a frame, checks that the car drifts in every one of those frames, and
    // returns the power gained. x is captured by reference, so each call carries on where the last
    // one stopped; the three calls add up to 180 px, a target of 1 m, short of the limit.
    auto driftFrames = [&](int frames) {
        const float before = tuning.power.totalPowerIncrease;
        for (int i = 0; i < frames; ++i) {
            x += 2.0f;
            world.TouchMoved(x, 900);
            world.Frames(1);
            EXPECT_TRUE(car.IsDrifting()) << i;
        }
        return tuning.power.totalPowerIncrease - before;
    };
    EXPECT_EQ(driftFrames(30), 0.0f) << "outside the section drifting earns nothing";
    car.EnteredDriftArea();
    // Thirty frames are 0.5 s. With more than 0.2 s needed for each award, two fit and the
    // remainder is too short for a third, so each is worth 1.
    EXPECT_EQ(driftFrames(30), 2.0f) << "each award needs more than 0.2 s";
    car.LeftDriftArea();
    EXPECT_EQ(driftFrames(30), 0.0f);
}

}  // namespace
}  // namespace game_testing
