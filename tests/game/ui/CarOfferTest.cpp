// The car offer of every third day on the real scene: declined, or taken through a rewarded
// advert for that day only.
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {
namespace {

using engine::Preferences;

class CarOfferTest : public testing::Test {
protected:
    // Store and log belong to the fixture, so they outlive every GameWorld that a test body
    // creates.
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;

    // Day 4 built from day 3, with unlockable index 3 (podium 4) the only car on offer.
    void OfferOnDayFour(GameWorld& world) {
        // The index counts from 0, so 2 is day 3 and the load below brings day 4. It has to be
        // stored before StartGame for the run to begin there.
        Preferences::SetInt("LoopingLevelIndex", 2);
        world.StartGame();
        // Set before the load so that the new level has a single candidate, which makes the
        // expected car ID 4 certain.
        world.offers->availableCarOfferingIndexes = {3};
        world.levels->LoadNextLevel();
        world.Frames(1);  // the new level's race set-up starts
        ASSERT_TRUE(world.carOfferPanel->activeSelf());
    }
    static engine::AdNetwork& Ads(GameWorld& world) { return world.scene.System<engine::Services>().ads; }
    static void UntilAdvertLoaded(GameWorld& world) {
        // Waits at most 480 frames, 8 simulated seconds, and stops as soon as a rewarded advert is
        // ready.
        for (int i = 0; i < 60 * 8 && !world.game->zephlinSDKManager->HasRewarded(); ++i) world.Frames(1);
        ASSERT_TRUE(world.game->zephlinSDKManager->HasRewarded());
    }
    static const CarProperties& DragCar(GameWorld& world) {
        return world.RaceManager()->dragVehicle->carProperties;
    }
    static const CarProperties& Podium(GameWorld& world, int id) {
        return world.garage->CarPodiumsList[static_cast<size_t>(id)]->carProperties;
    }
};

TEST_F(CarOfferTest, TheAcceptedCarDrivesOnlyWhenTheAdvertIsWatchedAndOnlyForThatDay) {
    struct Case {
        const char* name;
        bool loaded;
        engine::AdViewer viewer;
        bool taken;
    };
    // The "not ready" row has a viewer who would watch to the end, so only the missing advert can
    // explain its refusal.
    const Case cases[] = {{"not ready", false, engine::AdViewer::Watch, false},
                          {"closed early", true, engine::AdViewer::CloseEarly, false},
                          {"watched", true, engine::AdViewer::Watch, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the fixture's store, so it is emptied before each world is built.
        Preferences::DeleteAll();
        GameWorld world;
        OfferOnDayFour(world);
        Ads(world).SetViewer(c.viewer);
        if (c.loaded) UntilAdvertLoaded(world);
        PlayerController* before = world.Car();
        world.ui->CarOfferAcceptButton->Press();
        // Seven simulated seconds, so that the advert's outcome is in before anything is checked.
        world.Frames(60 * 7);
        EXPECT_EQ(world.carOfferPanel->activeSelf(), !c.taken)
            << "an advert without reward keeps the offer up";
        EXPECT_EQ(world.game->CurrentCarID(), c.taken ? 4 : 0);
        EXPECT_EQ(world.CarTemplate(), c.taken ? 4 : 0);
        // Taking the offer replaces the car object. The old pointer is only compared, never
        // followed, since its object may be gone by now.
        EXPECT_EQ(world.Car() == before, !c.taken);
        const CarProperties& drag = DragCar(world);
        const CarProperties& want = Podium(world, c.taken ? 4 : 0);
        // The drag vehicle holds its own properties, so they are compared with the podium car's to
        // show that the race uses the right car, not just the right ID.
        EXPECT_EQ(drag.TopSpeed, want.TopSpeed);
        EXPECT_EQ(drag.Acceleration, want.Acceleration);
        EXPECT_EQ(world.RaceManager()->dragVehicle->carTier,
                  world.garage->CarPodiumsList[c.taken ? 4 : 0]->tierLetter);
        EXPECT_EQ(world.Car()->splineFollower->spline.Get(), world.CurrentLevel()->levelSplineComputer.Get())
            << "the car is on the level's track";
        if (!c.taken) continue;
        // The borrowed car must leave no trace in the selection, the store or the owned list, or
        // it would outlast its day.
        EXPECT_EQ(world.garage->SelectedCarID, 0);
        EXPECT_EQ(Preferences::GetInt("selectedCarID", 0), 0) << "nothing stored: the car is not owned";
        EXPECT_EQ(world.garage->ownedCars[4], 0);

        // This load follows a lost race, and the borrowed car goes back all the same.
        world.levels->lastRaceWon = false;
        world.levels->LoadNextLevel();
        world.Frames(1);
        EXPECT_EQ(world.game->CurrentCarID(), 0) << "the next day is the selected car's again";
        EXPECT_EQ(DragCar(world).TopSpeed, Podium(world, 0).TopSpeed);
    }
}

TEST_F(CarOfferTest, DecliningKeepsTheCurrentCar) {
    GameWorld world;
    OfferOnDayFour(world);
    // The advert is made ready first, so that none showing later is due to the refusal and not to
    // an empty slot.
    UntilAdvertLoaded(world);
    PlayerController* before = world.Car();
    world.ui->CarOfferDeclineButton->Press();
    // The same wait as after accepting, so a late advert or car change would be caught.
    world.Frames(60 * 7);
    EXPECT_FALSE(world.carOfferPanel->activeSelf());
    EXPECT_EQ(world.Car(), before);
    EXPECT_EQ(Ads(world).showing(), nullptr) << "no advert for a refusal";
    EXPECT_EQ(DragCar(world).TopSpeed, Podium(world, 0).TopSpeed);
}

}  // namespace
}  // namespace game_testing
