// The balance: first start, spends, and an award that ends in the next level.
#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "engine/ui/NumberFormat.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"

namespace game_testing {
namespace {

using engine::Preferences;

// Follows the balance through its three places: the money field, the saved "money" value and the
// counter on screen. Spends and end-of-level awards are saved at once, while pickups change only
// the field and the counter. An empty store starts the player with 100, which the expected sums
// build on. The text checks step frames, because labels and counter are animated after the balance
// is settled.
class EconomyTest : public testing::Test {
protected:
    prefs_testing::ScopedPrefStore store;
};

TEST_F(EconomyTest, SpendsNeverGoBelowZeroAndAreSavedAtOnce) {
    struct Case {
        float spend;
        float want;
        const char* label;
    };
    // A spend of 150 from 100 stops at 0, yet its label shows the full price. 40.4 leaves 59.6,
    // which the label gives as $40 and the counter, without decimals, as $60.
    const Case cases[] = {{150.0f, 0.0f, "$150"}, {0.0f, 100.0f, "$0"}, {40.4f, 59.6f, "$40"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spend);
        Preferences::DeleteAll();
        GameWorld world;
        world.StartGame();
        world.economy->SpendMoney(c.spend);
        EXPECT_FLOAT_EQ(world.economy->money, c.want);
        EXPECT_FLOAT_EQ(Preferences::GetFloat("money"), c.want);
        EXPECT_EQ(world.economy->SpendingMoneyText->text, c.label);
        EXPECT_EQ(world.moneyText->text, "$100") << "the counter follows over 0.5 s";
        world.Frames(40);
        EXPECT_EQ(world.moneyText->text, "$" + engine::FormatNumber(c.want, "F0"));
        world.Frames(30);
        EXPECT_EQ(world.economy->SpendingMoneyText->text, "") << "the label is cleared after its drift";
    }
}

TEST_F(EconomyTest, PickupsStayInMemoryUntilTheNextSave) {
    GameWorld world;
    world.StartGame();
    for (int i = 0; i < 3; ++i) world.economy->AddMoney(5.0f);
    // No frame has run: pickups move the counter directly, without the count used for spends.
    EXPECT_EQ(world.moneyText->text, "$115");
    EXPECT_EQ(Preferences::GetFloat("money"), 100.0f);
}

TEST_F(EconomyTest, AnAwardIsSavedAtOnceLandsAfterItsLabelFliesAndThenTheNextLevelIsBuilt) {
    GameWorld world;
    world.StartGame();
    world.economy->AddMoneyEndPanel(12.6f);
    EXPECT_EQ(world.economy->EarningMoneyText->text, "$13");
    EXPECT_FLOAT_EQ(Preferences::GetFloat("money"), 112.6f) << "a kill from now on keeps it";
    EXPECT_EQ(Preferences::GetInt("DayEnd"), 3) << "and goes on to the next day";
    EXPECT_EQ(world.moneyText->text, "$100") << "the counter moves when the label arrives";
    // After two seconds the money has landed but the old day is still up; the third second
    // finishes the count and builds the next level.
    world.Frames(60 * 2);
    EXPECT_FLOAT_EQ(world.economy->money, 112.6f);
    EXPECT_EQ(world.levelText->text, "DAY 1");
    world.Frames(60);
    EXPECT_EQ(world.moneyText->text, "$113");
    EXPECT_EQ(world.levelText->text, "DAY 2");
    // The mark set by the award must be gone once the new day stands.
    EXPECT_FALSE(Preferences::HasKey("DayEnd"));
}

}  // namespace
}  // namespace game_testing
