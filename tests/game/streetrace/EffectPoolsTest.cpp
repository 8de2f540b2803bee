// The skid-mark and drift-smoke pools, and the simple camera follower.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/streetrace/DriftSmokeHandler.h"
#include "game/streetrace/RacingCameraFollower.h"
#include "game/streetrace/WheelTrailHandler.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vector3;

// A pool of three trails and three smoke emitters around one wheel. The scene is declared first
// because the initialisers of the other members create their objects in it.
class EffectPoolsTest : public testing::Test {
protected:
    engine::Scene scene;
    engine::GameObject* wheel = scene.CreateGameObject("wheel");
    game::WheelTrailHandler* trails =
        scene.CreateGameObject("trails")->AddComponent<game::WheelTrailHandler>();
    game::DriftSmokeHandler* smoke = scene.CreateGameObject("smoke")->AddComponent<game::DriftSmokeHandler>();

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* o = scene.CreateGameObject("trail" + std::to_string(i));
            o->AddComponent<engine::TrailRenderer>();
            auto* trail = o->AddComponent<game::WheelTrail>();
            trail->TrailPosition = wheel;
            // Trails rest switched off in the pool; taking one switches it on.
            o->SetActive(false);
            trails->TrailPool.emplace_back(trail);
            auto* puff =
                scene.CreateGameObject("smoke" + std::to_string(i))->AddComponent<engine::ParticleSystem>();
            // Otherwise a puff could be playing before it is ever taken, and the isPlaying check
            // would prove nothing.
            puff->playOnAwake = false;
            smoke->SmokePool.emplace_back(puff);
        }
    }
    void Seconds(double s) {
        // Rounded and not cut off: a product such as 1.9 * 60 can come out just under 114, and a
        // frame would be lost.
        for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) scene.Frame(1.0f / 60.0f);
    }
    // Finds the active trail's place in the pool, or -1 when it is not one of the entries.
    int TrailIndex() const {
        for (size_t i = 0; i < trails->TrailPool.size(); ++i)
            if (trails->TrailPool[i] == trails->activeTrail) return static_cast<int>(i);
        return -1;
    }
    int SmokeIndex() const {
        for (size_t i = 0; i < smoke->SmokePool.size(); ++i)
            if (smoke->SmokePool[i] == smoke->activeSmoke) return static_cast<int>(i);
        return -1;
    }
};

