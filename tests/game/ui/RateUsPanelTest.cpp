// The rating prompt on the real scene: when it comes, what the stars and the rate button do,
// the back button's hold and the review flow behind a high rating.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/ReviewDialog.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {
namespace {

using engine::Preferences;

// The store and the log belong to the fixture, so they outlive each World. A second World in the
// same test reads the preferences that the first one left, as a restart would.
class RateUsPanelTest : public testing::Test {
protected:
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;

    // A world whose panel has started (subscribed and hidden), on day index startDay.
    struct World {
        // startDay counts from 0, so 2 is day 3. The index is written once game exists but before
        // its first frame, and it replaces a value left by an earlier World.
        explicit World(int startDay) {
            Preferences::SetInt("LoopingLevelIndex", startDay);
            game.Frames(1);
            game.StartGame();
            panel = game.ui->rateUsPanel.Get();
        }
        // The next level is built after a race with this result.
        void NextDay(bool won) {
            // The result has to be set before the load, because the load itself decides on the
            // prompt: the tests look at Shown() with no frame in between.
            game.levels->lastRaceWon = won;
            game.levels->LoadNextLevel();
        }
        bool Shown() const { return panel->gameObject().activeSelf(); }
        engine::InAppReview& review() { return game.scene.System<engine::Services>().review; }
        std::vector<std::string> DesignEvents() {
            std::vector<std::string> names;
            // The empty defaults let an entry that lacks a type or a name go through without an
            // error. Entries of other types are skipped.
            for (const auto& e : game.scene.System<engine::Services>().analytics.log.Take())
                if (e.value("type", "") == "design") names.push_back(e.value("name", ""));
            return names;
        }
        std::vector<std::string> StarSprites() const {
            std::vector<std::string> sprites;
            for (const auto& star : panel->starButtons)
                sprites.push_back(star->GetComponent<engine::Image>()->sprite);
            return sprites;
        }
        // Shown on day index 3 after a win from a fresh store.
        static void Prompted(World& w) {
            // ASSERT_TRUE needs a void function, and a failure leaves this helper only, not the
            // test that called it.
            w.NextDay(true);
            ASSERT_TRUE(w.Shown());
        }

