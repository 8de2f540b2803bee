// The player's street car: launch phases, steering, drifts, nitro, crashes and the faults of
// a repeated initialisation.
#include "tests/game/streetrace/StreetWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Image.h"

namespace street_testing {
namespace {

using game::SplineVehicle;

// Drives the player's car through scripted frames of a small street scene and reads its state
// afterwards. A test builds a StreetWorld, usually runs ToRelease so that the race is on, then
// advances it at 60 frames a second. Some tests write a field or call a method such as
// AccidentFunc directly, to reach a state without driving to it. The world sets up input, random
// numbers and preferences afresh, so no test inherits them from the one before. Yaw folds an angle
// into the signed range around 0: 350 degrees reads as -10, so left and right differ by sign.
float Yaw(const engine::Transform& t) { return engine::Mathf::DeltaAngle(0.0f, t.localEulerAngles().y); }

// The phase is chosen from the current speed on the frame, so a forced followSpeed and one frame
// are enough to land in any of the three phases.
TEST(SplineVehicleTest, LaunchPhasesFollowTheDisplayedSpeed) {
    struct Case {
        float followSpeed;  // Speed is ten times this
        float gain;         // of the full gain, 30
        // Multiplies currentAcceleration, which is 3.5 for the fixture's car, so the middle phase
        // accelerates at 10.5.
        float accelerationFactor;
        bool dust, button;
    };
    // The rows sit on both sides of the two limits. A displayed 30 still belongs to the first
    // phase and 31 to the second; 60 still belongs to the second and 61 to the third. The second
    // phase gives a fifth of the steering gain, 6 of 30.
    const Case cases[] = {{0.0f, 0.0f, 1, true, false},  {3.0f, 0.0f, 1, true, false},
                          {3.1f, 6.0f, 3, false, true},  {6.0f, 6.0f, 3, false, true},
                          {6.1f, 30.0f, 1, false, true}, {15.0f, 30.0f, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.followSpeed);
        StreetWorld world;
        world.ToRelease();
        SplineVehicle& car = world.car();
        car.splineFollower->followSpeed = c.followSpeed;
        world.Frame();
        EXPECT_FLOAT_EQ(car.SteeringSpeed, c.gain);
        EXPECT_FLOAT_EQ(car.acceleration, car.currentAcceleration * c.accelerationFactor);
        EXPECT_EQ(car.TakeOffDust->isPlaying(), c.dust);
        EXPECT_EQ(car.NosButton->interactable, c.button);
    }
}

TEST(SplineVehicleTest, TopSpeed200CapsTheFollowSpeedAt20AndReads200) {
    StreetWorld world;
    world.ToRelease();
    world.Seconds(10);
    // The content's 200 is held as 20 in follow-speed units. The tolerance of 0.06 is 0.6 on the
    // display, yet the text must still read a whole 200.
    EXPECT_NEAR(world.car().splineFollower->followSpeed, 20.0f, 0.06f);
    EXPECT_EQ(world.car().speedText->text, "200 KM/H");
}

TEST(SplineVehicleTest, SteeringIsClampedToThreeMetresEitherSide) {
    for (float dx : {25.0f, -25.0f}) {
        SCOPED_TRACE(dx);
        StreetWorld world;
        world.ToRelease();
        world.Seconds(3);  // full steering gain
        // Presses without moving first, so the drag starts from a known pointer position.
        world.Frame(true);
        // 90 frames of 25 pixels make a drag of 2250 pixels, far more than the lane needs, so the
        // result is the limit and not the length of the drag.
        world.Frames(90, true, dx);
        // The release clears the steering movement but leaves the car at the offset it had
        // reached.
        world.Frame();
        EXPECT_FLOAT_EQ(world.car().splineFollower->motionOffset.x, dx > 0 ? 3.0f : -3.0f);
        EXPECT_FLOAT_EQ(world.car().steeringMovement, 0.0f) << "released";
    }
}

// A drag held after it moved keeps adding its movement every frame: the lane limit holds all the
// same, and the car crosses the finish line (which spans the road and a metre either side).
TEST(SplineVehicleTest, AHeldDragKeepsTheCarOnTheRoadToTheFinish) {
    for (float dx : {20.0f, 100.0f, 540.0f, -100.0f}) {
        SCOPED_TRACE(dx);
        StreetWorld world;
        world.ToRelease();
        world.Seconds(3);
        world.Frame(true);
        // The single frame in which the pointer moves; the loop below holds it still.
        world.Frame(true, dx);
        SplineVehicle& car = world.car();
        float widest = 0.0f;
        // Bounded at 3600 frames, one minute of play, so a car that never finishes ends in a
        // failed check and not in an endless loop.
        for (int i = 0; i < 60 * 60 && car.IsStarted; ++i) {
            world.Frame(true);
            widest = std::max(widest, std::fabs(car.splineFollower->motionOffset.x));
        }
        // Without this check, a run that stopped short of the line would still pass the width
        // check.
        EXPECT_FALSE(car.IsStarted) << "finished";
        EXPECT_TRUE(car.isStopping);
        EXPECT_LE(widest, SplineVehicle::kLaneLimit);
    }
}

TEST(SplineVehicleTest, DriftNeedsMoreThan0_02AndADisplayedSpeedOf80) {
    struct Case {
        float movement, followSpeed;
        bool smoke;
    };
    // The movement limit is strict and the speed limit inclusive: 0.02 gives no smoke and 0.0201
    // does, while a displayed 80 is enough and 79 is not. The row with -0.03 shows that the size
    // of the movement counts, not its sign.
    const Case cases[] = {
        {0.02f, 9.0f, false}, {0.0201f, 9.0f, true}, {-0.03f, 8.0f, true}, {0.05f, 7.9f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.movement << " at " << c.followSpeed * 10);
        StreetWorld world;
        world.ToRelease();
        SplineVehicle& car = world.car();
        car.splineFollower->followSpeed = c.followSpeed;
        car.steeringMovement = c.movement;
        // The pointer must be held here, because a frame without it sets steeringMovement to 0 and
        // no drift could start.
        world.Frame(true);  // held, not moving: the movement stays as it is
        EXPECT_EQ(car.driftSmokeHandler->IsSmokeActivated, c.smoke);
        const float wheel = Yaw(*car.frontLeftWheelTransform);
        // Multiplying by the movement tests the direction for both signs at once: a positive
        // product means the same side, a negative one the opposite side.
        if (c.smoke) {
            EXPECT_GT(wheel * c.movement, 0.0f) << "front wheels turn toward the drift";
            EXPECT_LT(Yaw(car.DriftPivot->transform()) * c.movement, 0.0f) << "the tail swings out";
        } else {
            EXPECT_NEAR(wheel, 0.0f, 1e-3);
        }
    }
}

TEST(SplineVehicleTest, ACrashRollsBackAndSteeringReturnsAfterAQuarterSecond) {
    StreetWorld world;
    world.ToRelease();
    world.Seconds(5);
    SplineVehicle& car = world.car();
    engine::VirtualCamera& camera = *world.race->virtualCamera;
    // Called directly with an empty argument, so the crash needs no obstacle and happens at a
    // known moment.
    car.AccidentFunc({});
    EXPECT_FLOAT_EQ(car.splineFollower->followSpeed, -2.0f);
    EXPECT_FLOAT_EQ(car.Speed, 0.0f);
    EXPECT_FLOAT_EQ(car.SteeringSpeed, 0.0f);
    EXPECT_FALSE(car.CollidersObj->activeSelf());
    EXPECT_EQ(camera.follow.Get(), nullptr) << "the camera stops following while it shakes";
    // Six frames into the crash the shake is still running, so the holder is away from its rest
    // position.
    world.Seconds(0.1);
    EXPECT_NE(world.race->cameraHolder->transform().localPosition, engine::Vec3::zero);
    // Brings the time since the crash to 0.3 s, just past the quarter second after which the car
    // can be driven again.
    world.Seconds(0.2);
    EXPECT_FALSE(car.IsCarCrashed);
    EXPECT_TRUE(car.CollidersObj->activeSelf());
    // Below 30 the car is back in the first launch phase, which is why the steering gain is still
    // 0 although the crash is over.
    EXPECT_LT(car.Speed, 30.0f);
    EXPECT_FLOAT_EQ(car.SteeringSpeed, 0.0f) << "the launch phases rebuild the speed from the start";
    // At 0.6 s the shake has ended: the camera follows the car again and its holder is exactly at
    // zero, with no offset left over.
    world.Seconds(0.3);
    EXPECT_EQ(camera.follow.Get(), &car.transform());
    EXPECT_EQ(world.race->cameraHolder->transform().localPosition, engine::Vec3::zero);
    world.Seconds(8);
    EXPECT_FLOAT_EQ(car.Speed, 200.0f);
}

TEST(SplineVehicleTest, AnObstacleInTheLaneIsKnockedAwayAndCostsTheRun) {
    game::StreetContent content = Fixture();
    // Placed at 1.5, the lane offset the car starts with, so the car reaches it without steering.
    // It has to be added before the world is built from the content.
    content.Obstacles.push_back({"Dacia", 0.15, 1.5f, 3.0f});
    StreetWorld world(content);
    world.ToRelease();
    SplineVehicle& car = world.car();
    engine::GameObject& obstacle = *world.scene.Find("Obstacle0");
    // Stops on the frame of the crash, or after 20 s if none comes.
    for (int i = 0; i < 60 * 20 && !car.IsCarCrashed; ++i) world.Frame();
    ASSERT_TRUE(car.IsCarCrashed);
    EXPECT_FALSE(obstacle.GetComponent<engine::BoxCollider>()->enabled());
    // The follower has to let go and the body has to stop being kinematic, or the obstacle would
    // stay on its path and the push could not move it.
    EXPECT_FALSE(obstacle.GetComponent<engine::SplineFollower>()->follow);
    EXPECT_FALSE(obstacle.GetComponent<engine::Rigidbody>()->isKinematic);
    ASSERT_TRUE(car.CollisionParticle);
    EXPECT_TRUE(car.CollisionParticle->isPlaying());
    // The first hit uses the second entry of the pool of three.
    EXPECT_EQ(car.CollisionParticle.Get(), world.race->HitParticles[1].Get());
    const float y = obstacle.transform().position().y;
    world.Seconds(0.5);
    EXPECT_GT(obstacle.transform().position().y, y + 1.0f) << "pushed upward";
    // Together with the half second above this makes 3.1 s, just past the moment of switching off.
    world.Seconds(2.6);
    EXPECT_FALSE(obstacle.activeSelf()) << "switched off 3 s after the hit";
}

TEST(SplineVehicleTest, TheRacerCostsTheRunOnlyOnceTheRaceIsOn) {
    StreetWorld world;
    SplineVehicle& car = world.car();
    // The racer's own collider is handed to OnCarTrigger, so the two cars need not touch.
    engine::Collider& racer = *world.racer().CollidersObj->GetComponent<engine::BoxCollider>();
    world.Seconds(1);
    car.OnCarTrigger(racer);
    EXPECT_FALSE(car.IsCarCrashed);
    world.ToRelease();
    car.OnCarTrigger(racer);
    EXPECT_TRUE(car.IsCarCrashed);
    // The hit effect belongs halfway between the two cars, not at either of them.
    const engine::Vector3 between = (car.transform().position() + racer.transform().position()) * 0.5f;
    EXPECT_LT(glm::length(car.CollisionParticle->transform().position() - between), 1e-3f);
}

TEST(SplineVehicleTest, NitroBurnsOneChargeAndTheTopSpeedReturns) {
    StreetWorld world;
    world.ToRelease();
    // Long enough to pass a displayed 60, above which the button can be pressed.
    world.Seconds(6);
    SplineVehicle& car = world.car();
    ASSERT_TRUE(car.NosButton->interactable);
    car.NosButton->Press();
    EXPECT_TRUE(car.isNosActivated);
    EXPECT_EQ(car.NosCount, 1);
    EXPECT_EQ(car.NosCountText->text, "x1");
    // The bonus of 60 is divided by ten like the top speed: 20 + 6 = 26.
    EXPECT_FLOAT_EQ(car.TopSpeed, 26.0f);
    // The burn also adds 200 to the HP of 420, and acceleration is HP times 10 over the weight,
    // here about 5.17.
    EXPECT_FLOAT_EQ(car.acceleration, 620.0f * 10.0f / 1200.0f);
    car.ActivateNos();
    EXPECT_EQ(car.NosCount, 1) << "nothing while burning";
    world.Seconds(2);
    EXPECT_GT(car.Speed, 200.0f);
    world.Seconds(2.2);  // burnt out after 3 s, the bonus gone about 1 s later
    EXPECT_FALSE(car.isNosActivated);
    EXPECT_FLOAT_EQ(car.TopSpeed, 20.0f);
    EXPECT_FLOAT_EQ(car.HP, 420.0f);
    EXPECT_TRUE(car.NosButton->interactable);
    car.NosCount = 0;
    car.ActivateNos();
    EXPECT_FALSE(car.isNosActivated) << "nothing without charges";
}

// After the finish NITRO goes dark, also when a burn fired before the line ends after it.
TEST(SplineVehicleTest, NitroGoesDarkAtTheFinish) {
    for (const bool burning : {false, true}) {
        SCOPED_TRACE(burning ? "burning over the line" : "unused");
        StreetWorld world;
        world.ToRelease();
        world.Seconds(6);
        SplineVehicle& car = world.car();
        ASSERT_TRUE(car.NosButton->interactable);
        // Pins the bright colour first, so that the dark one at the end is known to be a change.
        ASSERT_EQ(car.NosButton->gameObject().GetComponent<engine::Image>()->color, engine::Color::white);
        if (burning) car.NosButton->Press();
        car.CompleteRace();
        // Six seconds outlast a burn of 3 s and its wind-down of about 1 s, so the end of the burn
        // falls inside the loop, where it could switch the button on again.
        for (int i = 0; i < 60 * 6; ++i) {
            world.Frame();
            ASSERT_FALSE(car.NosButton->interactable) << "frame " << i;
        }
        const auto* image = car.NosButton->gameObject().GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->color, SplineVehicle::kNosDark) << "drawn dark";
        car.ActivateNos();
        EXPECT_FALSE(car.isNosActivated);
    }
}

// Each burn's wind-down ends on the top speed it started from: a second burn fired during it
// would be drained with it. The button stays off until the bonus has gone.
TEST(SplineVehicleTest, NitroWaitsForTheLastBurnToWindDownAndNeverCostsSpeed) {
    StreetWorld world;
    world.ToRelease();
    world.Seconds(6);
    SplineVehicle& car = world.car();
    car.NosButton->Press();
    // Stops on the frame in which the burn ends, which is where the wind-down begins.
    for (int i = 0; i < 60 * 4 && car.isNosActivated; ++i) world.Frame();
    // Ten frames are a sixth of a second, so part of the bonus of 6 is still there.
    world.Frames(10);
    ASSERT_GT(car.TopSpeed, 20.0f) << "winding down";
    EXPECT_FALSE(car.NosButton->interactable);
    // Bypasses the button: the refusal has to come from ActivateNos itself, and it must not use up
    // a charge.
    car.ActivateNos();
    EXPECT_FALSE(car.isNosActivated);
    EXPECT_EQ(car.NosCount, 1);
    world.Seconds(1.2);
    EXPECT_FLOAT_EQ(car.TopSpeed, 20.0f);
    ASSERT_TRUE(car.NosButton->interactable);
    car.NosButton->Press();
    EXPECT_EQ(car.NosCount, 0);
    // Exactly 26 shows that the second burn started from 20, with nothing left of the first bonus.
    EXPECT_FLOAT_EQ(car.TopSpeed, 26.0f);
    world.Seconds(4.5);
    EXPECT_FLOAT_EQ(car.TopSpeed, 20.0f);
    EXPECT_FLOAT_EQ(car.HP, 420.0f);
}

TEST(SplineVehicleTest, TheSpeedReadOutFollowsTheStopAfterTheFinish) {
    StreetWorld world;
    world.ToRelease();
    SplineVehicle& car = world.car();
    for (int i = 0; i < 60 * 60 && car.IsStarted; ++i) world.Frame();
    ASSERT_TRUE(car.isStopping);
    world.Seconds(1);
    // stoi reads the leading digits and stops at the space before the unit.
    const int halfway = std::stoi(car.speedText->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 200);
    world.Seconds(1.5);
    EXPECT_FALSE(car.isStopping);
    EXPECT_EQ(car.speedText->text, "0 KM/H");
}

TEST(SplineVehicleTest, ASecondInitialisationStartsFromTheSameFiguresWithOneListener) {
    StreetWorld world;
    world.ToRelease();
    world.Frame();  // the launch phase holds the steering gain at 0
    SplineVehicle& car = world.car();
    // Runs on fields that already hold converted figures, so each must be worked out from the
    // content's value and not from itself.
    car.InitializeVehicle();
    world.racer().InitializeVehicle();
    // 200 becomes 20; a second division would leave 2.
    EXPECT_FLOAT_EQ(car.TopSpeed, 20.0f) << "not divided by ten again";
    EXPECT_FLOAT_EQ(world.racer().TopSpeed, 19.5f);
    EXPECT_FLOAT_EQ(car.currentSteerSpeed, 30.0f) << "the full gain, not the gain of the moment";
    EXPECT_FLOAT_EQ(car.NosUpgradeToTopSpeed, 6.0f);
    // 420 times 10 over 1200.
    EXPECT_FLOAT_EQ(car.currentAcceleration, 3.5f);
    world.Seconds(6);
    car.NosButton->Press();
    EXPECT_EQ(car.NosCount, 1) << "one press fires one charge";
}

TEST(SplineVehicleTest, AZeroWeightGivesNoAccelerationAndOneLine) {
    // Created before the world, so it is already listening when the line is written.
    testing_support::LogCapture log;
    StreetWorld world;
    SplineVehicle& car = world.car();
    // Set on the car because the content loader refuses a weight of 0. Acceleration divides by the
    // weight, so this value needs its own path.
    car.Weight = 0.0f;
    car.InitializeVehicle();
    EXPECT_FLOAT_EQ(car.acceleration, 0.0f);
    EXPECT_TRUE(log.Contains("VEHICLE WEIGHT MUST BE ABOVE ZERO"));
}

TEST(SplineVehicleTest, AResetReturnsTheCarToTheStartWithoutItsVisuals) {
    StreetWorld world;
    world.ToRelease();
    world.Seconds(3);
    SplineVehicle& car = world.car();
    car.ResetVehicle();
    // The result is read one frame after the reset.
    world.Frame();
    EXPECT_FALSE(car.IsStarted);
    EXPECT_NEAR(car.splineFollower->percent(), 0.006, 1e-9);
    // The start lies 1.5 to the side of the road's middle, not on it.
    EXPECT_EQ(car.splineFollower->motionOffset, (engine::Vector2{1.5f, 0.0f}));
    EXPECT_FALSE(car.CarBodyVisual);
    // The pack itself stays and loses its children.
    EXPECT_EQ(car.TyrePack->transform().childCount(), 0);
}

}  // namespace
}  // namespace street_testing
