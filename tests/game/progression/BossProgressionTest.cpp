// The saved win count and its row of four nodes.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"

namespace game_testing {
namespace {

using engine::Preferences;

// Checks the four-node progression row against the win count stored under "TotalWinCount". The
// count is written first, then a GameWorld is built and started, because the row is drawn from the
// stored value. Row() flattens colours, labels and bars into one string, so that a single
// comparison covers the whole row. CountWin() changes the stored count, while SetProgress() only
// moves what is drawn.
class BossProgressionTest : public testing::Test {
protected:
    prefs_testing::ScopedPrefStore store;

    // A finished colour tween lands within rounding of its end colour.
    static bool Near(const engine::Color& a, const engine::Color& b) {
        const float e = 1e-5f;
        return std::abs(a.r - b.r) < e && std::abs(a.g - b.g) < e && std::abs(a.b - b.b) < e &&
               std::abs(a.a - b.a) < e;
    }
    // 'p' passed, 'c' current, 'n' ahead; then the labels; then the bars as 0 or 1.
    static std::string Row(const BossProgressionController& boss) {
        std::string row;
        // The first matching colour decides the letter. A node caught in the middle of a colour
        // tween matches none of them and reads '?', so a row compared too early fails visibly.
        for (const auto& node : boss.opponents)
            row += Near(node->icon->color, boss.passedColor)    ? 'p'
                   : Near(node->icon->color, boss.currentColor) ? 'c'
                   : Near(node->icon->color, boss.nextColor)    ? 'n'
                                                                : '?';
        for (const auto& node : boss.opponents) row += " " + node->levelText->text;
        row += " |";
        // Only a completely filled bar counts as 1; one still filling reads 0.
        for (const auto& bar : boss.connections) row += bar->fillAmount() == 1.0f ? "1" : "0";
        return row;
    }
};

TEST_F(BossProgressionTest, RowShowsTheCurrentBlockOfFour) {
    struct Case {
        int wins;
        const char* want;
    };
    // With 6 wins, one block of four is complete, so the labels start at 5. The remainder of 2
    // gives two passed nodes, two full bars and the third node current. At 8 the remainder is 0
    // and a new block starts at 9.
    const Case cases[] = {{0, "cnnn 1 2 3 4 |000"},
                          {6, "ppcn 5 6 7 8 |110"},
                          {7, "pppc 5 6 7 8 |111"},
                          {8, "cnnn 9 10 11 12 |000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wins);
        // The store outlives each case's world, so it is emptied before the next count is set.
        Preferences::DeleteAll();
        Preferences::SetInt("TotalWinCount", c.wins);
        GameWorld world;
        world.StartGame();
        EXPECT_EQ(Row(*world.boss), c.want);
        EXPECT_EQ(Preferences::GetInt("TotalWinCount"), c.wins);
    }
}

TEST_F(BossProgressionTest, AWinAnimatesOneStepAndALossChangesNothing) {
    Preferences::SetInt("TotalWinCount", 6);
    GameWorld world;
    world.StartGame();
    // Starts hidden, so the alpha of 1 checked below must come from SetProgress, even after a
    // loss.
    world.boss->canvasGroup->alpha = 0.0f;

    world.boss->SetProgress(false);
    world.Frames(120);
    EXPECT_EQ(Row(*world.boss), "ppcn 5 6 7 8 |110");
    EXPECT_EQ(Preferences::GetInt("TotalWinCount"), 6);
    EXPECT_FLOAT_EQ(world.boss->canvasGroup->alpha, 1.0f);

    world.boss->CountWin();
    EXPECT_EQ(Preferences::GetInt("TotalWinCount"), 7) << "counted at the result";
    world.boss->SetProgress(true);
    EXPECT_EQ(Preferences::GetInt("TotalWinCount"), 7) << "and only shown at the end panel";
    EXPECT_EQ(Row(*world.boss), "ppcn 5 6 7 8 |110") << "drawn as before the win";
    world.Frames(60);
    EXPECT_EQ(Row(*world.boss), "ppcn 5 6 7 8 |110") << "the step starts after a second";
    world.Frames(60);
    EXPECT_EQ(Row(*world.boss), "pppc 5 6 7 8 |111");

    world.boss->CountWin();  // the boss
    world.boss->SetProgress(true);
    world.Frames(120);
    EXPECT_EQ(Row(*world.boss), "pppp 5 6 7 8 |111") << "nothing past the boss node";
    // The count is now 8. SetProgress stayed on the old block, and Initialize draws the row anew
    // from the count, which opens the next one.
    world.boss->Initialize();
    EXPECT_EQ(Row(*world.boss), "cnnn 9 10 11 12 |000");
}

}  // namespace
}  // namespace game_testing
