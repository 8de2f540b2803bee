#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->gameObject().name);
    return names;
}

TEST(OverlapSphereTest, FindsEveryColliderTouchingTheSphere) {
    Scene scene;
    // A long thin box turned 45 degrees: its long axis runs along (1, 0, -1).
    GameObject* plank = scene.CreateGameObject("Plank");
    plank->transform().localRotation = Quat::Euler(0, 45, 0);
    plank->AddComponent<BoxCollider>()->size = {4, 1, 1};
    // A sphere of local radius 0.5 on an object scaled 3: 1.5 m in the world.
    GameObject* ball = scene.CreateGameObject("Ball");
    ball->transform().localPosition = {10, 0, 0};
    ball->transform().localScale = {3, 3, 3};
    ball->AddComponent<SphereCollider>();
    GameObject* coin = scene.CreateGameObject("Coin");
    coin->transform().localPosition = {10, 0, 4};
    coin->AddComponent<SphereCollider>()->isTrigger = true;
    GameObject* off = scene.CreateGameObject("Off");
    off->transform().localPosition = {10, 0, 0};
    off->AddComponent<BoxCollider>()->SetEnabled(false);
    GameObject* hidden = scene.CreateGameObject("Hidden");
    hidden->transform().localPosition = {10, 0, 0};
    hidden->AddComponent<BoxCollider>();
    hidden->SetActive(false);

    struct Case {
        Vector3 center;
        float radius;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {{1.4f, 0, -1.4f}, 0.3f, {"Plank"}},  // near the plank's far end, along its axis
        {{1.4f, 0, 1.4f}, 0.3f, {}},          // inside its bounding box, beside the plank
        {{12.3f, 0, 0}, 0.9f, {"Ball"}},      // reaches the scaled sphere
        {{12.3f, 0, 0}, 0.7f, {}},
        {{10, 0, 2}, 1.6f, {"Ball", "Coin"}},  // triggers count, in the order they joined
        {{5, 0, 0}, 20.0f, {"Plank", "Ball", "Coin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.center.x << "," << c.center.z << " r " << c.radius);
        EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius)), c.want);
    }
}

}  // namespace
