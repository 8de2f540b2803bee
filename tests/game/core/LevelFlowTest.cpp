// Level building, the day count, cities, the no-connection panel and the coin pool.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {
namespace {

using engine::Preferences;

// The tests drive level loading directly: StartGame builds the first level and each LoadNextLevel
// builds the next, with no runner phase or race in between. Two stored numbers steer this, one
// choosing the level template and wrapping round, the other counting loads without wrapping and
// giving the day shown. Tests that begin in the middle of a game store these numbers, or the boss
// counter, before they start the game. Frames are run only where something needs time to pass,
// such as the destruction of an old level or the repeating connection check.
class LevelFlowTest : public testing::Test {
protected:
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;

    // Keeps only the progression events and turns each into "status name", in logged order. A
    // field that is absent reads as an empty string.
    std::vector<std::string> ProgressionEvents(GameWorld& world) {
        std::vector<std::string> names;
        for (const auto& event : world.scene.System<engine::Services>().analytics.log.Take())
            if (event.value("type", "") == "progression")
                names.push_back(event.value("status", "") + " " + event.value("name", ""));
        return names;
    }
};

TEST_F(LevelFlowTest, TemplatesCycleWhileTheDaysKeepCounting) {
    GameWorld world;
    world.StartGame();
    // A Ref turns false once its object is destroyed, so the old level can still be asked about
    // after it is gone.
    Ref<Level> first(world.levels->currentLevel.Get());
    // With five templates the day after template 4 returns to template 0: day 6 stores
    // LoopingLevelIndex 5 but CurrentLevelIndex 0.
    const int wantTemplates[] = {1, 2, 3, 4, 0};
    for (int day = 2; day <= 6; ++day) {
        SCOPED_TRACE(day);
        world.levels->LoadNextLevel();
        EXPECT_EQ(world.BuiltTemplate(), wantTemplates[day - 2]);
        EXPECT_EQ(world.levelText->text, "DAY " + std::to_string(day));
        EXPECT_EQ(Preferences::GetInt("LoopingLevelIndex"), day - 1);
        EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), wantTemplates[day - 2]);
    }
    world.Frames(1);
    EXPECT_FALSE(first) << "each new level destroys the previous one";
    // Six days were built but five starts are expected. The number in the name is the looping
    // index, one less than the day, so day 2 sends "Start Level_1".
    EXPECT_EQ(ProgressionEvents(world),
              (std::vector<std::string>{"Start Level_1", "Start Level_2", "Start Level_3", "Start Level_4",
                                        "Start Level_5"}))
        << "the first level after installation sends no start event";
}

// The two stored numbers are read independently: 7 wraps over five templates to 2, while the day
// is 11 + 1 = 12.
TEST_F(LevelFlowTest, StoredIndexBeyondTheTemplatesWraps) {
    Preferences::SetInt("CurrentLevelIndex", 7);
    Preferences::SetInt("LoopingLevelIndex", 11);
    GameWorld world;
    world.StartGame();
    EXPECT_EQ(world.BuiltTemplate(), 2);
    EXPECT_EQ(world.levelText->text, "DAY 12");
}

TEST_F(LevelFlowTest, CarOfferComesEveryThirdDayWhileACarIsLeftToOffer) {
    GameWorld world;
    world.offers->availableCarOfferingIndexes = {0, 1, 2};
    world.StartGame();
    for (int looping = 1; looping <= 6; ++looping) {
        SCOPED_TRACE(looping);
        // Closed by hand before each load, so that an open panel can only come from the load that
        // follows.
        world.carOfferPanel->SetActive(false);
        world.levels->LoadNextLevel();
        EXPECT_EQ(world.carOfferPanel->activeSelf(), looping % 3 == 0);
    }
    // The offer indexes 0, 1 and 2 set above stand for podiums 1, 2 and 3, one higher, so this
    // leaves nothing to offer.
    for (int podium = 1; podium <= 3; ++podium) world.garage->ownedCars[static_cast<size_t>(podium)] = 1;
    for (int looping = 7; looping <= 9; ++looping) {
        world.carOfferPanel->SetActive(false);
        world.levels->LoadNextLevel();
    }
    // Of loads 7 to 9 only the ninth is a multiple of three, so checking after the last one is
    // enough.
    EXPECT_FALSE(world.carOfferPanel->activeSelf()) << "every offerable car is owned";
}

// The expected cities fit the counter, plus one for a boss race, modulo three: 4 gives city 1, 4
// in a boss race gives 5 and so city 2, and 2 in a boss race gives 3 and so city 0.
TEST_F(LevelFlowTest, CityFollowsTheBossCounterAndTheSkyTakesItsColour) {
    struct Case {
        int bossCounter;
        bool bossRace;
        int wantCity;
    };
    // A negative stored counter breaks its rule and reads as 0.
    const Case cases[] = {{0, false, 0}, {4, false, 1}, {4, true, 2}, {2, true, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bossCounter << (c.bossRace ? " boss" : ""));
        Preferences::DeleteAll();
        Preferences::SetInt("BossCounter", c.bossCounter);
        GameWorld world;
        // Set before StartGame, because the first build already chooses the city.
        world.levels->IsBossRace = c.bossRace;
        world.StartGame();
        for (int city = 0; city < 3; ++city)
            EXPECT_EQ(world.cities[static_cast<size_t>(city)]->activeSelf(), city == c.wantCity) << city;
        EXPECT_EQ(world.levels->skyMaterial->GetColor(LevelManager::kMiddleColor),
                  world.levels->colorList[static_cast<size_t>(c.wantCity)]);
    }
}

