/*
 * Checks two ways of placing an object on a SplinePath: SplineFollower, which moves along it by
 * speed as frames run, and SplinePositioner, which stands at a set distance. Both apply a motion
 * offset sideways and upwards relative to the path's heading. Their difference shows when the path
 * is edited: the follower keeps its percent, while the positioner keeps its distance in metres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePositioner.h"

using namespace engine;

namespace {

// Sixty of these steps make one second of scene time, so the frame counts below are seconds times
// 60.
constexpr float kFrame = 1 / 60.f;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

void Frames(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
}

SplinePath* MakePath(Scene& scene, const std::vector<Vector3>& points) {
    auto* path = scene.CreateGameObject("Path")->AddComponent<SplinePath>();
    path->SetPoints(points);
    return path;
}

// The connections are declared after the scene and the counters, so they are released first. Their
// handlers capture this, so an instance has to stay where it was built.
struct FollowerScene {
    Scene scene;
    // The points are unevenly spaced, 30 m and then 70 m. Progress counted by points would put z =
    // 30 at one half; measured by length it is 0.3.
    SplinePath* path = MakePath(scene, {{0, 0, 0}, {0, 0, 30}, {0, 0, 100}});
    SplineFollower* follower = scene.CreateGameObject("Car")->AddComponent<SplineFollower>();
    int ends = 0, beginnings = 0;
    ScopedConnection endConnection = follower->onEndReached.Connect([this] { ++ends; });
    ScopedConnection beginConnection = follower->onBeginningReached.Connect([this] { ++beginnings; });
    FollowerScene() { follower->spline = path; }
    Vector3 position() const { return follower->transform().position(); }
};

TEST(SplineFollowerTest, CoversItsSpeedInMetresEachSecondAndStopsAtTheEnd) {
    for (float speed : {5.0f, 12.5f, 40.0f}) {
        SCOPED_TRACE(speed);
        FollowerScene s;
        s.follower->followSpeed = speed;
        Frames(s.scene, 60);
        ExpectNear(s.position(), {0, 0, speed});
        EXPECT_NEAR(s.follower->percent(), speed / 100.0, 1e-5);
        // Enough frames for the full 100 m on top of the second already travelled, for example 150
        // more at 40 m/s, so the follower runs into the end and must stop exactly there.
        Frames(s.scene, static_cast<int>(std::ceil(100.0f / speed * 60.0f)));
        ExpectNear(s.position(), {0, 0, 100});
        EXPECT_EQ(s.follower->percent(), 1.0);
        EXPECT_EQ(s.ends, 1);
        Frames(s.scene, 30);
        ExpectNear(s.position(), {0, 0, 100});
        // Resting at the end for another half second does not raise the event again.
        EXPECT_EQ(s.ends, 1);
    }
}

TEST(SplineFollowerTest, NegativeSpeedRunsBackToTheStart) {
    FollowerScene s;
    s.follower->SetPercent(0.5);
    s.follower->followSpeed = -20.0f;
    // One second at -20 m/s leads from 50 m to 30 m; the two seconds after that would cover 40 m,
    // so the follower is stopped at the start.
    Frames(s.scene, 60);
    ExpectNear(s.position(), {0, 0, 30});
    Frames(s.scene, 120);
    ExpectNear(s.position(), {0, 0, 0});
    EXPECT_EQ(s.beginnings, 1);
    EXPECT_EQ(s.ends, 0);
}

TEST(SplineFollowerTest, MotionOffsetStandsBesideThePathFacingAlongIt) {
    Scene scene;
    // Turning right: from heading +z to heading +x.
    SplinePath* path = MakePath(scene, {{0, 0, 0}, {0, 0, 20}, {20, 0, 40}, {40, 0, 40}});
    auto* follower = scene.CreateGameObject("Car")->AddComponent<SplineFollower>();
    follower->spline = path;
    follower->motionOffset = {-2.0f, 0.5f};
    follower->SetPercent(0.0);
    ExpectNear(follower->transform().position(), {-2, 0.5f, 0});
    ExpectNear(follower->transform().forward(), Vec3::forward);
    follower->SetPercent(1.0);
    // Heading +x, the right-hand side is -z, so an offset of -2 lands on +z: 40 + 2 = 42.
    ExpectNear(follower->transform().position(), {40, 0.5f, 42});
    ExpectNear(follower->transform().forward(), Vec3::right);
    ExpectNear(follower->transform().right(), Vec3::back);
}

TEST(SplineFollowerTest, WhileNotFollowingOnlyAChangePlacesTheObject) {
    FollowerScene s;
    s.follower->followSpeed = 10.0f;
    Frames(s.scene, 30);
    s.follower->follow = false;
    Frames(s.scene, 30);
    // Half a second at 10 m/s gave 5 m, and the 30 frames with follow switched off added nothing.
    ExpectNear(s.position(), {0, 0, 5});

    // Something else (a rigid body) moves the object: the follower leaves it alone...
    s.follower->transform().SetPosition({3, 7, 5});
    Frames(s.scene, 5);
    ExpectNear(s.position(), {3, 7, 5});
    // ...until the offset, the percent or the path changes, as a tween on the offset would.
    s.follower->motionOffset.x = 1.0f;
    Frames(s.scene, 1);
    // The position is worked out afresh from the percent and the offset, so the values 3 and 7 set
    // from outside are lost.
    ExpectNear(s.position(), {1, 0, 5});
    s.path->SetPointPosition(0, {0, 0, -20});
    Frames(s.scene, 1);
    // Moving the first point back makes the path 120 m long. The percent stays 0.05, which is now
    // 6 m from the new start, at z = -14.
    ExpectNear(s.position(), {1, 0, -20 + 0.05f * 120});
}

TEST(SplinePositionerTest, MotionOffsetStandsBesideThePath) {
    // Four coins of a row, 0.33 m up, 13 m along a straight path.
    Scene scene;
    SplinePath* straight = MakePath(scene, {{0, 0, 0}, {0, 0, 40}});
    const float columns[] = {-2.0f, -0.67f, 0.66f, 1.99f};
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        GameObject* coin = scene.CreateGameObject("Coin");
        auto* positioner = coin->AddComponent<SplinePositioner>();
        positioner->RebuildImmediate();  // no path yet: stays put
        ExpectNear(coin->transform().position(), {0, 0, 0});
        // An inactive object must still be placed by RebuildImmediate, without waiting for a frame
        // update.
        coin->SetActive(false);
        positioner->spline = straight;
        positioner->SetDistance(13.0);
        positioner->motionOffset = {1.33f * j - 2.0f, 0.33f};
        positioner->RebuildImmediate();
        // The offsets step by 1.33 from -2: for j = 2 that is 2.66 - 2 = 0.66.
        ExpectNear(coin->transform().position(), {columns[j], 0.33f, 13});
        EXPECT_NEAR(positioner->percent(), 13.0 / 40.0, 1e-6);
    }

    // On a bend the offset stands square to the path, to its right.
    SplinePath* bend = MakePath(scene, {{0, 0, 0}, {0, 0, 20}, {20, 0, 40}, {40, 0, 40}});
    auto* marker = scene.CreateGameObject("Marker")->AddComponent<SplinePositioner>();
    marker->spline = bend;
    marker->SetDistance(30.0);
    marker->motionOffset = {1.5f, 0.0f};
    marker->RebuildImmediate();
    const SplineSample centre = bend->Evaluate(bend->Travel(0.0, 30.0));
    const Vector3 aside = marker->transform().position() - centre.position;
    EXPECT_NEAR(glm::length(aside), 1.5f, 1e-3f);
    EXPECT_NEAR(glm::dot(aside, centre.forward), 0.0f, 1e-3f);
    // Length and squareness alone would also hold on the left; the cross product of up and forward
    // points right, so nearly the full 1.5 m along it settles the side.
    EXPECT_GT(glm::dot(aside, glm::cross(Vec3::up, centre.forward)), 1.49f);
    EXPECT_NEAR(marker->distance(), 30.0, 1e-6);

    // A distance stays in metres when the path changes; the frame update re-places it.
    bend->SetPointPosition(0, {0, 0, -10});
    Frames(scene, 1);
    // The path now starts 10 m further back, so 30 m from its start is a different spot, and the
    // expected place is computed again from the edited path.
    const SplineSample moved = bend->Evaluate(bend->Travel(0.0, 30.0));
    ExpectNear(marker->transform().position(), moved.Offset({1.5f, 0.0f}));
    EXPECT_NEAR(marker->distance(), 30.0, 1e-6);
}

}  // namespace
