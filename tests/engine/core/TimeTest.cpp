/*
 * Checks how the engine clock turns frame lengths into fixed steps, scaled time and delayed calls.
 * Each test builds a scene, sets Time::timeScale where it matters, steps whole frames and counts
 * what ran. The time values are shared rather than held by a scene, so the expected totals rely on
 * the clock starting from zero with each new scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

TEST(TimeTest, FixedStepsFollowScaledTimeAtAnyFrameRate) {
    struct Case {
        int fps;
        float timeScale;
        int wantSteps;  // after one second of frames
    };
    const Case cases[] = {{60, 1.0f, 50}, {30, 1.0f, 50}, {60, 0.5f, 25}, {60, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fps << " fps at time scale " << c.timeScale);
        Scene scene;
        auto* counter = scene.CreateGameObject("C")->AddComponent<Counter>();
        Time::timeScale = c.timeScale;
        for (int i = 0; i < c.fps; ++i) scene.Frame(1.0f / static_cast<float>(c.fps));
        // The first frame runs Start, so steps of that frame precede the counter's first.
        const int firstFrameSteps = c.fps == 30 && c.timeScale == 1.0f ? 1 : 0;
        // At 30 fps the first frame brings 0.033 s, enough for one 0.02 s step, so the counter
        // sees 49 of the 50. At 60 fps the first frame's 0.017 s is short of a step and nothing is
        // missed.
        EXPECT_EQ(counter->fixed + firstFrameSteps, c.wantSteps);
        EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-5);
        EXPECT_NEAR(Time::time, c.timeScale, 1e-5);
    }
}

TEST(TimeTest, FrameTimeIsCappedBeforeScaling) {
    Scene scene;
    Time::timeScale = 2.0f;
    // The 5 s frame is cut to 1/3 s and then doubled to 2/3 s. Scaling before the cap would give
    // 1/3 s for both values.
    scene.Frame(5.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 2.0f / 3.0f);
}

struct Invoker : Component {};

TEST(InvokeTest, RepeatingKeepsItsPeriodUntilCancelledByName) {
    Scene scene;
    auto* c = scene.CreateGameObject("I")->AddComponent<Invoker>();
    std::vector<int> frames;
    int other = 0;
    c->InvokeRepeating("Check", 0.0f, 0.5f, [&] { frames.push_back(Time::frameCount); });
    c->Invoke("Other", 10.0f, [&] { ++other; });
    for (int i = 0; i < 90; ++i) scene.Frame(1 / 60.f);
    // Due times are multiples of the period from the start, not from the frame that ran the call:
    // the first runs in frame 1, yet the next comes at 0.5 s, frame 30, not 31.
    EXPECT_EQ(frames, (std::vector<int>{1, 30, 60, 90}));
    EXPECT_TRUE(c->IsInvoking("Check"));
    c->CancelInvoke("Check");
    EXPECT_FALSE(c->IsInvoking("Check"));
    EXPECT_TRUE(c->IsInvoking("Other"));
    // Another second would bring two more calls if the cancel had not held.
    for (int i = 0; i < 60; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(frames.size(), 4u);
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking("Other"));
}

TEST(InvokeTest, TimeScaleZeroFreezesInvocationsAndTheyEndWithTheirObject) {
    Scene scene;
    GameObject* o = scene.CreateGameObject("I");
    auto* c = o->AddComponent<Invoker>();
    int fired = 0;
    c->Invoke("Later", 0.5f, [&] { ++fired; });
    Time::timeScale = 0.0f;
    for (int i = 0; i < 120; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(fired, 0);
    Time::timeScale = 1.0f;
    // 31 frames give about 0.517 s of scaled time, just past the 0.5 s delay, so none of the
    // frozen 120 frames may have counted.
    for (int i = 0; i < 31; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(fired, 1);

    c->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++fired; });
    scene.Destroy(o);
    // One second would hold about ten ticks had the object lived.
    for (int i = 0; i < 60; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(fired, 1);
}

TEST(InvokeTest, AtLowTimeScaleARepeatingCheckRecursInRealTimeOverPeriodOverScale) {
    Scene scene;
    auto* c = scene.CreateGameObject("I")->AddComponent<Invoker>();
    int fired = 0;
    Time::timeScale = 0.05f;
    c->InvokeRepeating("CheckConnection", 0.0f, 0.5f, [&] { ++fired; });
    // 21 s at scale 0.05 is 1.05 s of scaled time, which holds the calls due at 0, 0.5 and 1.0 s.
    for (int i = 0; i < 60 * 21; ++i) scene.Frame(1 / 60.f);  // 21 s of real time
    EXPECT_EQ(fired, 3);                                      // at 0, 10 and 20 s
}

}  // namespace