// Each round activates twice but may move on by only one entry. If every call advanced, the four
// rounds would end on 1, 0, 2, 1 instead of 0, 1, 2, 0.
TEST_F(EffectPoolsTest, SuccessiveActivationsCycleThroughThePoolAndRepeatsReuseOneEntry) {
    std::vector<int> trailOrder, smokeOrder;
    for (int n = 0; n < 4; ++n) {
        trails->ActivateTrail();
        trails->ActivateTrail();
        smoke->ActivateDriftSmoke();
        smoke->ActivateDriftSmoke();
        trailOrder.push_back(TrailIndex());
        smokeOrder.push_back(SmokeIndex());
        EXPECT_TRUE(smoke->activeSmoke->isPlaying());
        trails->DeactivateTrail();
        smoke->DeactivateDriftSmoke();
        // The handler still points at the emitter after letting it go, so its stop can be read
        // here.
        EXPECT_TRUE(smoke->activeSmoke->isStopped());
    }
    EXPECT_EQ(trailOrder, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(smokeOrder, (std::vector<int>{0, 1, 2, 0}));
}

// The trail follows the wheel to z = 5 and is let go there. The wheel then drives on to z = 9,
// which a trail still following would show at once.
TEST_F(EffectPoolsTest, ALetGoTrailStaysTwoSecondsWhereItIsThenReturnsToThePool) {
    trails->ActivateTrail();
    game::WheelTrail& trail = *trails->activeTrail;
    wheel->transform().localPosition = {1, 0, 5};
    Seconds(0.1);
    EXPECT_EQ(trail.transform().position(), (Vector3{1, 0, 5}));
    trails->DeactivateTrail();
    wheel->transform().localPosition = {1, 0, 9};
    Seconds(1.9);
    EXPECT_EQ(trail.transform().position(), (Vector3{1, 0, 5}));
    EXPECT_TRUE(trail.gameObject().activeSelf());
    // Now 2.1 s after the release, just past the two seconds; the check above was at 1.9 s.
    Seconds(0.2);
    EXPECT_FALSE(trail.gameObject().activeSelf());
}

// With a pool of one the same trail is taken again while its switch-off is pending.
TEST_F(EffectPoolsTest, ATrailTakenAgainWithinItsTwoSecondsStaysOnAndFollows) {
    trails->TrailPool.resize(1);
    game::WheelTrail& trail = *trails->TrailPool[0];
    trails->ActivateTrail();
    Seconds(0.1);
    trails->DeactivateTrail();
    Seconds(1.0);
    // Let go at 0.1 s, the trail is due to switch off at 2.1 s. It is taken again at 1.1 s, and
    // the checks below run at 2.6 s, when an uncancelled switch-off would already have hidden it.
    trails->ActivateTrail();
    EXPECT_TRUE(trail.following());
    wheel->transform().localPosition = {0, 0, 20};
    Seconds(1.5);
    EXPECT_TRUE(trail.gameObject().activeSelf()) << "the old switch-off was cancelled";
    EXPECT_EQ(trail.transform().position(), (Vector3{0, 0, 20}));
}

TEST_F(EffectPoolsTest, EmptyPoolsAreSkippedWithOneLineEach) {
    testing_support::LogCapture log;
    trails->TrailPool.clear();
    smoke->SmokePool.clear();
    // Three rounds over empty pools must still give one line per handler, so the message is not
    // repeated with each call.
    for (int i = 0; i < 3; ++i) {
        trails->ActivateTrail();
        smoke->ActivateDriftSmoke();
        trails->DeactivateTrail();
        smoke->DeactivateDriftSmoke();
    }
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"NO TRAIL IN POOL", "NO SMOKE IN POOL"}));
    // Without an entry to show, neither handler may count itself as active.
    EXPECT_FALSE(trails->IsTrailActivated || smoke->IsSmokeActivated);
}

// The goal is the target plus the offset, (10, 2, -5). Without lerp the camera lands on it; with
// lerp it covers 5 * 0.02 = 0.1 of the way from the origin, giving (1, 0.2, -0.5).
TEST(RacingCameraFollowerTest, SitsOnTheGoalOrClosesAShareOfTheGapEachPhysicsStep) {
    for (bool lerp : {false, true}) {
        SCOPED_TRACE(lerp);
        engine::Scene scene;
        engine::GameObject* target = scene.CreateGameObject("target");
        auto* follower = scene.CreateGameObject("camera")->AddComponent<game::RacingCameraFollower>();
        follower->TargetObj = target;
        follower->Offset = {0, 2, -5};
        follower->LerpFollow = lerp;
        follower->LerpSpeed = 5.0f;  // a tenth of the gap per 0.02 s step
        scene.Frame(0.02f);          // started
        // The first frame may already have moved the camera, so it goes back to the origin to make
        // the gap a known one.
        follower->transform().localPosition = engine::Vec3::zero;
        target->transform().localPosition = {10, 0, 0};
        scene.Frame(0.02f);
        // The expected share holds for exactly one physics step; two would close 0.19 of the gap
        // and put x at 1.9.
        ASSERT_EQ(scene.fixedStepsLastFrame(), 1);
        const Vector3 got = follower->transform().position();
        const Vector3 want = lerp ? Vector3{1.0f, 0.2f, -0.5f} : Vector3{10, 2, -5};
        EXPECT_NEAR(got.x, want.x, 1e-4);
        EXPECT_NEAR(got.y, want.y, 1e-4);
        EXPECT_NEAR(got.z, want.z, 1e-4);
    }
}

}  // namespace
