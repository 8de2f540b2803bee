/*
 * Checks single tweens: how they take their start value, advance once per frame and end, and how
 * handles, ids and targets control them. Values are written through setter functions or directly
 * into a transform, and OnUpdate records what each frame left behind. Each test steps its scene by
 * whole frames, so expected values follow from frame number, duration and curve. Much of the
 * attention goes to lifetime: a finished or killed tween must stay silent, and a tween bound to a
 * scene object must end with that object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

void Step(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
}

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A value on a scene object, for tweens bound to a component.
struct Gauge : Component {
    float value = 0.0f;
    int writes = 0;
};

TEST(TweenTest, ValueRunsItsCurveFromTheValueAtStartAndEndsOnTheFrameItsTimeIsUp) {
    Scene scene;
    float x = 2.0f;
    int completedAt = -1;
    Tween::To([&] { return x; }, [&](float v) { x = v; }, 12.0f, 1.0f).OnComplete([&] {
        completedAt = Time::frameCount;
    });
    x = 4.0f;  // the start is read when the tween starts, not when it is made
    Step(scene, 15);
    // No ease was set, so the default OutQuad applies: at 0.25 it gives 1 - 0.75 * 0.75 = 0.4375,
    // and x is 4 + 8 * 0.4375 = 7.5.
    EXPECT_NEAR(x, 4.0f + 8.0f * Easing::Evaluate(Ease::OutQuad, 0.25f), 1e-4f);
    Step(scene, 44);
    // 59 frames are just short of the 1 s duration.
    EXPECT_EQ(completedAt, -1);
    Step(scene, 1);
    EXPECT_EQ(completedAt, 60);
    EXPECT_FLOAT_EQ(x, 12.0f);
}

TEST(TweenTest, ColoursAndDoublesTweenComponentWiseAndFollowAnOvershoot) {
    Scene scene;
    Color c{0, 0, 0, 1};
    double percent = 0.25;
    Tween::To([&] { return c; }, [&](const Color& v) { c = v; }, Color{1, 0.5f, 0, 0}, 1.0f)
        .SetEase(Ease::Linear);
    double highest = 0.0;
    Tween::To([&] { return percent; }, [&](double v) { percent = v; }, 1.0, 1.0f)
        .SetEase(Ease::OutBack)
        .OnUpdate([&] { highest = std::max(highest, percent); });
    Step(scene, 30);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    // Each channel runs on its own: green goes half way to 0.5, while alpha falls from 1 to 0.5.
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    Step(scene, 30);
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
    EXPECT_GT(highest, 1.05);  // OutBack carries the value past its end on the way
    // However far the curve overshoots, the last write is the exact end value.
    EXPECT_EQ(percent, 1.0);
}

TEST(TweenTest, TweensRunAfterUpdateAndBeforeRoutinesAndLateUpdate) {
    // Update puts -1 into x each frame and the tween writes values between 5 and 6, so the sign of
    // x tells which of them wrote last.
    struct Writer : Component {
        float x = 0.0f;
        std::vector<std::string> seen;
        void Start() override {
            // 10 s is far longer than the three frames stepped, so the tween cannot end during the
            // test.
            Tween::Float(5.0f, 6.0f, 10.0f, [this](float v) { x = v; });
            StartCoroutine(Watch());
        }
        void Update() override { x = -1.0f; }
        void LateUpdate() override { seen.push_back(x < 0 ? "late:update" : "late:tween"); }
        Routine Watch() {
            for (;;) {
                // The routine waits before it records anything, which is why frame 1 has no
                // routine entry.
                co_await WaitForNextFrame{};
                seen.push_back(x < 0 ? "routine:update" : "routine:tween");
            }
        }
    };
    Scene scene;
    auto* w = scene.CreateGameObject("W")->AddComponent<Writer>();
    Step(scene, 3);
    // Frame 1 made the tween, so Update's value stood; from frame 2 the tween writes over it.
    EXPECT_EQ(w->seen, (std::vector<std::string>{"late:update", "routine:tween", "late:tween",
                                                 "routine:tween", "late:tween"}));
}

TEST(TweenTest, YoyoLoopsComeBackAlongTheSameCurve) {
    Scene scene;
    float x = 0.0f;
    std::vector<float> values;
    TweenHandle h = Tween::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f)
                        .SetEase(Ease::InCubic)
                        .SetLoops(2, LoopType::Yoyo)
                        .OnUpdate([&] { values.push_back(x); });
    Step(scene, 121);
    // OnUpdate runs once per frame while the tween is alive, after the value has been written;
    // frame 121 adds nothing.
    ASSERT_EQ(values.size(), 120u);
    EXPECT_NEAR(values[59], 10.0f, 1e-4f);
    for (size_t k = 1; k < 60; ++k) {
        SCOPED_TRACE(k);
        // values[k - 1] belongs to frame k and values[119 - k] to frame 120 - k, equally far from
        // the turn at frame 60. For k = 30 these are frames 30 and 90, both at 1.25. A curve eased
        // anew on the way back would not match.
        EXPECT_NEAR(values[k - 1], values[119 - k], 1e-3f);
    }
    EXPECT_NEAR(values[29], 10.0f * 0.125f, 1e-3f);  // InCubic at half way
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FALSE(h.IsActive());

    // Restart loops begin at the start value again.
    std::vector<float> restarts;
    // x is exactly 0 after the yoyo above, so that is the start value of this tween.
    Tween::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnUpdate([&] { restarts.push_back(x); });
    Step(scene, 91);
    ASSERT_EQ(restarts.size(), 90u);
    EXPECT_NEAR(restarts[14], 5.0f, 1e-3f);
    EXPECT_NEAR(restarts[28], 29.0f / 3.0f, 1e-3f);
    // Frame 32 is the second frame of the second loop: 10 * 2 / 30. Frame 29 before it was at 10 *
    // 29 / 30.
    EXPECT_NEAR(restarts[31], 2.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(restarts[44], 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST(TweenTest, UnscaledTweensRunWhileTimeScaleIsZeroAndScaledOnesStandStill) {
    Scene scene;
    float scaled = 0.0f, unscaled = 0.0f;
    bool called = false, calledUnscaled = false;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetUpdate(true);
    Tween::DelayedCall(0.5f, [&] { called = true; });
    Tween::DelayedCall(
        0.5f, [&] { calledUnscaled = true; }, true);
    // Both clocks run for 0.1 s before the freeze.
    Step(scene, 6);
    const float scaledBefore = scaled;
    Time::timeScale = 0.0f;
    Step(scene, 60);
    EXPECT_FLOAT_EQ(scaled, scaledBefore);
    EXPECT_FALSE(called);
    // 66 unscaled frames exceed the 1 s duration, whatever the time scale was.
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(calledUnscaled);
    Time::timeScale = 0.5f;
    // At half speed 48 frames count as 0.4 s.
    Step(scene, 48);
    EXPECT_TRUE(called);  // 0.1 s before the freeze and 0.4 s at half speed
    // This tween has had only 0.5 s of its 1 s.
    EXPECT_LT(scaled, 1.0f);
}

TEST(TweenTest, DelayWaitsBeforeTakingTheStartValueAndStarting) {
    Scene scene;
    Transform& t = scene.CreateGameObject("T")->transform();
    int startedAt = -1;
    Tween::LocalMoveX(t, 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
        startedAt = Time::frameCount;
    });
    Step(scene, 15);
    // Moved in the middle of the delay: a start value taken at creation would be 0 and give 5
    // instead of 7.5 below.
    t.localPosition.x = 5.0f;
    Step(scene, 15);
    EXPECT_EQ(startedAt, 30);
    // The frame that ends the delay starts the tween with no time elapsed, so x has not moved yet.
    EXPECT_FLOAT_EQ(t.localPosition.x, 5.0f);
    Step(scene, 15);
    // 0.25 s after the start, half way from 5 to 10.
    EXPECT_NEAR(t.localPosition.x, 7.5f, 1e-3f);
    Step(scene, 15);
    EXPECT_FLOAT_EQ(t.localPosition.x, 10.0f);
    // OnStart ran once only; a second call would have stored a later frame.
    EXPECT_EQ(startedAt, 30);
}

TEST(TweenTest, IdsPausePlayRestartAndKillEveryTweenTaggedWithThem) {
    Scene scene;
    Transform& hand = scene.CreateGameObject("Hand")->transform();
    Transform& other = scene.CreateGameObject("Other")->transform();
    // Two tweens on different axes share the id and the third has none, so an id call has to act
    // on both and leave c running.
    TweenHandle a =
        Tween::LocalMoveX(hand, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetId(999);
    TweenHandle b = Tween::LocalMoveY(hand, 10.0f, 1.0f).SetEase(Ease::Linear).SetId(999);
    TweenHandle c = Tween::LocalMoveX(other, 10.0f, 1.0f).SetEase(Ease::Linear);
    Step(scene, 30);
    // The calls by id return how many tweens they acted on.
    EXPECT_EQ(Tween::Pause(999), 2);
    EXPECT_FALSE(a.IsPlaying());
    Step(scene, 30);
    // Still at the value of frame 30, while the untagged tween has run on to its end.
    EXPECT_NEAR(hand.localPosition.x, 5.0f, 1e-3f);
    EXPECT_NEAR(other.localPosition.x, 10.0f, 1e-3f);

    // The tweens are paused at this point, so Restart also sets them running again.
    EXPECT_EQ(Tween::Restart(999), 2);
    EXPECT_FLOAT_EQ(hand.localPosition.x, 0.0f);  // back at the start at once
    EXPECT_FLOAT_EQ(hand.localPosition.y, 0.0f);
    Step(scene, 6);
    EXPECT_NEAR(hand.localPosition.x, 1.0f, 1e-3f);  // counted from the frame after the restart
    Tween::Pause(999);
    EXPECT_EQ(Tween::Play(999), 2);
    EXPECT_TRUE(a.IsPlaying());

    EXPECT_EQ(Tween::Kill(999), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // Taken as a copy, since localPosition itself is what must not change from here on.
    const Vector3 stopped = hand.localPosition;
    Step(scene, 10);
    EXPECT_EQ(hand.localPosition, stopped);
    // Killed tweens no longer count under their id.
    EXPECT_EQ(Tween::Kill(999), 0);
    a.Restart();  // a killed tween stays dead
    Step(scene, 5);
    EXPECT_EQ(hand.localPosition, stopped);
    EXPECT_FALSE(c.IsActive());  // completed on its own
}

TEST(TweenTest, KillTargetStopsOnlyThatTargetsTweensAndCanCompleteThem) {
    Scene scene;
    Transform& button = scene.CreateGameObject("Button")->transform();
    Transform& other = scene.CreateGameObject("Other")->transform();
    int completed = 0;
    Tween::Scale(button, 0.8f, 0.2f).OnComplete([&] { ++completed; });
    Tween::LocalMoveY(button, 3.0f, 1.0f);
    TweenHandle kept = Tween::Scale(other, 2.0f, 1.0f);
    Step(scene, 3);
    // Both tweens of the button are found, though they drive different properties and have no id.
    EXPECT_EQ(Tween::KillTarget(button), 2);
    const Vector3 scale = button.localScale;
    Step(scene, 30);
    EXPECT_EQ(button.localScale, scale);
    // A plain kill leaves the value where it stands and skips OnComplete.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(kept.IsActive());

    Tween::Scale(button, 0.5f, 0.2f).OnComplete([&] { ++completed; });
    Step(scene, 3);
    // With true the tween jumps to its end value and runs OnComplete inside this call, so no frame
    // is stepped before the checks.
    EXPECT_EQ(Tween::KillTarget(button, true), 1);
    EXPECT_EQ(completed, 1);
    ExpectNear(button.localScale, {0.5f, 0.5f, 0.5f});
}

TEST(TweenTest, ATweenWhoseTargetIsDestroyedDiesWithoutTouchingIt) {
    Scene scene;
    GameObject* o = scene.CreateGameObject("G");
    auto* gauge = o->AddComponent<Gauge>();
    int updates = 0, completes = 0;
    Ref<Gauge> ref(gauge);
    // The gauge is passed first to bind the tween to it. The lambdas hold a raw pointer that says
    // nothing about the object's life, so this binding is what stops the calls once the gauge is
    // gone.
    TweenHandle bound = Tween::To(
                            *gauge, [gauge] { return gauge->value; },
                            [gauge](float v) {
                                gauge->value = v;
                                ++gauge->writes;
                            },
                            1.0f, 1.0f)
                            .OnUpdate([&] { ++updates; })
                            .OnComplete([&] { ++completes; });
    TweenHandle move = Tween::LocalMove(o->transform(), {1, 2, 3}, 1.0f);
    TweenHandle paused = Tween::Scale(o->transform(), 2.0f, 1.0f);
    // A paused tween does not advance, yet it has to die with its target like the others.
    paused.Pause();
    Step(scene, 10);
    EXPECT_EQ(gauge->writes, 10);
    scene.Destroy(o);  // takes effect at the end of this frame; the tweens still run in it
    Step(scene, 1);
    // The reference turns false once the component is gone, which confirms the destruction before
    // the checks that depend on it.
    EXPECT_FALSE(ref);
    const int updatesBefore = updates;
    // Any write now would be a use after free, which the sanitizer build reports.
    Step(scene, 80);
    // 80 more frames go well past the 1 s duration, so a surviving tween would have updated and
    // completed by now.
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(paused.IsActive());
    // A handle may outlive its tween: both calls do nothing then, and even a completing kill does
    // not run OnComplete.
    bound.Restart();
    bound.Kill(true);
    Step(scene, 1);
    EXPECT_EQ(completes, 0);
}

TEST(TweenTest, AKeptTweenPausesAtItsEndAndRestartsOnRequest) {
    Scene scene;
    float x = 0.0f;
    int completes = 0;
    // SetAutoKill(false) keeps the tween after its end, so it stays active without playing.
    TweenHandle h =
        Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.25f).SetAutoKill(false).OnComplete([&] {
            ++completes;
        });
    // The tween ends on frame 15; the five frames after it must not complete it again.
    Step(scene, 20);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Play();  // a completed tween does not play again by itself
    EXPECT_FALSE(h.IsPlaying());
    h.Restart();
    // Restart writes the start value at once, and the 15 frames below are then a full run.
    EXPECT_FLOAT_EQ(x, 0.0f);
    Step(scene, 15);
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST(TweenTest, SmoothRewindRunsBackToTheStartAndStops) {
    Scene scene;
    Transform& cam = scene.CreateGameObject("Camera")->transform();
    cam.localPosition = {1, 0, 0};
    TweenHandle h = Tween::LocalMoveX(cam, 3.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Step(scene, 90);  // on the way back, at 2
    // 1.5 s into loops of 1 s, the value has come half way back from 3 to 1.
    EXPECT_NEAR(cam.localPosition.x, 2.0f, 1e-3f);
    EXPECT_EQ(Tween::SmoothRewindTarget(cam), 1);
    Step(scene, 15);
    // At 2 units per second, 0.25 s takes off 0.5. The rewind heads straight for the start;
    // unwinding all the elapsed time would first climb back to 3.
    EXPECT_NEAR(cam.localPosition.x, 1.5f, 1e-3f);
    Step(scene, 30);
    // The start is reached 15 frames into these 30, and the tween then stays there, stopped but
    // not killed.
    EXPECT_FLOAT_EQ(cam.localPosition.x, 1.0f);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
}

TEST(TweenTest, RotationsTakeTheShortWayUnlessToldToGoBeyond360) {
    Scene scene;
    Transform& fast = scene.CreateGameObject("Fast")->transform();
    Transform& spin = scene.CreateGameObject("Spin")->transform();
    Tween::LocalRotate(fast, {0, 0, 350}, 1.0f).SetEase(Ease::Linear);
    Tween::LocalRotate(spin, {0, 0, 720}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(scene, 15);
    // 350 degrees is the same pose as -10, so a quarter of the time turns only 2.5 degrees.
    EXPECT_NEAR(Quat::Angle(fast.localRotation, Quat::identity), 2.5f, 1e-2f);
    // The full 720 degrees are kept as an angle: a quarter of them is 180. Blending between the
    // two end poses would show no motion, as both are the identity.
    EXPECT_NEAR(Quat::Angle(spin.localRotation, Quat::Euler(0, 0, 180)), 0.0f, 1e-2f);
    Step(scene, 15);
    EXPECT_NEAR(Quat::Angle(spin.localRotation, Quat::identity), 0.0f, 1e-2f);  // a full turn done
    Step(scene, 30);
    EXPECT_NEAR(Quat::Angle(fast.localRotation, Quat::Euler(0, 0, -10)), 0.0f, 1e-2f);
    EXPECT_NEAR(Quat::Angle(spin.localRotation, Quat::identity), 0.0f, 1e-2f);
}

TEST(TweenTest, PunchesAndShakesEndExactlyWhereTheyStarted) {
    Scene scene;
    Transform& t = scene.CreateGameObject("Body")->transform();
    t.localScale = {1.5f, 1.5f, 1.5f};
    t.localRotation = Quat::Euler(10, 20, 30);
    t.localPosition = {0.3f, 1.7f, -2.2f};
    // Copies taken before the tweens exist, to be compared exactly at the end.
    const Vector3 scale = t.localScale, position = t.localPosition;
    const Quaternion rotation = t.localRotation;

    float biggest = 0.0f, maxAngle = 0.0f, maxOffset = 0.0f;
    // The three effects drive scale, rotation and position separately, so they can run on one
    // transform at once without overwriting each other.
    Tween::PunchScale(t, {1, 1, 1}, 0.5f, 10, 1.0f).OnUpdate([&] {
        biggest = std::max(biggest, t.localScale.x - scale.x);
    });
    Tween::PunchRotation(t, {0, 0, -6}, 0.5f, 10, 0.5f).OnUpdate([&] {
        maxAngle = std::max(maxAngle, Quat::Angle(t.localRotation, rotation));
    });
    Tween::ShakePosition(t, 0.5f, 0.5f, 10, 90, false, true).OnUpdate([&] {
        maxOffset = std::max(maxOffset, glm::length(t.localPosition - position));
    });
    Step(scene, 31);
    EXPECT_GT(biggest, 0.8f);
    // The punch vector is the greatest push along each axis, so x grows by at most 1.
    EXPECT_LE(biggest, 1.0f + 1e-4f);
    EXPECT_GT(maxAngle, 4.0f);
    EXPECT_LE(maxAngle, 6.0f + 1e-2f);
    EXPECT_GT(maxOffset, 0.1f);
    // The strength limits the length of the whole offset, not each axis by itself.
    EXPECT_LE(maxOffset, 0.5f + 1e-4f);
    // Exact comparison on purpose: effects played again and again would otherwise add up small
    // errors into a drift.
    EXPECT_EQ(t.localScale, scale);
    EXPECT_EQ(t.localRotation, rotation);
    EXPECT_EQ(t.localPosition, position);
}

TEST(TweenTest, AShakeAlongOneAxisStaysOnItAndRepeatsForTheSameSeed) {
    auto run = [](uint32_t seed) {
        // Seeding comes before the shake is made, and each run has its own scene, so the seed is
        // the one thing that differs between runs.
        Random::InitState(seed);
        Scene scene;
        Transform& dial = scene.CreateGameObject("Dial")->transform();
        std::vector<Vector3> eulers;
        Tween::ShakeRotation(dial, 0.5f, Vector3{0, 0, 3}, 10, 90, true).OnUpdate([&] {
            eulers.push_back(Quat::EulerAngles(dial.localRotation));
        });
        Step(scene, 31);
        EXPECT_EQ(dial.localRotation, Quat::identity);
        return eulers;
    };
    const auto a = run(7), b = run(7), c = run(8);
    // Compared without tolerance: the same seed has to give the same angles in each frame.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float reach = 0.0f;
    for (const Vector3& e : a) {
        EXPECT_NEAR(e.x, 0.0f, 1e-3f);
        EXPECT_NEAR(e.y, 0.0f, 1e-3f);
        // DeltaAngle measures the short way round, so a z of 357 degrees counts as 3 rather than
        // 357.
        reach = std::max(reach, std::abs(Mathf::DeltaAngle(0.0f, e.z)));
    }
    // Rules out a shake that hardly moves and would pass the upper limit trivially.
    EXPECT_GT(reach, 1.0f);
    EXPECT_LE(reach, 3.0f + 1e-3f);
}

}  // namespace
