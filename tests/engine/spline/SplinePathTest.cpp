/*
 * Checks how a spline path turns a percent of its length into a position and a frame of forward,
 * up and right. Straight paths and circle arcs serve as input because their lengths, tangents and
 * distances are known in closed form. Each test sets the points first and then queries, since
 * length and percent mapping follow from the whole set of points. Later tests move points and the
 * owning object between queries, which has to show in the very next result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/spline/SplinePath.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The path lives on an object of the given scene, so the reference is good only as long as that
// scene is.
SplinePath& MakePath(Scene& scene, const std::vector<Vector3>& points) {
    auto* path = scene.CreateGameObject("Path")->AddComponent<SplinePath>();
    path->SetPoints(points);
    return *path;
}

// The arc lies flat in the XZ plane around the origin, with 0 degrees on +x and 90 degrees on +z.
std::vector<Vector3> Arc(float radius, const std::vector<float>& degrees) {
    std::vector<Vector3> points;
    for (float d : degrees) {
        const float a = d * Mathf::Deg2Rad;
        points.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    return points;
}

TEST(SplinePathTest, StraightPathMapsPercentsToMetres) {
    // Uneven spacing: a mapping by curve parameter would put percent 0.5 on the middle point.
    Scene scene;
    const SplinePath& path = MakePath(scene, {{0, 0, 0}, {0, 0, 10}, {0, 0, 40}});
    EXPECT_NEAR(path.CalculateLength(), 40.0, 1e-3);
    for (double p : {0.0, 0.1, 0.25, 0.5, 0.8, 1.0}) {
        SCOPED_TRACE(p);
        const SplineSample s = path.Evaluate(p);
        // Percent 0.5 is metre 20, which lies beyond the middle point at metre 10.
        ExpectNear(s.position, {0, 0, static_cast<float>(40 * p)});
        ExpectNear(s.forward, Vec3::forward);
        ExpectNear(s.up, Vec3::up);
        ExpectNear(s.right, Vec3::right);
    }
    EXPECT_NEAR(path.CalculateLength(0.25, 0.75), 20.0, 1e-3);
    // Reversed bounds measure the same stretch; the length does not turn negative.
    EXPECT_NEAR(path.CalculateLength(0.75, 0.25), 20.0, 1e-3);
    // 10 m of 40 is 0.25 of the path, so 0.25 becomes 0.5; a negative distance travels back, 4 m
    // being 0.1.
    EXPECT_NEAR(path.Travel(0.25, 10.0), 0.5, 1e-6);
    EXPECT_NEAR(path.Travel(0.5, -4.0), 0.4, 1e-6);
    // Travel stops at the ends and gives exactly 0 or 1 there, so callers can compare for arrival.
    EXPECT_EQ(path.Travel(0.25, -20.0), 0.0);
    EXPECT_EQ(path.Travel(0.9, 100.0), 1.0);
    ExpectNear(path.EvaluatePosition(1.7), {0, 0, 40});
}

TEST(SplinePathTest, CurvedPathIsMeasuredAlongTheCurve) {
    Scene scene;
    // A half circle of radius 20 through a point every 15 degrees.
    std::vector<float> even;
    for (int d = 0; d <= 180; d += 15) even.push_back(static_cast<float>(d));
    const SplinePath& circle = MakePath(scene, Arc(20.0f, even));
    // The curve only approximates a circle, so its length may differ by 0.1 percent of the 62.8 m
    // half circumference.
    EXPECT_NEAR(circle.CalculateLength(), Mathf::PI * 20.0, 0.001 * Mathf::PI * 20.0);
    // 0.125 is exact in binary, so p reaches 1.0 without drift and the test below excludes both
    // ends exactly.
    for (double p = 0.0; p <= 1.0; p += 0.125) {
        SCOPED_TRACE(p);
        const SplineSample s = circle.Evaluate(p);
        EXPECT_NEAR(glm::length(s.position), 20.0f, 0.02f);
        ExpectNear(s.up, Vec3::up);
        // Tangent to the circle between the ends (the end points know nothing beyond them).
        if (p > 0.0 && p < 1.0) {
            EXPECT_NEAR(glm::dot(s.forward, s.position), 0.0f, 0.05f);
        }
    }

    // Points crowded at one end and sparse at the other: equal percent steps must still be
    // equal steps of metres, and the curve must pass through every point.
    const std::vector<Vector3> uneven = Arc(20.0f, {0, 5, 10, 20, 60, 120, 180});
    const SplinePath& path = MakePath(scene, uneven);
    const double length = path.CalculateLength();
    double shortest = 1e9, longest = 0;
    for (int i = 0; i < 100; ++i) {
        // This is the chord, not the arc, but over a step of about 0.63 m on radius 20 they differ
        // by far less than the 0.5 percent allowed below.
        const double step =
            glm::length(path.EvaluatePosition((i + 1) / 100.0) - path.EvaluatePosition(i / 100.0));
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    EXPECT_NEAR(shortest, length / 100, 0.005 * length / 100);
    EXPECT_NEAR(longest, length / 100, 0.005 * length / 100);
    for (const Vector3& point : uneven) {
        // With 8000 steps over about 63 m the samples lie some 8 mm apart, so a point on the curve
        // has a sample within about 4 mm, inside the 0.01 limit.
        float nearest = 1e9f;
        for (int i = 0; i <= 8000; ++i)
            nearest = std::min(nearest, glm::length(path.EvaluatePosition(i / 8000.0) - point));
        EXPECT_LT(nearest, 0.01f);
    }
}

TEST(SplinePathTest, UpLeansOnWorldUpOrOnThePointsOwnNormals) {
    Scene scene;
    // A climbing turn: up stays square to the path and leans back as it climbs; right stays level.
    const SplinePath& climb = MakePath(scene, {{0, 0, 0}, {0, 0, 20}, {10, 8, 35}, {25, 16, 40}});
    for (double p = 0.0; p <= 1.0; p += 0.1) {
        SCOPED_TRACE(p);
        const SplineSample s = climb.Evaluate(p);
        EXPECT_NEAR(glm::dot(s.up, s.forward), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(s.right, s.forward), 0.0f, 1e-4f);
        // A level right vector means that the climb adds no roll.
        EXPECT_NEAR(s.right.y, 0.0f, 1e-4f);
        EXPECT_GT(s.up.y, 0.5f);
        EXPECT_NEAR(Quat::Angle(s.rotation(), Quat::LookRotation(s.forward, s.up)), 0.0f, 0.05f);
    }

    auto* banked = scene.CreateGameObject("Banked")->AddComponent<SplinePath>();
    const Vector3 lean = glm::normalize(Vector3{1, 1, 0});
    // Points that carry a normal replace world up: the frame is rolled 45 degrees about the path,
    // and right dips by the same angle.
    banked->SetPoints(std::vector<SplinePoint>{{{0, 0, 0}, lean}, {{0, 0, 30}, lean}});
    const SplineSample s = banked->Evaluate(0.5);
    ExpectNear(s.up, lean);
    ExpectNear(s.right, glm::normalize(Vector3{1, -1, 0}));
}

TEST(SplinePathTest, PointsMoveAtRunTimeInWorldSpaceAndTheCurveFollowsItsObject) {
    Scene scene;
    GameObject* object = scene.CreateGameObject("Road");
    object->transform().localPosition = {100, 0, 0};
    object->transform().localRotation = Quat::Euler(0, 90, 0);
    auto* path = object->AddComponent<SplinePath>();
    path->SetPoints({{0, 0, 0}, {0, 0, 10}}, SplinePath::Space::Local);
    // The 90 degree yaw turns local +z into world +x, so the local point at z = 10 lands at x =
    // 100 + 10.
    ExpectNear(path->EvaluatePosition(1.0), {110, 0, 0});
    ExpectNear(path->Evaluate(0.5).forward, Vec3::right);

    const unsigned long long before = path->version();
    path->SetPointPosition(1, {100, 3, 30}, SplinePath::Space::World);
    ExpectNear(path->GetPointPosition(1), {100, 3, 30});
    // The first point is still at (100, 0, 0), so the path spans 3 up and 30 along z.
    EXPECT_NEAR(path->CalculateLength(), std::sqrt(9.0 + 900.0), 1e-3);
    EXPECT_NE(path->version(), before);

    // Moving the object moves the curve, whose cached table must not go stale.
    object->transform().localPosition += Vector3{0, 5, 0};
    ExpectNear(path->EvaluatePosition(0.0), {100, 5, 0});
    // The point was set in world space, yet it rides along with the object: y goes from 3 to 8.
    ExpectNear(path->GetPointPosition(1), {100, 8, 30});
}

TEST(SplinePathTest, TooFewPointsStandStill) {
    Scene scene;
    GameObject* object = scene.CreateGameObject("Empty");
    object->transform().localPosition = {1, 2, 3};
    auto* path = object->AddComponent<SplinePath>();
    // Without points the path answers with its object's own position.
    ExpectNear(path->EvaluatePosition(0.5), {1, 2, 3});
    EXPECT_EQ(path->CalculateLength(), 0.0);
    // There is no length to divide the distance by, so the percent comes back unchanged.
    EXPECT_EQ(path->Travel(0.3, 10.0), 0.3);
    path->SetPoints({{5, 0, 0}});
    // A single point holds for percent 1 as well. The object stands at (1, 2, 3), so the result
    // also shows that SetPoints takes world positions by default.
    ExpectNear(path->EvaluatePosition(1.0), {5, 0, 0});
}

}  // namespace
