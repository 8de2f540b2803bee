/*
 * Checks how rigid bodies respond to forces, explosions, gravity and the ground plane. Each test
 * places bodies in a new scene, applies forces or gravity, advances by a number of fixed steps and
 * compares velocity and position. Counting steps instead of frames keeps the expected values
 * exact, because a 1/60 s frame is shorter than the 0.02 s step and some frames run none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Frames of 1/60 s until n more fixed steps have run.
void FixedSteps(Scene& scene, int n) {
    // A frame this short runs at most one step, so the count does not overshoot n. The loop needs
    // scaled time to be running; at time scale zero it would never end.
    while (n > 0) {
        scene.Frame(1 / 60.f);
        n -= scene.fixedStepsLastFrame();
    }
}

Rigidbody* Brick(Scene& scene, const Vector3& position) {
    GameObject* o = scene.CreateGameObject("Brick");
    o->transform().localPosition = position;
    // The collider is added before the body, so attachedRigidbody has to find a body that joined
    // later.
    o->AddComponent<BoxCollider>();
    return o->AddComponent<Rigidbody>();
}

TEST(RigidbodyTest, ForceModesChangeVelocityByTheirUnits) {
    struct Case {
        ForceMode mode;
        bool kinematic;
        float wantSpeed;  // after one fixed step of 0.02 s, mass 2, a push of 10
    };
    // Force and Acceleration act over the step, Force and Impulse divide by mass: 10 / 2 * 0.02 =
    // 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5, and 10 unchanged. A kinematic body ignores the push.
    const Case cases[] = {
        {ForceMode::Force, false, 10.0f / 2 * 0.02f}, {ForceMode::Acceleration, false, 10.0f * 0.02f},
        {ForceMode::Impulse, false, 10.0f / 2},       {ForceMode::VelocityChange, false, 10.0f},
        {ForceMode::VelocityChange, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << (c.kinematic ? " kinematic" : ""));
        Scene scene;
        Rigidbody* body = Brick(scene, {0, 5, 0});
        body->mass = 2.0f;
        body->useGravity = false;
        body->isKinematic = c.kinematic;
        body->AddForce({10, 0, 0}, c.mode);
        FixedSteps(scene, 1);
        EXPECT_NEAR(body->velocity.x, c.wantSpeed, 1e-5f);
        // The step updates velocity first and then moves by the new velocity, so the body has
        // already travelled speed * 0.02 after one step; a change of 10 gives 0.2.
        EXPECT_NEAR(body->transform().position().x, c.wantSpeed * 0.02f, 1e-5f);
        FixedSteps(scene, 1);  // a force lasts one step
        EXPECT_NEAR(body->velocity.x, c.wantSpeed, 1e-5f);
    }
}

TEST(RigidbodyTest, ExplosionPushesAwayAndGravityBringsTheBodyToRestOnTheGround) {
    Scene scene;
    // A wall's bricks hang in the air until the explosion switches their gravity on.
    Rigidbody* near = Brick(scene, {2, 0.5f, 0});
    Rigidbody* far = Brick(scene, {4, 0.5f, 0});
    Rigidbody* outside = Brick(scene, {10, 0.5f, 0});
    for (Rigidbody* b : {near, far, outside}) b->useGravity = false;
    FixedSteps(scene, 2);

    const Vector3 centre{0, 0.5f, 0};
    const float radius = 6.0f;
    // The sphere reaches x = 6, while the outside brick's nearest face is at 9.5. Each brick has a
    // single collider, so no body is pushed twice by this loop.
    for (Collider* c : Physics::OverlapSphere(centre, radius)) {
        if (Rigidbody* body = c->attachedRigidbody()) {
            body->AddExplosionForce(800.0f, centre, radius, 1.0f);
            body->useGravity = true;
        }
    }
    FixedSteps(scene, 1);
    EXPECT_GT(near->velocity.x, far->velocity.x);  // weaker with distance
    EXPECT_GT(far->velocity.x, 0.0f);
    EXPECT_GT(near->velocity.y, 0.0f);  // the upwards modifier lifts
    // Exact equality is fair here, since nothing ever acted on this body.
    EXPECT_EQ(outside->velocity, Vector3(0, 0, 0));
    EXPECT_FALSE(outside->useGravity);

    FixedSteps(scene, 300);  // six seconds
    for (Rigidbody* b : {near, far}) {
        SCOPED_TRACE(b == near ? "near" : "far");
        // The near brick started at x = 2, so it must have slid or flown more than a metre.
        EXPECT_GT(b->transform().position().x, 3.0f);
        // Measures the lowest point of the bounds and not the centre, so the check holds whichever
        // side the brick comes to rest on.
        EXPECT_NEAR(b->GetComponent<Collider>()->bounds().min.y, 0.0f, 1e-4f);
        EXPECT_LT(glm::length(b->velocity), 1e-3f);
        EXPECT_LT(glm::length(b->angularVelocity), 1e-3f);
        EXPECT_TRUE(b->grounded());
    }
    EXPECT_EQ(outside->transform().position(), Vector3(10, 0.5f, 0));
}

TEST(RigidbodyTest, FallingBodiesStopOnTheGroundPlaneAtItsHeight) {
    for (float ground : {0.0f, 2.0f}) {
        SCOPED_TRACE(ground);
        Scene scene;
        scene.System<PhysicsWorld>().groundHeight = ground;
        Rigidbody* brick = Brick(scene, {0, 6, 0});
        Rigidbody* point = scene.CreateGameObject("Point")->AddComponent<Rigidbody>();  // no collider
        point->transform().localPosition = {3, 6, 0};
        FixedSteps(scene, 150);
        // The brick's centre rests half its height above the plane, at 2.5 for a ground of 2. The
        // body without a collider has no extent and stops with its origin on the plane.
        EXPECT_NEAR(brick->transform().position().y, ground + 0.5f, 1e-4f);
        EXPECT_NEAR(point->transform().position().y, ground, 1e-4f);
        EXPECT_LT(glm::length(brick->velocity), 1e-3f);
    }
}

}  // namespace
