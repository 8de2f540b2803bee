// The computer racer: wandering, drifting wanders, dodges, holding its line, nitro decisions,
// crashes; and its three triggers.
#include "tests/game/streetrace/StreetWorld.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/streetrace/AICarCollider.h"
#include "game/streetrace/AIRacerDetector.h"
#include "game/streetrace/AIRacerFrontDetector.h"
#include "game/streetrace/StreetTags.h"

namespace street_testing {
namespace {

using game::SplineVehicleAI;

// The racer released, the player's car sent far ahead so that it stays out of the racer's way.
struct RacerWorld : StreetWorld {
    RacerWorld() {
        ToRelease();
        car().splineFollower->SetPercent(0.6);
    }
    SplineVehicleAI& ai() { return racer(); }
    float offset() { return ai().splineFollower->motionOffset.x; }
};

// Drawing a target and starting the move towards it are two separate frames, so there is one frame
// in which a target is set but the racer is not yet roaming.
TEST(SplineVehicleAITest, TheFirstWanderTargetIsDrawnAfterRoamFrequenceAndTheTweenStartsNextFrame) {
    RacerWorld world;
    const double released = engine::Time::time;
    while (!world.ai().isRoamPosSet && engine::Time::time < released + 10) world.Frame();
    // The loop above also gives up after 10 s, so a racer that never draws a target fails here
    // instead of hanging the test.
    EXPECT_NEAR(engine::Time::time - released, 4.0, 2.5 / 60.0);
    EXPECT_LE(std::abs(world.ai().roamPos), 2.7f);
    EXPECT_FALSE(world.ai().isRoaming);
    world.Frame();
    EXPECT_TRUE(world.ai().isRoaming);
    EXPECT_FALSE(world.ai().CanUseNos) << "no nitro decisions while wandering";
}

// A drift needs both a long move and a high speed, where speed is followSpeed times ten. Moving 4
// m at 90 drifts, 3.4 m at 90 is too short, and 4 m at 70 is too slow.
TEST(SplineVehicleAITest, AWanderAcrossMoreThan3_5MetresAt80OrMoreIsADrift) {
    struct Case {
        float followSpeed, from, to;
        bool drift, right;
    };
    const Case cases[] = {{9, -2.0f, 2.0f, true, true},
                          {9, 2.0f, -2.0f, true, false},
                          {9, -1.0f, 2.4f, false, false},
                          {7, -2.0f, 2.0f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " at " << c.followSpeed * 10);
        RacerWorld world;
        SplineVehicleAI& ai = world.ai();
        ai.splineFollower->followSpeed = c.followSpeed;
        // Start, target and flag are set by hand, which puts the racer in the state a random draw
        // would have left, so the next frame begins the move.
        ai.splineFollower->motionOffset.x = c.from;
        ai.roamPos = c.to;
        ai.isRoamPosSet = true;
        world.Frame();
        EXPECT_TRUE(ai.isRoaming);
        EXPECT_EQ(ai.isDrifting, c.drift);
        if (c.drift) {
            EXPECT_EQ(ai.driftRight, c.right);
        }
        // Halfway through the move: smoke must be on for a drift and off for a plain wander.
        world.Seconds(1);
        EXPECT_EQ(ai.driftSmokeHandler->IsSmokeActivated, c.drift);
        // Now 2.1 s after the start the move is over. Its flags are cleared together, and nitro
        // decisions are allowed again.
        world.Seconds(1.1);
        EXPECT_NEAR(world.offset(), c.to, 1e-4);
        EXPECT_FALSE(ai.isRoaming || ai.isDrifting || ai.isRoamPosSet);
        EXPECT_TRUE(ai.CanUseNos);
        EXPECT_TRUE(ai.myTween.IsActive()) << "the wander is kept after it completes";
    }
}

// The racer goes to the side it already has to the other: -1 against 0.5 goes left, 1 against -1
// goes right, and equal lanes go right.
TEST(SplineVehicleAITest, ADodgeRunsAwayFromTheOtherLaneAtOnePointSevenUpToThree) {
    struct Case {
        float mine, other;
        bool right;
    };
    for (const Case& c : {Case{0, 0, true}, Case{-1, 0.5f, false}, Case{1, -1, true}}) {
        SCOPED_TRACE(testing::Message() << c.mine << " against " << c.other);
        RacerWorld world;
        SplineVehicleAI& ai = world.ai();
        // A bare follower is enough as the other party, since its lane offset decides the side.
        auto* other = world.scene.CreateGameObject("other")->AddComponent<engine::SplineFollower>();
        other->motionOffset.x = c.other;
        ai.splineFollower->motionOffset.x = c.mine;
        ai.SetRunSide(other);
        EXPECT_TRUE(ai.tryToRun);
        EXPECT_EQ(ai.isTryingRight, c.right);
        EXPECT_FALSE(ai.CanRoam);
        world.Seconds(0.5);
        // Half a second at 1.7 per second is 0.85. The tolerance is about one frame of that
        // movement, 1.7 / 60 = 0.028.
        EXPECT_NEAR(world.offset(), c.mine + (c.right ? 0.85f : -0.85f), 0.03f);
        // After 4.5 s an unlimited run would have covered 7.65, so an offset of 3 shows that the
        // limit holds.
        world.Seconds(4);
        EXPECT_NEAR(std::abs(world.offset()), 3.0f, 0.03f);
    }
}

// A crash takes over from a dodge: it ends the dodge, throws the racer backwards and switches its
// colliders off until it has recovered.
TEST(SplineVehicleAITest, ACrashEndsADodgeAndAQuarterSecondLaterTheRacerMayWanderAgain) {
    RacerWorld world;
    // The racer is moving by now but has not reached its first wander, which comes at 4 s and
    // would set flags of its own.
    world.Seconds(3);
    SplineVehicleAI& ai = world.ai();
    ai.SetRunSide(world.car().splineFollower.Get());
    ai.AccidentFunc({});
    EXPECT_FALSE(ai.tryToRun);
    EXPECT_TRUE(ai.IsCarCrashed);
    EXPECT_FLOAT_EQ(ai.splineFollower->followSpeed, -2.0f);
    EXPECT_FALSE(ai.CollidersObj->activeSelf());
    // The dodge had already stopped the wandering. Ending the dodge must not give it back while
    // the crash still lasts.
    EXPECT_FALSE(ai.CanRoam);
    world.Seconds(0.3);
    EXPECT_FALSE(ai.IsCarCrashed);
    EXPECT_TRUE(ai.CanRoam);
    EXPECT_TRUE(ai.CollidersObj->activeSelf());
}

TEST(SplineVehicleAITest, AnObstacleHitKnocksItAwayAndTheFinishStopsTheRacer) {
    RacerWorld world;
    SplineVehicleAI& ai = world.ai();
    auto* obstacle = world.scene.CreateGameObject("obstacle");
    obstacle->tag = std::string(game::StreetTags::Obstacle);
    auto* box = obstacle->AddComponent<engine::BoxCollider>();
    // Starts out kinematic so that the hit has something to change: the racer must free the body
    // for it to be knocked away.
    obstacle->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* collider = ai.CollidersObj->GetComponent<game::AICarCollider>();
    collider->OnTriggerEnter(*box);
    EXPECT_TRUE(ai.IsCarCrashed);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(obstacle->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(world.race->hitParticlesCount, 0) << "the racer's hits make no particle";
    auto* finish = world.scene.Find("FinishLine")->GetComponent<engine::BoxCollider>();
    // Lets the racer recover from the crash, which takes a quarter of a second, so the finish is
    // met in normal driving.
    world.Seconds(1);
    collider->OnTriggerEnter(*finish);
    EXPECT_TRUE(ai.isStopping);
    EXPECT_FALSE(ai.IsStarted);
    // Stopping is gradual: the racer is marked as stopping at once, but its follower is switched
    // off only at the end, about two seconds later.
    world.Seconds(2.1);
    EXPECT_FALSE(ai.splineFollower->enabled());
    EXPECT_FLOAT_EQ(ai.splineFollower->followSpeed, 0.0f);
}

// Whether a decision fires is left to chance, so the test lets decisions come until one does and
// checks each on the way.
TEST(SplineVehicleAITest, APendingNitroDecisionFiresOrIsDroppedAndTheBurnClearsIt) {
    RacerWorld world;
    SplineVehicleAI& ai = world.ai();
    world.Seconds(3);  // up to speed, before the first wander
    // A short interval brings many decisions within the 600 frames the loop allows.
    ai.NosDecisionFrequence = 0.2f;
    int decisions = 0;
    for (int i = 0; i < 600 && !ai.isNosActivated; ++i) {
        // Read before the frame, because the same frame settles it: the nitro either burns or the
        // decision is gone.
        const bool pending = ai.IsNosDecided;
        world.Frame();
        if (pending) {
            ++decisions;
            EXPECT_TRUE(ai.isNosActivated || !ai.IsNosDecided) << "settled in one frame";
        }
    }
    ASSERT_TRUE(ai.isNosActivated);
    EXPECT_GE(decisions, 1);
    ai.NosDecisionFrequence = 100.0f;  // no second charge in this test
    EXPECT_EQ(ai.NosCount, 1);
    EXPECT_FLOAT_EQ(ai.TopSpeed, 19.5f + 5.0f);
    // The burn ends after about 3 s, but the extra 5 of top speed goes later; by 4.15 s it is back
    // at 19.5.
    world.Seconds(3.05);
    EXPECT_FALSE(ai.isNosActivated);
    EXPECT_FALSE(ai.IsNosDecided);
    world.Seconds(1.1);
    EXPECT_FLOAT_EQ(ai.TopSpeed, 19.5f);
}

// Five seconds in, the racer has drawn its first wander target, and a dodge is set by hand, so the
// reset has real state to clear. It also takes back the start, so the racer has to be released
// again.
TEST(SplineVehicleAITest, AResetPlacesTheRacerLeftOfTheCentreReadyToWander) {
    RacerWorld world;
    world.Seconds(5);
    SplineVehicleAI& ai = world.ai();
    ai.tryToRun = true;
    ai.ResetVehicle();
    EXPECT_EQ(ai.splineFollower->motionOffset, (engine::Vector2{-1.5f, 0.0f}));
    EXPECT_TRUE(ai.CanRoam && ai.CanUseNos);
    EXPECT_FALSE(ai.tryToRun || ai.IsStarted || ai.isRoamPosSet);
}

// The triggers alone, on a racer without a road.
class RacerTriggersTest : public testing::Test {
protected:
    engine::Scene scene;
    SplineVehicleAI* ai = scene.CreateGameObject("racer")->AddComponent<SplineVehicleAI>();
    game::AIRacerFrontDetector* front =
        scene.CreateGameObject("front")->AddComponent<game::AIRacerFrontDetector>();
    game::AIRacerDetector* zone = scene.CreateGameObject("zone")->AddComponent<game::AIRacerDetector>();

    void SetUp() override {
        // A fixed seed makes the random dodges repeat exactly from run to run.
        engine::Random::InitState(3);
        front->vehicleAI = ai;
        zone->vehicleAI = ai;
        ai->CanRoam = true;
    }
    // Creates an object a trigger can meet. It carries a follower because a dodge reads the other
    // party's lane from one.
    engine::Collider& Tagged(std::string_view tag) {
        auto* o = scene.CreateGameObject(std::string(tag));
        o->tag = std::string(tag);
        o->AddComponent<engine::SplineFollower>();
        return *o->AddComponent<engine::BoxCollider>();
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) scene.Frame(1.0f / 60.0f);
    }
};

// Four fifths of 200 is 160. The bounds leave 20 on either side, about three and a half standard
// deviations, so they allow for chance but not for a clearly different share.
TEST_F(RacerTriggersTest, AnObstacleAheadStartsADodgeInAboutFourCasesOutOfFive) {
    engine::Collider& obstacle = Tagged(game::StreetTags::Obstacle);
    int dodges = 0;
    for (int trial = 0; trial < 200; ++trial) {
        front->OnTriggerEnter(obstacle);
        dodges += ai->tryToRun;
        front->OnTriggerExit(obstacle);
        EXPECT_FALSE(ai->tryToRun) << "the dodge ends as the obstacle leaves";
        // Entering again sooner would be ignored, as the trigger re-arms two seconds after the
        // obstacle has left; each trial needs a fresh start.
        Seconds(2.05);
    }
    EXPECT_GT(dodges, 140);
    EXPECT_LT(dodges, 180);
}

TEST_F(RacerTriggersTest, ASecondObstacleDodgesOnlyOnceTheFirstHasBeenGoneTwoSeconds) {
    engine::Collider& first = Tagged(game::StreetTags::Obstacle);
    engine::Collider& second = Tagged(game::StreetTags::Obstacle);
    while (!ai->tryToRun) front->OnTriggerEnter(first);
    // The first obstacle had to be offered until a dodge began, since about one entry in five is
    // let pass.
    front->OnTriggerExit(first);
    Seconds(1.0);
    // Ten offers, because a single one might be passed over by chance. If the trigger were armed,
    // all ten failing would have odds of about one in ten million.
    for (int i = 0; i < 10; ++i) front->OnTriggerEnter(second);
    EXPECT_FALSE(ai->tryToRun);
    // Brings the time since the first obstacle left to 2.05 s, just beyond the wait.
    Seconds(1.05);
    EXPECT_TRUE(ai->CanRoam);
    for (int i = 0; i < 10 && !ai->tryToRun; ++i) front->OnTriggerEnter(second);
    EXPECT_TRUE(ai->tryToRun);
}

// Unlike an obstacle, the player is never passed over by chance, so one entry is enough for each
// check.
TEST_F(RacerTriggersTest, ThePlayerAheadAlwaysStartsADodgeAndReArmsTwoSecondsAfterLeaving) {
    engine::Collider& player = Tagged(game::StreetTags::Player);
    front->OnTriggerEnter(player);
    EXPECT_TRUE(ai->tryToRun);
    front->OnTriggerExit(player);
    EXPECT_FALSE(ai->tryToRun);
    front->OnTriggerEnter(player);
    EXPECT_FALSE(ai->tryToRun) << "not re-armed yet";
    Seconds(2.05);
    EXPECT_TRUE(ai->CanRoam);
    front->OnTriggerEnter(player);
    EXPECT_TRUE(ai->tryToRun);
}

// Entering the zone stops the wandering and leaving it allows it again, but during a dodge both
// are ignored, because the dodge itself then governs whether the racer may wander.
TEST_F(RacerTriggersTest, ThePlayerCloseBesideHoldsTheRacersLineUnlessItIsDodging) {
    engine::Collider& player = Tagged(game::StreetTags::Player);
    zone->OnTriggerEnter(player);
    EXPECT_FALSE(ai->CanRoam);
    zone->OnTriggerExit(player);
    EXPECT_TRUE(ai->CanRoam);
    ai->tryToRun = true;
    zone->OnTriggerEnter(player);
    EXPECT_TRUE(ai->CanRoam) << "ignored while dodging";
    // Cleared by hand to show the other half of the rule: leaving the zone during a dodge must not
    // hand the wandering back.
    ai->CanRoam = false;
    zone->OnTriggerExit(player);
    EXPECT_FALSE(ai->CanRoam);
}

}  // namespace
}  // namespace street_testing
