/*
 * Checks transforms in a small scene: how local position, rotation and scale combine through
 * parents, whether the world matrix keeps up with changes, and what reparenting does to the pose.
 * Further tests cover the conversion between Euler angles and quaternions, and the ranges and
 * repeatability of the random generator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPoseComposesThroughParents) {
    Scene scene;
    Transform& parent = scene.CreateGameObject("P")->transform();
    Transform& child = scene.CreateGameObject("C", &parent)->transform();
    parent.localPosition = {10, 0, 0};
    parent.localRotation = Quat::Euler(0, 90, 0);
    parent.localScale = {2, 2, 2};
    child.localPosition = {0, 0, 1};
    // The child's {0, 0, 1} is scaled by 2 to {0, 0, 2}, turned 90 degrees about y to {2, 0, 0}
    // and moved by 10 to {12, 0, 0}.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition);
    child.SetPosition({10, 4, 0});
    // The reverse way: {10, 4, 0} less the parent's position is {0, 4, 0}, which the turn about y
    // leaves alone and the scale halves to {0, 2, 0}.
    ExpectNear(child.localPosition, {0, 2, 0});
}

TEST(TransformTest, WorldMatrixFollowsEveryChangeAboveAndOnTheObject) {
    // Each change comes after the child's matrix was read once, and the answer must be the one
    // worked out afresh from the local values, bit for bit.
    Scene scene;
    Transform& root = scene.CreateGameObject("R")->transform();
    Transform& mid = scene.CreateGameObject("M", &root)->transform();
    Transform& leaf = scene.CreateGameObject("L", &mid)->transform();
    Transform& other = scene.CreateGameObject("O")->transform();
    other.localPosition = {0, 5, 0};
    auto local = [](const Transform& t) {
        return glm::translate(Matrix4x4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
               glm::scale(Matrix4x4(1.0f), t.localScale);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The changes build on each other and are not undone, so the order matters: the last case
    // moves the parent that the case before it attached.
    const Case cases[] = {
        {"root moved", [&] { root.localPosition.x = 3; }},
        {"middle turned", [&] { mid.localRotation = Quat::Euler(0, 30, 0); }},
        {"leaf scaled", [&] { leaf.localScale.z = 2; }},
        {"a zero's sign", [&] { root.localPosition.x = -0.0f; }},
        {"middle to another parent", [&] { mid.SetParent(&other, false); }},
        {"the new parent moved", [&] { other.localPosition.y = 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)leaf.localToWorldMatrix();
        c.change();
        // Multiplied from the top down, since float products grouped differently can differ in the
        // last bit. The parent is looked up after the change, so the reparenting case uses the new
        // one.
        const Matrix4x4 want = local(*mid.parent()) * local(mid) * local(leaf);
        const Matrix4x4 got = leaf.localToWorldMatrix();
        // Bit for bit on purpose: a zero's sign must match too.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0);
    }
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    Scene scene;
    Transform& a = scene.CreateGameObject("A")->transform();
    Transform& b = scene.CreateGameObject("B")->transform();
    Transform& c = scene.CreateGameObject("C")->transform();
    a.localPosition = {5, 0, 0};
    b.localPosition = {0, 0, 3};
    c.SetParent(&a);
    c.localPosition = {1, 0, 0};
    c.SetParent(&b, true);
    // Keeping the world pose leaves c at {6, 0, 0}, which makes its local position under b {6, 0,
    // -3}.
    ExpectNear(c.position(), {6, 0, 0});
    c.SetParent(&a, false);
    // Now the local {6, 0, -3} is kept instead, and under a at {5, 0, 0} it lands at {11, 0, -3}.
    ExpectNear(c.position(), {11, 0, -3});
    EXPECT_EQ(a.childCount(), 1);
    EXPECT_EQ(b.childCount(), 0);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {0, 270, 0}, {350, 10, 5}, {89, 0, 0}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
        const Quaternion q = Quat::Euler(e);
        // Compares the rotations and not the angles, because different angle triples can describe
        // the same rotation.
        EXPECT_LT(Quat::Angle(Quat::Euler(Quat::EulerAngles(q)), q), 0.01f);
    }
    // These two fix the direction of turning: a positive x angle tips forward down, a positive y
    // angle turns it right.
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
}

TEST(RandomTest, RangesAndSeedRepeat) {
    Random::InitState(42);
    std::vector<int> first;
    std::vector<float> firstFloats;
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is exclusive for ints, so 0 to 3 can come out; the float range below may
        // include both ends.
        const int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        sawMin |= v == 0;
        sawMaxMinusOne |= v == 3;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        if (i < 10) first.push_back(v);
        if (i < 10) firstFloats.push_back(f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty range gives its lower bound. The call comes before the reseeding, so it cannot
    // shift the repeated sequence.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    for (size_t i = 0; i < first.size(); ++i) {
        // Ints and floats are drawn in the same alternating order as above, so that each draw
        // meets its counterpart from the first run.
        EXPECT_EQ(Random::Range(0, 4), first[i]);
        EXPECT_EQ(Random::Range(-1.0f, 1.0f), firstFloats[i]);
    }
}

}  // namespace
