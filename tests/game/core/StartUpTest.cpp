// First start, restart, loading timing and the game manager's car creation.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PrefEncoding.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {
namespace {

using engine::Preferences;
using engine::PrefValue;

// The ownedCars list for a garage whose first podiums have the given flags: Owned({1, 1}) is two
// ones, then zeros up to kPodiums entries. The copy does not check bounds, so head must not be
// longer than kPodiums.
std::vector<int> Owned(std::initializer_list<int> head) {
    std::vector<int> owned(GameWorld::kPodiums, 0);
    std::copy(head.begin(), head.end(), owned.begin());
    return owned;
}

// The store and the log are members while a test's GameWorld is a local, so both outlive the world
// and still take what it writes or logs as it is torn down.
class StartUpTest : public testing::Test {
protected:
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;
};

TEST_F(StartUpTest, FirstStartWritesExactlyTheDefaultsItOwns) {
    GameWorld world;
    world.StartGame();

    EXPECT_EQ(world.BuiltTemplate(), 0);
    EXPECT_EQ(world.levelText->text, "DAY 1");
    EXPECT_EQ(world.moneyText->text, "$100");
    EXPECT_EQ(world.unlockPercentageText->text, "%0");
    EXPECT_EQ(world.garage->SelectedCarID, 0);
    EXPECT_EQ(world.CarTemplate(), 0);
    EXPECT_EQ(world.Car()->splineFollower->spline.Get(),
              world.levels->currentLevel->levelSplineComputer.Get());
    EXPECT_EQ(world.game->currentTuningManager->powerText->text, "0 <sprite index=0>");
    EXPECT_EQ(world.game->currentCar->carName, "05_DACIA");

    // Every key the start-up writes, and nothing else: the counters are only read.
    const std::vector<engine::PrefEntry> want = {
        {"05_DACIA_upgrades",
         PrefValue{std::string(R"({"SpeedLevel":0,"HandlingLevel":0,"AccelerationLevel":0})")}},
        {"ACCELERATION", PrefValue{0}},
        {"App_Open_SessionCount", PrefValue{1}},
        {"HANDLING", PrefValue{0}},
        {"IsAudioEnabled", PrefValue{1}},
        {"IsVibrationEnabled", PrefValue{1}},
        {"TOP SPEED", PrefValue{0}},
        {"TotalWinCount", PrefValue{0}},
        {"money", PrefValue{100.0f}},
        {"ownedCars", PrefValue{engine::PrefEncoding::EncodeIntList(Owned({1}))}},
        {"selectedCarID", PrefValue{0}},
    };
    // Entries are matched by position, so the expected list has to follow the store's order, here
    // byte order of the keys: capitals before small letters, which puts "TOP SPEED" ahead of
    // "TotalWinCount". The size is asserted first because the loop indexes both lists.
    const std::vector<engine::PrefEntry> got = Preferences::Store().Entries();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].key);
        EXPECT_EQ(got[i].key, want[i].key);
        EXPECT_EQ(got[i].value, want[i].value);
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

TEST_F(StartUpTest, RestartReadsBackWhatTheFirstRunSaved) {
    WorldOptions options;
    options.startingMoney = 1000.0f;
    auto first = std::make_unique<GameWorld>(options);
    first->StartGame();
    // Two steps from level index 0 lead to template 2, shown as "DAY 3" because the label counts
    // from 1.
    first->levels->LoadNextLevel();
    first->levels->LoadNextLevel();
    first->upgrades->topSpeedUpgrade.OnUpgrade();  // car 0, costs 100
    first->garage->SetCarAvailable();              // car 1 owned and selected
    first->Frames(2);
    first.reset();

    GameWorld second(options);
    second.StartGame();
    // Both worlds are given 1000 as starting money, so 900 shows that the saved balance wins over
    // the option: 1000 less the 100 for the upgrade.
    EXPECT_EQ(second.moneyText->text, "$900");
    EXPECT_EQ(second.BuiltTemplate(), 2);
    EXPECT_EQ(second.levelText->text, "DAY 3");
    EXPECT_EQ(second.CarTemplate(), 1);
    EXPECT_EQ(second.garage->ownedCars, Owned({1, 1}));
    EXPECT_TRUE(second.garage->UnlockedSign->activeSelf());
    EXPECT_EQ(Preferences::GetString("05_DACIA_upgrades"),
              R"({"SpeedLevel":1,"HandlingLevel":0,"AccelerationLevel":0})");
    EXPECT_EQ(Preferences::GetString("10_FIAT_upgrades"),
              R"({"SpeedLevel":0,"HandlingLevel":0,"AccelerationLevel":0})");
    // The first car's top-speed level is not the second car's.
    EXPECT_EQ(second.upgrades->topSpeedUpgrade.UpgradeLevel(), 0);
    EXPECT_EQ(Preferences::GetFloat("money"), 900.0f);
}

