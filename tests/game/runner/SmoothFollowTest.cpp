// The follow camera behind the car.
#include "game/runner/SmoothFollow.h"
#include "tests/game/runner/RunnerTestSupport.h"

namespace game_testing {
namespace {

using SmoothFollowTest = RunnerTest;

// Compares the camera with a point worked out from the object it follows, before and during a run,
// and then takes that target away. The helper measures from the spline follower's transform, 5 m
// back along its heading and 3.3 m up in world space, so it holds wherever the car is on the path.
// It is called after frames have run, when the camera has caught up.
void ExpectBehindAndAbove(const PlayerController& car) {
    const engine::Transform& camera = car.cameraReference->transform();
    const engine::Transform& target = car.splineFollower->transform();
    const engine::Vector3 want = target.position() - target.forward() * 5.0f + engine::Vector3{0, 3.3f, 0};
    const engine::Vector3 got = camera.position();
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

TEST_F(SmoothFollowTest, SitsFiveMetresBehindAndThreePointThreeAboveAndTiltsForTheRun) {
    GameWorld world;
    Start(world);
    PlayerController& car = *world.Car();
    ExpectBehindAndAbove(car);
    const engine::Transform& camera = car.cameraReference->transform();
    EXPECT_NEAR(camera.eulerAngles().x, 33.0f, 1e-3);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, camera.eulerAngles().y), 0.0f, 1e-3)
        << "a car heading along +z gives yaw 0";

    world.TouchBegan(540, 900);
    world.Frames(1);
    // 360 of 1080 pixels steers a full 2 m, so a camera that ignored sideways movement would fail
    // the check on x.
    world.TouchMoved(900, 900);  // steer off the centre line while running
    world.Frames(30);
    EXPECT_NEAR(camera.eulerAngles().x, 22.0f, 1e-3) << "half a second after the first touch";
    EXPECT_GT(car.splineFollower->motionOffset.x, 0.5f);
    ExpectBehindAndAbove(car);
    world.Frames(100);
    ExpectBehindAndAbove(car);
    EXPECT_FALSE(log.Contains("Warning: Target object not assigned!"));
}

TEST_F(SmoothFollowTest, WithoutATargetItStaysAndWarnsOnceEachTimeItGoesMissing) {
    GameWorld world;
    Start(world);
    PlayerController& car = *world.Car();
    const engine::Vector3 before = car.cameraReference->transform().position();
    car.smoothFollowReference->target = nullptr;
    // Throws away the lines logged so far. The exact comparisons below count on Lines() returning
    // each line once.
    log.Lines();
    world.Frames(3);
    EXPECT_EQ(car.cameraReference->transform().position(), before);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>(1, "Warning: Target object not assigned!")));
    // One frame with a target arms the warning again; three frames without one then log a single
    // line, as before.
    car.smoothFollowReference->target = &car.splineFollower->transform();
    world.Frames(1);
    car.smoothFollowReference->target = nullptr;
    world.Frames(3);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>(1, "Warning: Target object not assigned!")));
}

}  // namespace
}  // namespace game_testing
