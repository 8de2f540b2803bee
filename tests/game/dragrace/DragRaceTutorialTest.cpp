/*
 * Plays the first-race lessons for shifting and nitro and checks how they steer the game clock. A
 * lesson slows or stops the clock through the global Time::timeScale, and pressing the button it
 * teaches sets the clock back to 1 and stores the lesson as done. The two fixture helpers must run
 * in order, since the nitro lesson follows the shift by 5 s. The other tests cover early taps,
 * races that end in the middle of a lesson, and a store where both lessons are done.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/core/PlayerPrefKeys.h"
#include "tests/game/dragrace/DragRaceTestSupport.h"

namespace dragrace_testing {
namespace {

using engine::Preferences;
using engine::Time;

class DragRaceTutorialTest : public DragRaceTest {
protected:
    // A first race with one bottle, up to the freeze at the top of the first window.
    void RaceToTheShiftFreeze() {
        Build();
        // One bottle is needed here: with none, the countdown would wait for the nitro offer and
        // the car would not start.
        HandOver(1);
        FramesUntil([&] { return car->IsStarted; });
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_FALSE(car->CanShiftGear);
        // The lesson works in two stages: a tenth of normal speed once the needle enters the shift
        // window, then a full stop just below its top.
        FramesUntil([&] { return Time::timeScale != 1.0f; });
        EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
        EXPECT_GE(car->tachometerAmount, car->minRange);
        EXPECT_TRUE(car->CanShiftGear);
        EXPECT_TRUE(tutorial->tapTextTransform->gameObject().activeSelf());
        FramesUntil([&] { return Time::timeScale == 0.0f; });
        EXPECT_NEAR(car->tachometerAmount, car->maxRange - 0.1f, 0.05f);
    }
    // Then the shift, and the nitro lesson 5 s later.
    void ShiftAndWaitForTheNitroLesson() {
        car->ShiftButton->onClick.Invoke();
        EXPECT_EQ(car->ShiftText->text, "Perfect Shift!");
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        EXPECT_TRUE(Preferences::HasKey(PlayerPrefKeys::DragRaceShiftTutorialDone));
        EXPECT_FALSE(tutorial->tapTextTransform->gameObject().activeSelf());
        const double shifted = Time::time;
        FramesUntil([&] { return Time::timeScale != 1.0f; });
        EXPECT_NEAR(Time::time - shifted, 5.0, 2 * kFrame);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
        EXPECT_TRUE(tutorial->NosTutorImage->gameObject().activeSelf());
        EXPECT_TRUE(car->NosButton->interactable);
    }
};

TEST_F(DragRaceTutorialTest, FirstRaceTeachesTheShiftThenTheNitro) {
    RaceToTheShiftFreeze();
    const float frozen = car->tachometerAmount;
    // The frames still run, but at time scale 0 the needle must not move at all.
    Frames(30);
    EXPECT_EQ(car->tachometerAmount, frozen);
    ShiftAndWaitForTheNitroLesson();
    car->NosButton->onClick.Invoke();
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Preferences::HasKey(PlayerPrefKeys::DragRaceNosTutorialDone));
    EXPECT_FALSE(tutorial->NosTutorImage->gameObject().activeSelf());
}

TEST_F(DragRaceTutorialTest, TapsBeforeTheWindowAreIgnored) {
    Build();
    HandOver(1);
    FramesUntil([&] { return car->IsStarted; });
    Frames(2);
    // Guards the premise: two frames after the launch the needle must still be below the window,
    // or the tap would prove nothing.
    ASSERT_LT(car->tachometerAmount, car->minRange);
    car->ShiftButton->onClick.Invoke();
    EXPECT_EQ(car->currentGear, 1);
}

TEST_F(DragRaceTutorialTest, ARaceEndingDuringTheNitroLessonEndsItUnstored) {
    RaceToTheShiftFreeze();
    ShiftAndWaitForTheNitroLesson();
    // 0.45 is past the tier B finish at 0.4, so the race ends while the clock is still slowed.
    car->splineFollower->SetPercent(0.45);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(tutorial->NosTutorImage->gameObject().activeSelf());
    // Over three seconds more, to show that the ended lesson does not slow the clock again and
    // that the upgrade offer still opens.
    Frames(200);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Preferences::HasKey(PlayerPrefKeys::DragRaceNosTutorialDone));
    EXPECT_TRUE(levels->UpgradeOfferPanel->activeSelf());
}

// A first race lost without the nitro: the lesson ends with the result, while the player's car
// is still short of the line.
TEST_F(DragRaceTutorialTest, ARaceLostDuringTheNitroLessonEndsItWithTheResult) {
    RaceToTheShiftFreeze();
    ShiftAndWaitForTheNitroLesson();
    // Only the opponent is moved over the line, so the lesson has to end through the lost result
    // and not through the player's own finish.
    race->dragVehicleAI->splineFollower->SetPercent(0.45);
    Frames(1);
    ASSERT_STREQ(race->ResultName(), "lost");
    EXPECT_LT(car->splineFollower->percent(), race->finishPercent);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(tutorial->NosTutorImage->gameObject().activeSelf());
    EXPECT_FALSE(Preferences::HasKey(PlayerPrefKeys::DragRaceNosTutorialDone));
}

TEST_F(DragRaceTutorialTest, WithBothLessonsDoneShiftingIsOpenFromTheLaunch) {
    Preferences::SetInt(PlayerPrefKeys::DragRaceShiftTutorialDone, 1);
    Preferences::SetInt(PlayerPrefKeys::DragRaceNosTutorialDone, 1);
    Build();
    HandOver(1);
    FramesUntil([&] { return car->IsStarted; });
    Frames(1);
    EXPECT_TRUE(car->CanShiftGear);
    // Ten seconds of racing in which neither lesson may appear or touch the clock.
    Frames(600);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(tutorial->tapTextTransform->gameObject().activeSelf());
    EXPECT_FALSE(tutorial->NosTutorImage->gameObject().activeSelf());
}

}  // namespace
}  // namespace dragrace_testing
