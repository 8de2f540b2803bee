// The virtual camera rig: follow goal in the target's heading frame, per-axis damping, aim.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace {

// Members are initialised in declaration order, so scene has to stay first: the objects and the
// camera are made from it. The rig starts at the origin.
struct Rig {
    Scene scene;
    GameObject* target = scene.CreateGameObject("target");
    GameObject* rigObject = scene.CreateGameObject("rig");
    VirtualCamera* cam = rigObject->AddComponent<VirtualCamera>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(0.02f);
    }
};

void ExpectNear(const Vector3& got, const Vector3& want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST(VirtualCameraTest, OffsetTurnsWithTheTargetsHeadingButNotItsPitch) {
    Rig r;
    r.target->transform().localPosition = {10, 2, 5};
    // Heading +X and nose up 30 degrees: the offset turns with the yaw only.
    r.target->transform().localRotation = Quat::Euler(-30, 90, 0);
    r.cam->follow = &r.target->transform();
    r.cam->followOffset = {0, 3, -6};
    r.cam->followDamping = {0, 0, 0};
    r.Frames(1);
    // Yaw 90 turns the 6 units behind into 6 units towards -x: (10 - 6, 2 + 3, 5).
    ExpectNear(r.rigObject->transform().position(), {4, 5, 5}, 1e-4f);
}

TEST(VirtualCameraTest, EachAxisClosesItsGapWithItsOwnDamping) {
    Rig r;
    r.cam->follow = &r.target->transform();
    r.cam->followDamping = {0, 1, 4};
    r.target->transform().localPosition = {10, 10, 10};
    r.Frames(50);  // one second
    const Vector3 p = r.rigObject->transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4) << "no damping: on the goal at once";
    EXPECT_NEAR(p.y, 9.9f, 1e-3) << "1 % of the gap left after its damping time";
    // After 1 s with a damping time of 4 the share of the gap left is 0.01 to the power 1/4, about
    // 0.316, so z is about 6.84.
    EXPECT_NEAR(p.z, 10.0f * (1.0f - std::exp(-4.6051702f / 4.0f)), 1e-3);
    EXPECT_FLOAT_EQ(VirtualCamera::DampFraction(0.0f, 0.02f), 1.0f);
}

TEST(VirtualCameraTest, WithoutTargetsItLeavesItsPoseToItsParent) {
    Rig r;
    r.rigObject->transform().localPosition = {1, 2, 3};
    r.rigObject->transform().localRotation = Quat::Euler(0, 45, 0);
    r.Frames(10);
    // Neither follow nor lookAt is set, so the position must be exactly untouched, hence the
    // tolerance of 0.
    ExpectNear(r.rigObject->transform().position(), {1, 2, 3}, 0);
    EXPECT_NEAR(Quat::Angle(r.rigObject->transform().rotation(), Quat::Euler(0, 45, 0)), 0.0f, 1e-3);
}

TEST(VirtualCameraTest, AimDampsYawAndPitchSeparately) {
    Rig r;
    r.cam->lookAt = &r.target->transform();
    r.target->transform().localPosition = {10, -10, 10};  // 45 degrees right, 35.26 down
    r.cam->aimHorizontalDamping = 0.0f;
    r.cam->aimVerticalDamping = 2.0f;
    r.Frames(1);
    const Vector3 e = r.rigObject->transform().eulerAngles();
    EXPECT_NEAR(e.y, 45.0f, 1e-3);
    EXPECT_GT(e.x, 0.0f);
    // One 0.02 s frame at a damping time of 2 closes about 4.5 % of the 35.26 degrees, some 1.6
    // degrees. Positive x looks down.
    EXPECT_LT(e.x, 2.0f);
    // Reaches the goal without another frame, whatever the damping.
    r.cam->Snap();
    EXPECT_NEAR(r.rigObject->transform().eulerAngles().x, 35.2644f, 1e-3);
}

}  // namespace
