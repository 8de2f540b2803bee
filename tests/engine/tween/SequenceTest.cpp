/*
 * Builds tween sequences in a bare scene, steps them a fixed number of frames and compares the
 * animated values and the frames in which callbacks ran. Step drives the scene at a constant frame
 * time, and the marks made by Timeline stamp an event with Time::frameCount, so one log comparison
 * checks both order and time. Expected frames are durations in seconds times 60. The stamps run on
 * across a restart, so adding or removing a Step call shifts the ones that follow it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

void Step(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
}

// Records what happened in which frame.
struct Timeline {
    std::vector<std::string> events;
    // The frame number is read when the callback runs, not when the mark is made. The callback
    // keeps a pointer to this Timeline, so the log has to stay in place for as long as a sequence
    // may still call it.
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(Time::frameCount)); };
    }
};

TEST(SequenceTest, AppendsJoinsIntervalsAndCallbacksHappenAtTheirTimes) {
    Scene scene;
    Transform& t = scene.CreateGameObject("Label")->transform();
    Timeline log;
    // Laid out in seconds: the x move fills 0 to 0.5 with the y move joined at its start, the
    // interval lasts to 1.0 and the second x move to 1.5. That gives the marks at frames 15, 30,
    // 60 and 90. Auto-kill is off so that the finished sequence is still there for the Restart
    // below.
    TweenSequence s =
        Tween::Sequence()
            .AppendCallback(log.Mark("begin"))
            .Append(Tween::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(log.Mark("x")))
            .Join(Tween::LocalMoveY(t, 2.0f, 0.25f).SetEase(Ease::Linear).OnComplete(log.Mark("y")))
            .AppendInterval(0.5f)
            .AppendCallback(log.Mark("mid"))
            .Append(Tween::LocalMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear))
            .OnComplete(log.Mark("end"))
            .SetAutoKill(false);
    Step(scene, 15);
    EXPECT_NEAR(t.localPosition.x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(t.localPosition.y, 2.0f);
    Step(scene, 30);  // inside the interval
    EXPECT_FLOAT_EQ(t.localPosition.x, 1.0f);
    Step(scene, 30);  // the last move starts from where the first one ended
    // Frame 75 is 15 frames into the last 30-frame move: halfway from 1 to 3 is 2. A start value
    // taken when the sequence was built would be 0 and give 1.5.
    EXPECT_NEAR(t.localPosition.x, 2.0f, 1e-4f);
    Step(scene, 20);
    EXPECT_FLOAT_EQ(t.localPosition.x, 3.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin@1", "y@15", "x@30", "mid@60", "end@90"}));
    EXPECT_FALSE(s.IsPlaying());

    // A replay puts every piece back to its start values and plays the callbacks again.
    log.events.clear();
    s.Restart();
    EXPECT_FLOAT_EQ(t.localPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(t.localPosition.y, 0.0f);
    Step(scene, 90);
    // 95 frames had run before the restart, so each stamp is its first-run frame plus 95: 1
    // becomes 96 and 90 becomes 185.
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin@96", "y@110", "x@125", "mid@155", "end@185"}));
}

TEST(SequenceTest, TheSequenceEaseShapesItsWholeTimeline) {
    Scene scene;
    float a = 0.0f, b = 0.0f;
    Tween::Sequence()
        .Append(Tween::Float(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .Append(Tween::Float(0.0f, 1.0f, 0.5f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    Step(scene, 30);  // half the time, a quarter of the timeline
    // InQuad maps 0.5 to 0.25. A quarter of the one-second timeline is 0.25 s, which is half of
    // the first piece, and the second piece has not begun.
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Step(scene, 30);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST(SequenceTest, RestartLoopsRewindAndYoyoLoopsPlayBack) {
    Scene scene;
    Transform& tap = scene.CreateGameObject("Tap")->transform();
    tap.localScale = Vector3{0.5f};
    Timeline log;
    TweenSequence pulse = Tween::Sequence()
                              .Append(Tween::Scale(tap, 1.0f, 0.5f).SetEase(Ease::Linear))
                              .Append(Tween::Scale(tap, 0.8f, 0.5f).SetEase(Ease::Linear))
                              .AppendCallback(log.Mark("loop"))
                              .SetLoops(-1);
    Step(scene, 30);
    EXPECT_NEAR(tap.localScale.x, 1.0f, 1e-4f);
    Step(scene, 15);
    EXPECT_NEAR(tap.localScale.x, 0.9f, 1e-4f);
    Step(scene, 30);  // the second loop starts again from the first start value
    // Frame 75 is 15 frames into the second loop: halfway from 0.5 to 1.0 is 0.75. Carrying on
    // from the 0.8 that ended the first loop would give 0.9.
    EXPECT_NEAR(tap.localScale.x, 0.75f, 1e-3f);
    Step(scene, 45);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loop@60", "loop@120"}));
    EXPECT_TRUE(pulse.IsPlaying());

    Transform& hand = scene.CreateGameObject("Hand")->transform();
    std::vector<float> xs;
    Tween::Sequence()
        .Append(Tween::LocalMoveX(hand, 1.0f, 0.25f).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveX(hand, 3.0f, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo)
        .OnUpdate([&] { xs.push_back(hand.localPosition.x); });
    // Two loops of 0.5 s take 60 frames. The extra frame shows that OnUpdate stops with the
    // sequence, as the size check still wants 60 samples.
    Step(scene, 61);
    ASSERT_EQ(xs.size(), 60u);
    EXPECT_NEAR(xs[14], 1.0f, 1e-3f);
    EXPECT_NEAR(xs[29], 3.0f, 1e-3f);
    // Index 44 is frame 45, 15 frames into the way back, so the value at the join of the two moves
    // shows up again before x returns to 0.
    EXPECT_NEAR(xs[44], 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(xs[59], 0.0f);
}

TEST(SequenceTest, UnscaledPausedSequenceRunsOnlyOnceRestartedAndWhileTimeStandsStill) {
    Scene scene;
    Transform& t = scene.CreateGameObject("Hint")->transform();
    TweenSequence wiggle = Tween::Sequence()
                               .Append(Tween::LocalRotate(t, {0, 0, 90}, 0.3f))
                               .Append(Tween::LocalRotate(t, {0, 0, 0}, 0.3f))
                               .SetLoops(-1)
                               .SetUpdate(true);
    wiggle.Pause();
    Step(scene, 30);
    EXPECT_FALSE(wiggle.IsPlaying());
    EXPECT_EQ(t.localRotation, Quat::identity);
    // With the time scale at zero, scaled time stands still, so the rotations below can come only
    // from the unscaled clock chosen by SetUpdate(true). 18 frames are the 0.3 s of one piece.
    Time::timeScale = 0.0f;
    wiggle.Restart();
    Step(scene, 18);
    EXPECT_NEAR(Quat::Angle(t.localRotation, Quat::Euler(0, 0, 90)), 0.0f, 1e-2f);
    Step(scene, 18);
    EXPECT_NEAR(Quat::Angle(t.localRotation, Quat::identity), 0.0f, 1e-2f);
}

TEST(SequenceTest, APieceWhoseTargetIsDestroyedIsSkippedAndABoundSequenceDies) {
    Scene scene;
    GameObject* doomed = scene.CreateGameObject("Doomed");
    Transform& kept = scene.CreateGameObject("Kept")->transform();
    Timeline log;
    Tween::Sequence()
        .Append(Tween::LocalMoveX(doomed->transform(), 5.0f, 0.5f).OnComplete(log.Mark("doomed")))
        .Join(Tween::LocalMoveX(kept, 5.0f, 0.5f))
        .AppendCallback(log.Mark("after"));
    GameObject* owner = scene.CreateGameObject("Owner");
    TweenSequence bound = Tween::Sequence()
                              .AppendInterval(0.5f)
                              .AppendCallback(log.Mark("bound"))
                              .SetTarget(owner->transform());
    Step(scene, 5);
    scene.DestroyImmediate(doomed);
    scene.DestroyImmediate(owner);
    Step(scene, 40);
    EXPECT_FLOAT_EQ(kept.localPosition.x, 5.0f);
    // Both missing marks matter: the skipped piece does not report completion, and the bound
    // sequence, whose own callback was due at frame 30 too, ended with its owner.
    EXPECT_EQ(log.events, (std::vector<std::string>{"after@30"}));
    EXPECT_FALSE(bound.IsActive());
}

TEST(SequenceTest, KillingWithCompletionRunsTheRestAtOnce) {
    Scene scene;
    Transform& t = scene.CreateGameObject("T")->transform();
    Timeline log;
    TweenSequence s = Tween::Sequence()
                          .Append(Tween::LocalMoveY(t, -80.0f, 1.0f))
                          .AppendCallback(log.Mark("mid"))
                          .Append(Tween::LocalMoveX(t, 4.0f, 1.0f))
                          .OnComplete(log.Mark("end"));
    Step(scene, 10);
    s.Kill(true);
    EXPECT_EQ(t.localPosition, (Vector3{4.0f, -80.0f, 0.0f}));
    // Only 10 of 120 frames had run. The remaining callbacks still come in timeline order, both
    // stamped with the frame of the Kill call.
    EXPECT_EQ(log.events, (std::vector<std::string>{"mid@10", "end@10"}));
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