enum class Remote { Ready, Never, Unavailable };

struct LoadingCase {
    const char* name;
    // Never: nothing announces it, so the loading screen times it out. Unavailable: the real
    // remote configuration without a source, which announces failure at once.
    Remote remote;
    int appOpenMinSessions;  // 1: this first start waits for an app-open advert that never fills
    // Game time until the panel hides: 2.5 s at the least, 3 s more when the remote configuration
    // is not ready, and 2 s more when a due app-open advert does not fill. With neither, 2.5 + 3 +
    // 2 = 7.5.
    float wantSeconds;       // plus two frames
};

TEST_F(StartUpTest, LoadingScreenWaitsForRemoteAndAppOpenWithinItsTimeOuts) {
    const LoadingCase cases[] = {
        {"remote ready", Remote::Ready, 0, 2.5f},
        {"remote never ready", Remote::Never, 0, 5.5f},
        {"remote services unavailable", Remote::Unavailable, 0, 5.5f},
        {"remote ready, app-open never", Remote::Ready, 1, 4.5f},
        {"neither ever", Remote::Never, 1, 7.5f},
        {"app-open not yet due", Remote::Never, 2, 5.5f},
    };
    for (const LoadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to be a first start. The session count is then 1, so a minimum of 1 makes
        // the advert due and a minimum of 2 does not.
        Preferences::DeleteAll();
        WorldOptions options;
        options.loadingScreen = true;
        options.remoteConfig = c.remote == Remote::Unavailable;
        options.appOpenMinSessions = c.appOpenMinSessions;
        GameWorld world(options);
        if (c.remote == Remote::Ready) ZephlinSDK::RemoteConfig::isRemoteReady = true;

        world.Frames(1);
        ASSERT_TRUE(world.loadingPanel->activeSelf());
        ASSERT_TRUE(world.loadingBG->activeSelf());
        ASSERT_FALSE(world.levels->currentLevel);
        std::optional<double> hiddenAt;
        // Gives up after about 10 s, past the longest wait of 7.5 s, so a panel that stays up
        // fails the assertion below instead of looping without end.
        for (int frame = 1; frame < 60 * 10 && !hiddenAt; ++frame) {
            world.Frames(1);
            if (!world.loadingPanel->activeSelf()) hiddenAt = engine::Time::time;
        }
        ASSERT_TRUE(hiddenAt);
        // Two frames pass on top of the waits and up to three more are allowed: for 2.5 s at 60
        // frames a second the range is about 2.533 to 2.583. The time is absolute, so the clock
        // must start from zero with each world.
        const double least = c.wantSeconds + 2 * GameWorld::kFrame;
        EXPECT_GE(*hiddenAt, least - 1e-6);
        EXPECT_LE(*hiddenAt, least + 3 * GameWorld::kFrame);
        EXPECT_FALSE(world.loadingBG->activeSelf());
        EXPECT_TRUE(world.levels->currentLevel) << "the game starts as the loading screen hides";
        // Unavailable takes the same 5.5 s as Never but must leave isTimeOut false, since its
        // failure was announced.
        EXPECT_EQ(ZephlinSDK::RemoteConfig::isTimeOut, c.remote == Remote::Never)
            << "an unannounced remote configuration is timed out";
    }
}

