// The interface's spinning element, the drag-to-turn object, the face-away label and the
// loading gauge's needle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/ui/LoadingRotate.h"
#include "game/ui/LookAtCamera.h"
#include "game/ui/ObjectRotator.h"
#include "game/ui/RotateObject.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An angle in (-180, 180].
float Wrapped(float degrees) {
    // fmod keeps the sign of its input and stays inside (-360, 360), so one correction either way
    // is enough: 350 becomes -10, -190 becomes 170, and -180 itself becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

TEST(RotateObjectTest, DefaultsTurnFiftyDegreesASecondAndPulseAroundTheKeptXScale) {
    Time::Reset();
    Scene scene;
    GameObject* glow = scene.CreateGameObject("CarOfferGlow");
    glow->transform().localScale = {1.5f, 0.7f, 1.0f};
    glow->AddComponent<game::RotateObject>();
    float lowest = 10, highest = -10;
    for (int i = 0; i < 60 * 7; ++i) {  // past one period of 2 pi seconds
        scene.Frame(kFrame);
        const Vector3 s = glow->transform().localScale;
        // The sine is taken of the clock after the frame, so the component must have used that
        // same time. The starting x of 1.5 is the centre of the pulse.
        ASSERT_NEAR(s.x, 1.5f + 0.2f * std::sin(static_cast<float>(Time::time)), 1e-4f) << "frame " << i;
        // The starting y of 0.7 is given up: one pulsed value goes to both x and y, while z stays
        // as it was.
        ASSERT_EQ(s.y, s.x);
        ASSERT_EQ(s.z, 1.0f);
        lowest = std::min(lowest, s.x);
        highest = std::max(highest, s.x);
        // The sixtieth frame ends the first second. A tolerance of 1 degree covers one frame's
        // turn, 50 / 60 = 0.83.
        if (i == 59) {
            EXPECT_NEAR(Wrapped(glow->transform().localEulerAngles().z), 50.0f, 1.0f);
        }
    }
    EXPECT_NEAR(lowest, 1.3f, 1e-3f);
    EXPECT_NEAR(highest, 1.7f, 1e-3f);
}

TEST(ObjectRotatorTest, TurnsAboutItsUpAxisOnlyWhileThePointerIsHeldAndDragged) {
    InputHost::Reset();
    Scene scene;
    GameObject* car = scene.CreateGameObject("car");
    car->AddComponent<game::ObjectRotator>();
    // The input has to be in place before the scene runs, or the component would see the previous
    // frame's pointer.
    auto frame = [&](bool held, float x) {
        InputFrame in;
        in.pointerHeld = held;
        in.pointerPosition = {x, 500};
        InputHost::BeginFrame(in);
        scene.Frame(kFrame);
    };
    frame(false, 0);
    for (int i = 1; i <= 60; ++i) frame(false, 100.0f * i);  // moving without a press
    EXPECT_NEAR(Wrapped(car->transform().localEulerAngles().y), 0.0f, 1e-3f);
    // The pointer was last at 6000, so the press lands 6000 pixels to the left. At the rate below,
    // that jump would be 50 degrees the other way and cancel the whole drag, so the test also
    // requires that it is not counted.
    frame(true, 0);
    // 100 pixels a frame is 10 of "Mouse X": 10 x 1/60 s x 5 degrees, sixty times.
    for (int i = 1; i <= 60; ++i) frame(true, 100.0f * i);
    const float turned = Wrapped(car->transform().localEulerAngles().y);
    EXPECT_NEAR(std::abs(turned), 50.0f, 1.0f);
    EXPECT_NEAR(car->transform().localEulerAngles().x, 0.0f, 1e-3f);
    // Released moves of 3000 and 500 pixels would be 25 and about 4 degrees if they still turned
    // the car.
    frame(false, 9000);
    frame(false, 9500);
    EXPECT_NEAR(Wrapped(car->transform().localEulerAngles().y), turned, 1e-3f);
    InputHost::Reset();
}

TEST(LookAtCameraTest, ForwardPointsStraightAwayFromTheMainCamera) {
    Scene scene;
    GameObject* camera = scene.CreateGameObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    GameObject* label = scene.CreateGameObject("powerText");
    label->AddComponent<game::LookAtCamera>();
    // The cameras stand on different sides of a label that is itself off the origin, so the label
    // must be aimed again each frame, from the difference of the two positions.
    const Vector3 cameraAt[] = {{0, 2, -10}, {6, 8, 3}, {-4, 1, 12}};
    label->transform().SetPosition({3, 1, 5});
    for (const Vector3& at : cameraAt) {
        SCOPED_TRACE(testing::PrintToString(std::vector<float>{at.x, at.y, at.z}));
        camera->transform().SetPosition(at);
        scene.Frame(kFrame);
        const Vector3 away = glm::normalize(label->transform().position() - at);
        // The dot product is the cosine of the angle between them: 0.9999 allows about 0.8
        // degrees, and a label facing the camera would give -1.
        EXPECT_GT(glm::dot(label->transform().forward(), away), 0.9999f);
    }
}

TEST(LoadingRotateTest, NeedleSweepsTheLongWayToItsEndWithinTwoToFiveSeconds) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        Scene scene;
        GameObject* gauge = scene.CreateGameObject("loadingGauge");
        GameObject* needle = scene.CreateGameObject("ibre", &gauge->transform());
        // The starting angle must match the initial value of last, or the first step would be
        // counted wrongly.
        needle->transform().localRotation = Quat::Euler(0, 0, 40);
        gauge->AddComponent<game::LoadingRotate>()->ibre = &needle->transform();
        // Unwrapped: the frame-to-frame steps added up.
        float swept = 0, last = 40;
        float at2 = 0;
        for (int i = 0; i < 60 * 5 + 10; ++i) {
            scene.Frame(kFrame);
            const float now = needle->transform().localEulerAngles().z;
            // Wrapping keeps the crossing of 0 a small step: from 1 to 359 the difference is 358,
            // which counts as -2. This holds while a frame turns the needle less than 180 degrees.
            swept += Wrapped(now - last);
            last = now;
            // Index 110 is about 1.85 s in, just short of the earliest allowed arrival.
            if (i == 60 * 2 - 10) at2 = swept;
        }
        EXPECT_NEAR(swept, -214.0f - 40.0f, 0.5f) << "clockwise past 0, not the short way to 146";
        EXPECT_GT(at2, -253.0f) << "not there before two seconds";
    }
}

}  // namespace
