// The race start, the road, the hit particle pool and the finish line.
#include "tests/game/streetrace/StreetWorld.h"

#include <map>
#include <set>

#include "engine/physics/BoxCollider.h"
#include "engine/render/VirtualCamera.h"
#include "engine/spline/SplinePath.h"
#include "game/streetrace/AIRacerFrontDetector.h"
#include "game/streetrace/FinishManager.h"

namespace street_testing {
namespace {

using game::RaceManager;

// The race start gives the road new heights after the opening view was placed over it: the
// camera and the point it looks at move with the road, so the opening never looks from below.
TEST(RaceManagerTest, TheOpeningViewStaysAboveTheRoadItsNewShapeMoved) {
    // The road is drawn at random, so several fixed seeds give several shapes, and a failure can
    // be repeated from the seed in its trace.
    for (uint32_t seed : {1u, 7u, 11u, 23u}) {
        SCOPED_TRACE(seed);
        StreetWorld world(Fixture(), seed);
        world.Frames(30);
        const engine::SplinePath& road = *world.race->splineComputer;
        for (const engine::Transform* t :
             {&world.race->virtualCamera->transform(), &world.race->CameraStartPivot->transform()}) {
            const engine::Vector3 at = t->position();
            // Looks for the road sample closest in the ground plane and keeps its height. Height
            // is left out of the distance because it is what is being tested; a negative nearest
            // means no sample has been taken yet.
            float nearest = -1.0f, roadY = 0.0f;
            for (int i = 0; i <= 1000; ++i) {
                const engine::Vector3 p = road.EvaluatePosition(i / 1000.0);
                const float d = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
                if (nearest < 0.0f || d < nearest) nearest = d, roadY = p.y;
            }
            EXPECT_GT(at.y, roadY + 0.5f) << t->gameObject().name;
        }
    }
}

// Notes when each label text first appears and when the player's car is released, then compares
// those times with the schedule.
TEST(RaceManagerTest, CountdownShowsEachNumberOnTimeAndReleasesBothCarsAt7_2Seconds) {
    StreetWorld world;
    std::map<std::string, double> shown;  // text -> first second it showed
    double released = -1;
    const engine::Text& label = *world.race->CountDownText;
    // Ends at the release, or after nine seconds if it never comes; released then stays at -1 and
    // the check of 7.2 fails.
    for (int i = 0; i < 9 * 60 && released < 0; ++i) {
        world.Frame();
        if (!shown.count(label.text)) shown[label.text] = engine::Time::time;
        if (world.car().IsStarted) released = engine::Time::time;
        // The frame of the release is left out, since both cars may start in it; the racer is
        // checked again after the loop.
        if (released < 0) {
            EXPECT_FALSE(world.racer().IsStarted) << "the racer waits for the same moment";
        }
    }
    const double frame = 1.0 / 60.0;
    for (auto [text, at] : {std::pair{"3", 4.0}, {"2", 5.0}, {"1", 6.0}, {"GO!", 7.0}}) {
        SCOPED_TRACE(text);
        // Must stop the test here, because reading a missing key from the map would insert it with
        // time 0.
        ASSERT_TRUE(shown.count(text));
        EXPECT_NEAR(shown[text], at, 2.5 * frame);
    }
    EXPECT_NEAR(released, 7.2, 2.5 * frame);
    EXPECT_TRUE(world.racer().IsStarted);
    EXPECT_EQ(label.text, "");
    EXPECT_TRUE(world.race->RaceCanvas->activeSelf());
    EXPECT_TRUE(world.race->SplineRoad->activeSelf());
    EXPECT_EQ(world.race->virtualCamera->lookAt.Get(), &world.car().CarBody->transform());
}

TEST(RaceManagerTest, LabelScalesInHoldsAndScalesOutForEachNumber) {
    StreetWorld world;
    const engine::Transform& label = world.race->CountDownText->transform();
    // The number 3 appears at 4.0 s and is looked at 0.45 s later, inside its hold.
    world.Seconds(4.0 + 0.45);  // "3" fully in
    EXPECT_NEAR(label.localScale.x, 1.0f, 1e-4);
    world.Seconds(0.4);  // 0.85 s: scaled out after 0.7 s + 0.1 s
    EXPECT_NEAR(label.localScale.x, 0.0f, 1e-4);
    // At 4.85 s the label has shrunk to nothing but keeps its text, because the 2 is not due until
    // 5.0 s.
    EXPECT_EQ(world.race->CountDownText->text, "3");
}

// Draws the road a second time and compares it with the first. Sideways and height values may
// change within their bounds, while point i stays at z = 40 * i, so point 3 is at 120 both times.
TEST(RaceManagerTest, EachStartRedrawsTheRoadWithinItsBoundsAndKeepsEveryZ) {
    StreetWorld world;
    engine::SplinePath& road = *world.race->splineComputer;
    std::vector<engine::Vector3> first;
    for (int i = 0; i < road.pointCount(); ++i) first.push_back(road.GetPointPosition(i));
    world.race->SetRandomRoad();
    bool moved = false;
    for (int i = 0; i < road.pointCount(); ++i) {
        const engine::Vector3 p = road.GetPointPosition(i);
        SCOPED_TRACE(i);
        EXPECT_LE(std::abs(p.x), 13.0f);
        EXPECT_LE(std::abs(p.y), 7.0f);
        EXPECT_FLOAT_EQ(p.z, 40.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(first[static_cast<size_t>(i)].z, p.z);
        // One differing x is enough, as a single point could land on the same value by chance.
        moved |= p.x != first[static_cast<size_t>(i)].x;
    }
    EXPECT_TRUE(moved) << "a second start gives another road";
}

// The index moves on before an entry is picked, so three entries give 1, 2, 0, 1, and a pool of
// one gives entry 0 each time.
TEST(RaceManagerTest, HitParticlesAreHandedOutFromIndexOneAndWrap) {
    struct Case {
        int pool;
        std::vector<int> want;
    };
    for (const Case& c : {Case{3, {1, 2, 0, 1}}, Case{1, {0, 0}}}) {
        SCOPED_TRACE(c.pool);
        StreetWorld world;
        std::vector<engine::Ref<engine::ParticleSystem>>& pool = world.race->HitParticles;
        pool.resize(static_cast<size_t>(c.pool));
        for (int want : c.want)
            EXPECT_EQ(world.race->GetHitParticle(), pool[static_cast<size_t>(want)].Get());
    }
}

// A race manager with nothing to race: the empty lists are skipped with one line each.
TEST(RaceManagerTest, EmptyListsAreSkippedWithOneLine) {
    testing_support::LogCapture log;
    engine::Scene scene;
    auto* race = scene.CreateGameObject("RaceManager")->AddComponent<RaceManager>();
    race->SetVehicleVisualsAndStartRace(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(race->GetHitParticle(), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"NO OPPONENT CARS", "NO HIT PARTICLES"}));
    // Eight seconds carry the scene past the release at 7.2 s, so the whole countdown has to get
    // by without a racer.
    for (int i = 0; i < 8 * 60; ++i) scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(race->splineVehicleAI.Get(), nullptr);
}

TEST(RaceManagerTest, TheRacerIsDrawnFromTheCandidatesAndGetsTheLookAheadTrigger) {
    // The same car is listed three times, so candidates differ only by their place in the list.
    // That is why the drawn one is found by address and noted by index.
    game::StreetContent content = Fixture();
    content.OpponentCars.push_back(content.OpponentCars[0]);
    content.OpponentCars.push_back(content.OpponentCars[0]);
    std::set<size_t> drawn;  // candidate indices
    // Each seed builds a new world and so makes one draw; twelve draws are enough here for every
    // index to turn up.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        StreetWorld world(content, seed);
        game::SplineVehicleAI& racer = world.racer();
        int active = 0;
        for (size_t k = 0; k < world.race->OpponentCars.size(); ++k) {
            const game::SplineVehicleAI& candidate = *world.race->OpponentCars[k];
            active += candidate.gameObject().activeSelf();
            if (&candidate == &racer) drawn.insert(k);
        }
        EXPECT_EQ(active, 1) << "only the drawn candidate is switched on";
        // The trigger must know the racer it warns, and the racer must know the follower that
        // carries the trigger, so both directions of the link are checked.
        EXPECT_EQ(world.race->frontDetector->vehicleAI.Get(), &racer);
        EXPECT_EQ(racer.frontDetectorFollower.Get(), world.race->frontDetector->splineFollower.Get());
    }
    EXPECT_EQ(drawn, (std::set<size_t>{0, 1, 2})) << "every candidate can be drawn";
}

// The handler is called directly, first with a stray obstacle and then with the player. The winner
// is settled by the first contact, yet the player's later arrival still has to bring the camera to
// the finish.
TEST(RaceManagerTest, AnyFirstContactSetsTheWinnerAndOnlyThePlayerMovesTheCamera) {
    StreetWorld world;
    world.ToRelease();
    auto* finish = world.scene.Find("FinishLine")->GetComponent<game::FinishManager>();
    engine::VirtualCamera& camera = *world.race->virtualCamera;
    auto* obstacle = world.scene.CreateGameObject("stray");
    obstacle->tag = "Obstacle";
    auto* box = obstacle->AddComponent<engine::BoxCollider>();
    finish->OnTriggerEnter(*box);
    EXPECT_TRUE(finish->winnerSet());
    EXPECT_NE(camera.follow.Get(), &finish->transform());
    auto* playerTrigger = world.car().CollidersObj->GetComponent<engine::BoxCollider>();
    finish->OnTriggerEnter(*playerTrigger);
    EXPECT_EQ(camera.follow.Get(), &finish->transform());
    EXPECT_EQ(camera.followOffset, (engine::Vector3{0, 3.5f, 0}));
    EXPECT_EQ(camera.followDamping, (engine::Vector3{4, 3, 6}));
}

}  // namespace
}  // namespace street_testing