TEST_F(StartUpTest, LoadingWaitsRunOnGameTime) {
    WorldOptions options;
    options.loadingScreen = true;
    GameWorld world(options);
    ZephlinSDK::RemoteConfig::isRemoteReady = true;
    world.Frames(3);
    // Three frames at full speed and 240 at half speed make 0.05 + 2 = 2.05 s, short of the 2.5 s
    // wait; the next 120 add 1 s and take it past.
    engine::Time::timeScale = 0.5f;
    world.Frames(60 * 4);
    EXPECT_TRUE(world.loadingPanel->activeSelf()) << "4 s at half speed is 2 s of game time";
    world.Frames(60 * 2);
    EXPECT_FALSE(world.loadingPanel->activeSelf());
}

TEST_F(StartUpTest, SecondGameManagerDestroysItselfAndKeepsItsObject) {
    GameWorld world;
    GameObject* other = world.scene.CreateGameObject("OtherManager");
    GameManager* duplicate = other->AddComponent<GameManager>();
    // The raw pointer dangles once the component has destroyed itself; the Ref reads as false
    // instead.
    Ref<GameManager> duplicateRef(duplicate);
    world.Frames(1);
    EXPECT_FALSE(duplicateRef);
    EXPECT_TRUE(other->IsAlive());
    EXPECT_EQ(GameManager::Instance.Get(), world.game);
}

TEST_F(StartUpTest, DebugLevelAndCarOverrideTheSavedOnesButNotAnOfferedCar) {
    GameWorld world;
    world.levels->forceDebugLevel = true;
    world.levels->debugLevelIndex = 3;
    world.levels->debugCarIndex = 4;
    world.StartGame();
    EXPECT_EQ(world.BuiltTemplate(), 3);
    EXPECT_EQ(world.CarTemplate(), 4);
    EXPECT_EQ(world.game->currentCar->carName, "01_BMW");
    // The debug level is built without being saved. Moving on saves 3 + 1 = 4 as the current
    // level, while the debug car stays in use.
    EXPECT_FALSE(Preferences::HasKey("CurrentLevelIndex"));

    world.levels->LoadNextLevel();
    EXPECT_EQ(world.BuiltTemplate(), 4);
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 4);
    EXPECT_EQ(world.CarTemplate(), 4);

    Ref<PlayerController> debugCar(world.Car());
    // An explicit car number beats debugCarIndex, which is still 4 here.
    PlayerController* offered = world.game->InstantiatePlayer(2);
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(world.CarTemplate(), 2);
    EXPECT_EQ(world.game->CurrentCarID(), 2);
    EXPECT_EQ(world.game->currentCar->carName, "09_MAZDA");
    // Half a second, for the old car to be destroyed and the upgrade canvas to reach zero alpha.
    world.Frames(30);
    EXPECT_FALSE(debugCar) << "the previous car is destroyed";
    EXPECT_FALSE(world.upgradeUI->upgradeCanvasGroup->interactable);
    EXPECT_FLOAT_EQ(world.upgradeUI->upgradeCanvasGroup->alpha, 0.0f);
}

TEST_F(StartUpTest, MainCanvasHidesForTheRunAndComesBackWithTheBadge) {
    GameWorld world;
    world.StartGame();
    world.game->RunnerLevelStarted();
    engine::CanvasGroup& canvas = *world.game->mainCanvas;
    EXPECT_EQ(canvas.alpha, 0.0f);
    EXPECT_FALSE(canvas.interactable);
    EXPECT_FALSE(canvas.blocksRaycasts);

    world.garage->SetCarAvailable();
    world.game->ExitGarage(1);
    EXPECT_EQ(canvas.alpha, 1.0f);
    EXPECT_TRUE(canvas.interactable);
    EXPECT_TRUE(canvas.blocksRaycasts);
    EXPECT_TRUE(world.garage->UnlockedSign->activeSelf());
}

TEST_F(StartUpTest, ACorruptSelectedCarFallsBackToTheFirstCar) {
    // Stored before the world exists, so that the start-up reads it. No podium has the number 42,
    // so car 0 is driven and one error line names the bad value.
    Preferences::SetInt("selectedCarID", 42);
    GameWorld world;
    world.StartGame();
    EXPECT_EQ(world.CarTemplate(), 0);
    EXPECT_EQ(Preferences::GetInt("selectedCarID"), 42) << "the stored value is left for a later fix";
    EXPECT_TRUE(log.Contains("Error: selectedCarID 42 is not a podium; driving car 0"));
}

}  // namespace
}  // namespace game_testing