        GameWorld game;
        // Points into the scene held by game, so it is valid only as long as this World.
        RateUsPanel* panel = nullptr;
    };
};

TEST_F(RateUsPanelTest, ComesOnceFromTheFourthDayAtTheFirstLoadAfterAWin) {
    struct Case {
        const char* name;
        int startDay;
        std::vector<bool> results;  // the race before each following load
        int shownAtLoad;            // 0-based among those loads; -1: never
    };
    // In the first case the wins move the index from 0 to 1, 2 and 3, and load 2 is the first at
    // index 3, the fourth day. In the second the losses at loads 0 and 1 pass without a prompt and
    // the win at load 2 brings it.
    const Case cases[] = {
        {"wins from day 1", 0, {true, true, true, true}, 2},
        {"a loss on day 3 waits for a win", 2, {false, false, true, true}, 2},
        {"a first start on day 6 shows nothing at once", 5, {true}, 0},
        {"a loss only", 3, {false, false}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store. Without this the used-up flag from the first case would keep
        // the prompt from the next ones.
        Preferences::DeleteAll();
        World w(c.startDay);
        EXPECT_FALSE(w.Shown()) << "never at the load of a start";
        int shownAt = -1;
        for (size_t i = 0; i < c.results.size(); ++i) {
            w.NextDay(c.results[i]);
            // Only the first showing enters this branch. A second one finds shownAt set, falls to
            // the else branch and fails there.
            if (w.Shown() && shownAt < 0) {
                shownAt = static_cast<int>(i);
                EXPECT_EQ(Preferences::GetInt("IsReviewChecked"), 1) << "used up before any answer";
                EXPECT_FALSE(w.panel->IsReview());
                // Closed so that a panel seen at a later load would be a new prompt and not this
                // one still up.
                w.panel->backButton->Press();  // closed without rating
            } else {
                EXPECT_FALSE(w.Shown()) << "load " << i;
            }
        }
        EXPECT_EQ(shownAt, c.shownAtLoad);
        // The default 0 covers the case without a win, where the flag is not set.
        EXPECT_EQ(Preferences::GetInt("IsReviewChecked", 0), c.shownAtLoad >= 0 ? 1 : 0);
    }
}

TEST_F(RateUsPanelTest, NeverAgainOnceUsedUpEvenAfterARestart) {
    {
        // The block ends the first World before the next is built, so only the store carries over.
        World w(2);
        World::Prompted(w);
        w.panel->backButton->Press();
        w.NextDay(true);
        EXPECT_FALSE(w.Shown());
    }
    // Index 4 and the two wins would be enough for a prompt on a fresh store; here the stored flag
    // alone holds it back.
    World again(4);
    again.NextDay(true);
    again.NextDay(true);
    EXPECT_FALSE(again.Shown());
    EXPECT_FALSE(again.panel->IsReview());
}

TEST_F(RateUsPanelTest, StarsLightUpToTheTappedOneAndTheRateButtonWaitsForOne) {
    World w(2);
    World::Prompted(w);
    const std::string lit = w.panel->lightStarSprite, off = w.panel->unlightStarSprite;
    EXPECT_EQ(w.StarSprites(), std::vector<std::string>(5, off));
    // RATE looks as it works: greyed, its label dimmed, until a star is chosen.
    const engine::Image& rate = *w.panel->rateButton->GetComponent<engine::Image>();
    const engine::Text& rateLabel = *w.panel->rateButton->gameObject().GetComponentInChildren<engine::Text>();
    EXPECT_FALSE(w.panel->rateButton->interactable);
    EXPECT_EQ(rate.sprite, "button_gray");
    EXPECT_LT(rateLabel.color.a, 0.5f);
    EXPECT_TRUE(w.panel->tapOnStarsText->gameObject().activeSelf());
    EXPECT_FALSE(w.panel->thankYouText->gameObject().activeSelf());
    // Index 2 is the third star, so the first three light up and the last two stay off.
    w.panel->starButtons[2]->Press();
    EXPECT_EQ(w.StarSprites(), (std::vector<std::string>{lit, lit, lit, off, off}));
    EXPECT_TRUE(w.panel->rateButton->interactable);
    EXPECT_EQ(rate.sprite, "button_blue");
    EXPECT_EQ(rateLabel.color.a, 1.0f);
    // A lower tap takes stars back as well: from three to one. The rating is the index plus one.
    w.panel->starButtons[0]->Press();
    EXPECT_EQ(w.StarSprites(), (std::vector<std::string>{lit, off, off, off, off}));
    EXPECT_EQ(w.panel->currentStarRating(), 1);
}

TEST_F(RateUsPanelTest, TheRatingIsReportedAndOnlyFourOrFiveStarsStartTheReview) {
    struct Case {
        int stars;
        const char* event;
        bool review;
    };
    // 3 and 4 stand on either side of the limit. The log belongs to the fixture and not to the
    // World, so the cases that expect no dialog line run before those that write it.
    const Case cases[] = {{1, "LowStarRated", false},
                          {3, "LowStarRated", false},
                          {4, "HighStarRated", true},
                          {5, "HighStarRated", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        Preferences::DeleteAll();
        World w(2);
        World::Prompted(w);
        // Drops the events from the start and the load, so that the check below sees only what the
        // rating reports.
        w.DesignEvents();
        w.panel->starButtons[static_cast<size_t>(c.stars - 1)]->Press();
        w.panel->rateButton->Press();
        EXPECT_EQ(w.DesignEvents(), std::vector<std::string>{c.event});
        for (const auto& star : w.panel->starButtons) EXPECT_FALSE(star->gameObject().activeSelf());
        EXPECT_FALSE(w.panel->rateButton->gameObject().activeSelf());
        EXPECT_FALSE(w.panel->tapOnStarsText->gameObject().activeSelf());
        EXPECT_TRUE(w.panel->thankYouText->gameObject().activeSelf());
        EXPECT_EQ(w.panel->backButtonText->text, c.review ? "Loading..." : "BACK");
        EXPECT_EQ(w.panel->backButton->interactable, !c.review);
        // The request and the launch take some frames, so the count is read after five and not
        // right after the press.
        w.game.Frames(5);
        EXPECT_EQ(w.review().launchCount(), c.review ? 1 : 0);
        EXPECT_EQ(log.Contains("In-app review: rating dialog shown (simulated)"), c.review);
    }
}

TEST_F(RateUsPanelTest, TheBackButtonHoldRunsOnRealTimeAndEndsWithThePanelHidden) {
    World w(2);
    World::Prompted(w);
    w.panel->starButtons[4]->Press();
    w.panel->rateButton->Press();
    engine::Time::timeScale = 0.0f;  // a paused game does not stretch the hold
    // 230 frames at 60 a second are about 3.83 s, just short of the 4 s hold. The 20 that follow
    // bring it to about 4.17 s, just past it.
    w.game.Frames(60 * 4 - 10);
    EXPECT_EQ(w.panel->backButtonText->text, "Loading...");
    EXPECT_FALSE(w.panel->backButton->interactable);
    w.game.Frames(20);
    EXPECT_EQ(w.panel->backButtonText->text, "BACK");
    EXPECT_TRUE(w.panel->backButton->interactable);
    // The scale is static, so it has to be put back or it would carry over into later tests.
    engine::Time::timeScale = 1.0f;
    w.panel->backButton->Press();
    EXPECT_FALSE(w.Shown());

    // Hidden in the middle of a second hold (its routine ends): the button is not left locked.
    w.panel->OnShowPanel();
    w.panel->DeactivateBackButtonForDuration(4.0f);
    // No frame runs from here to the checks, so the label and the button come back through the
    // hiding itself and not because the wait ran out.
    w.panel->DeactivateBackButtonForDuration(4.0f);
    w.panel->gameObject().SetActive(false);
    EXPECT_EQ(w.panel->backButtonText->text, "BACK");
    EXPECT_TRUE(w.panel->backButton->interactable);
}

TEST_F(RateUsPanelTest, AFailedRequestEndsTheFlowSilently) {
    World w(2);
    World::Prompted(w);
    // Set before the rate button is pressed, since that press starts the request.
    w.review().requestFails = true;
    w.panel->starButtons[3]->Press();
    w.panel->rateButton->Press();
    // Five seconds outlast the 4 s hold, so the back button works again below.
    w.game.Frames(60 * 5);
    EXPECT_EQ(w.review().launchCount(), 0);
    EXPECT_FALSE(log.Contains("In-app review: rating dialog shown (simulated)"));
    EXPECT_TRUE(w.panel->thankYouText->gameObject().activeSelf());
    w.panel->backButton->Press();
    EXPECT_FALSE(w.Shown());
}

TEST_F(RateUsPanelTest, WithoutThePanelTheReviewStartsWhenThePromptTriggers) {
    World w(2);
    // Switched off before the load that triggers the prompt. The flag is used up all the same, so
    // the review too comes only once.
    w.panel->isActive = false;
    w.NextDay(true);
    EXPECT_FALSE(w.Shown());
    w.game.Frames(5);
    EXPECT_EQ(w.review().launchCount(), 1);
    EXPECT_EQ(Preferences::GetInt("IsReviewChecked"), 1);
}

// On a host with a screen the store's dialog comes up over the thanks and stays until closed.
TEST_F(RateUsPanelTest, TheStoresDialogStaysUpUntilThePlayerClosesIt) {
    World w(2);
    w.review().showsDialog = true;
    auto* dialog = w.game.scene.FindObjectOfType<ReviewDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->panel->activeSelf());
    World::Prompted(w);
    w.panel->starButtons[4]->Press();
    w.panel->rateButton->Press();
    // Ten seconds are well past the hold, which shows that the dialog does not close by itself and
    // leaves the back button free for the check at the end.
    w.game.Frames(60 * 10);
    EXPECT_TRUE(w.review().dialogOpen());
    EXPECT_TRUE(dialog->panel->activeInHierarchy());
    EXPECT_TRUE(log.Contains("In-app review: rating dialog shown"));
    dialog->closeButton->Press();
    w.game.Frames(2);
    EXPECT_FALSE(w.review().dialogOpen());
    EXPECT_FALSE(dialog->panel->activeSelf());
    EXPECT_TRUE(w.Shown()) << "the thanks stay until the back button";
    EXPECT_TRUE(w.panel->backButton->interactable);
    EXPECT_EQ(w.review().launchCount(), 1);
}

}  // namespace
}  // namespace game_testing