TEST_F(LevelFlowTest, LevelLoadedIsRaisedAfterEveryBuild) {
    GameWorld world;
    int loads = 0;
    std::string dayWhenLoaded;
    // The signal is static and outlives this test, while the callback captures locals by
    // reference. The connection is declared after them and so is destroyed first, which ends the
    // callback before they go.
    engine::ScopedConnection connection = LevelManager::OnLevelLoaded.Connect([&] {
        ++loads;
        // Reading the label inside the callback shows that the day text is already updated when
        // the signal is raised.
        dayWhenLoaded = world.levelText->text;
    });
    world.StartGame();
    world.levels->LoadNextLevel();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(dayWhenLoaded, "DAY 2");
}

TEST_F(LevelFlowTest, OfflineAtALevelLoadBlocksPlayUntilACheckFindsTheDeviceOnline) {
    GameWorld world;
    engine::Reachability& reachability = world.scene.System<engine::Services>().reachability;
    world.StartGame();
    EXPECT_FALSE(world.networkPanel->activeSelf());

    reachability.SetOverride(false);
    world.Frames(60);
    EXPECT_FALSE(world.networkPanel->activeSelf()) << "going offline mid-level changes nothing";
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    // Loading a level is what makes the game look at the connection; the second spent offline
    // before it changed nothing.
    world.levels->LoadNextLevel();
    EXPECT_TRUE(world.networkPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, NetworkConnectionController::kOfflineTimeScale);
    world.Frames(60 * 12);
    EXPECT_TRUE(world.networkPanel->activeSelf()) << "still offline: the repeating check keeps the panel";

    reachability.SetOverride(true);
    // Checks recur every 0.5 s of game time: 10 s of real time at the panel's time scale.
    world.Frames(60 * 10 + 30);
    // The 630 frames are 10.5 s, a little over one full interval, so a check falls within them
    // wherever the cycle stood when the device came back online.
    EXPECT_FALSE(world.networkPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(world.connection->IsInvoking("CheckConnection"));
}

TEST_F(LevelFlowTest, CoinPoolLendsInactiveCoinsAndTakesThemAllBack) {
    GameWorld world;
    world.StartGame();
    std::vector<Ref<MoneyCollectible>>& coins = world.pool->moneyPool;
    ASSERT_EQ(coins.size(), 8u);
    for (const auto& coin : coins) {
        EXPECT_FALSE(coin->gameObject().activeSelf());
        EXPECT_EQ(coin->transform().parent(), world.pool->poolParent.Get());
    }

    std::vector<MoneyCollectible*> lent;
    // Switching a coin on is what marks it as lent: left inactive, it would be handed out again
    // and the loop would not end. A null return means that no inactive coin is left.
    while (MoneyCollectible* coin = world.pool->GetMoneyFromPool()) {
        coin->gameObject().SetActive(true);
        lent.push_back(coin);
    }
    ASSERT_EQ(lent.size(), 8u);
    EXPECT_EQ(lent.front(), coins.front().Get()) << "pool order";

    GameObject* car = world.scene.CreateGameObject("car");
    car->tag = "Player";
    auto* carCollider = car->AddComponent<engine::SphereCollider>();
    GameObject* wall = world.scene.CreateGameObject("wall");
    auto* wallCollider = wall->AddComponent<engine::SphereCollider>();
    // The trigger is called directly, so no physics step is needed. The wall differs from the car
    // in lacking the "Player" tag.
    lent[0]->OnTriggerEnter(*wallCollider);
    EXPECT_TRUE(lent[0]->moneyObject->activeSelf()) << "only the player collects";
    lent[0]->OnTriggerEnter(*carCollider);
    EXPECT_FALSE(lent[0]->moneyObject->activeSelf());
    EXPECT_FALSE(lent[0]->moneyCollider->enabled());

    // Lent and collected coins both come back: the coin itself is switched off, but its visible
    // part and collider are on again, so the next loan starts with a complete coin.
    world.game->OnRunnerPhaseEnded();
    for (const auto& coin : coins) {
        EXPECT_FALSE(coin->gameObject().activeSelf());
        EXPECT_TRUE(coin->moneyObject->activeSelf());
        EXPECT_TRUE(coin->moneyCollider->enabled());
    }
    EXPECT_EQ(world.pool->GetMoneyFromPool(), coins.front().Get());
}

}  // namespace
}  // namespace game_testing
