/*
 * Checks the player's car: the verdict on a shift, the speed text, upgrades, what a Perfect, Good
 * or Bad shift does to needle and acceleration, and the use of nitro. The first two tests call
 * static rules and need no scene; the others build the race and step it at 60 frames per second.
 * The shift tests share a fixture that brings the car into gear 1, after which a test places the
 * needle by hand and shifts. Rates are read before the shift, because the shift replaces them.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/core/PlayerPrefKeys.h"
#include "tests/game/dragrace/DragRaceTestSupport.h"

namespace dragrace_testing {
namespace {

TEST(DragRaceVehicleRules, VerdictOnAWindowFrom30To50) {
    struct Case {
        float needle;
        ShiftVerdict want;
    };
    // Strictly inside the window is Perfect, and a margin of 10 on either side is Good. The edges
    // are the delicate part: 20.0 and 50.0 still count as Good, while 60.0 and 30.0 are Bad.
    const Case cases[] = {
        {30.5f, ShiftVerdict::Perfect}, {49.9f, ShiftVerdict::Perfect}, {20.0f, ShiftVerdict::Good},
        {29.9f, ShiftVerdict::Good},    {50.0f, ShiftVerdict::Good},    {59.9f, ShiftVerdict::Good},
        {19.9f, ShiftVerdict::Bad},     {60.0f, ShiftVerdict::Bad},     {30.0f, ShiftVerdict::Bad}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle);
        EXPECT_EQ(DragRaceVehicle::Judge(c.needle, 30.0f, 50.0f), c.want);
    }
}

TEST(DragRaceVehicleRules, SpeedReadOut) {
    // Speeds are shown as whole numbers, and a speed of zero shows no digit at all.
    EXPECT_EQ(DragRaceVehicle::SpeedLabel(0.0f), "/mph");
    EXPECT_EQ(DragRaceVehicle::SpeedLabel(45.6f), "46/mph");
}

TEST_F(DragRaceTest, UpgradesAddTheIncreasesAndScaleByThePartPower) {
    Build();
    car->carProperties = {100.0f, 10.0f, 5.0f};
    car->SetUpgrades(20.0f, 2.0f, 1.0f, 70.0f);
    // The increases are added before the scaling: (100 + 20) * 1.1 = 132, (10 + 2) * 1.28 = 15.36
    // and (5 + 1) * 1.4667 = 8.8. Each property has its own factor for the same part power of 70.
    EXPECT_NEAR(car->carProperties.TopSpeed, 132.0f, 1e-4);
    EXPECT_NEAR(car->carProperties.Acceleration, 15.36f, 1e-4);
    EXPECT_NEAR(car->carProperties.Handling, 8.8f, 1e-4);
    // The holder must take over the upgraded value too, since later shifts work from it.
    EXPECT_NEAR(car->accelerationHolder, 15.36f, 1e-4);
}

class DragRaceShiftTest : public DragRaceTest {
protected:
    // Racing in gear 1 with the shift lesson done, the needle at `needle` and shifting open.
    void RaceWithNeedleAt(float needle) {
        engine::Preferences::SetInt(PlayerPrefKeys::DragRaceShiftTutorialDone, 1);
        Build();
        StartRacing();
        Frames(1);
        ASSERT_EQ(car->currentGear, 1);
        ASSERT_TRUE(car->CanShiftGear);
        // Placed last, so that no frame moves the needle before the test acts on it.
        car->tachometerAmount = needle;
    }

public:
    // Public so that the free function below can advance the frames of the fixture it is given.
    void Step(int n) { Frames(n); }
};

// Perfect and Good pull the same: the next gear's needle speed at 80 %, acceleration at 85 %.
void CheckGoodShift(DragRaceShiftTest& t, DragRaceVehicle& car, float offset, const char* text) {
    // The offset counts from the lower edge of the window: +5 lands inside it for a Perfect, -5 in
    // the margin below it for a Good.
    car.tachometerAmount = car.minRange + offset;
    const float needleSpeed = car.tachometerAccelerationHolder;
    const float acceleration = car.accelerationHolder;
    const float needle = car.tachometerAmount;
    car.GearUpButton();
    EXPECT_EQ(car.ShiftText->text, text);
    EXPECT_EQ(car.currentGear, 2);
    EXPECT_FALSE(car.CanShiftGear);
    t.Step(13);  // the needle falls for 0.2 s
    EXPECT_NEAR(car.tachometerAcceleration, needleSpeed * 0.8f, 1e-4);
    EXPECT_NEAR(car.accelerationHolder, acceleration * 0.85f, 1e-4);
    EXPECT_NEAR(car.carProperties.Acceleration, acceleration * 0.85f, 1e-4);
    // The fall takes 60 off the needle. Thirteen frames are 0.217 s, slightly longer than the
    // fall, so the tolerance leaves room for the first bit of climbing.
    EXPECT_NEAR(car.tachometerAmount, needle - 60.0f, 1.0f);
    EXPECT_TRUE(car.CanShiftGear);
}

TEST_F(DragRaceShiftTest, APerfectShiftKeepsPullingAtReducedRates) {
    RaceWithNeedleAt(0.0f);
    CheckGoodShift(*this, *car, 5.0f, "Perfect Shift!");
    EXPECT_EQ(race->GearText->text, "2");
    EXPECT_EQ(car->ShiftText->color, (engine::Color{0, 1, 0, 1}));
}

TEST_F(DragRaceShiftTest, AGoodShiftPullsLikeAPerfectOne) {
    RaceWithNeedleAt(0.0f);
    CheckGoodShift(*this, *car, -5.0f, "Good Shift!");
    EXPECT_EQ(car->ShiftText->color, (engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
}

TEST_F(DragRaceShiftTest, ABadShiftLeavesTheCarWithoutAccelerationFor1Point2Seconds) {
    RaceWithNeedleAt(0.0f);
    // 15 below the window is outside the Good margin of 10.
    car->tachometerAmount = car->minRange - 15.0f;
    const float needleSpeed = car->tachometerAccelerationHolder;
    const float acceleration = car->accelerationHolder;
    car->GearUpButton();
    EXPECT_EQ(car->ShiftText->text, "Bad Shift!");
    EXPECT_EQ(car->ShiftText->color, (engine::Color{1, 0, 0, 1}));
    Frames(70);  // 1.17 s
    EXPECT_EQ(car->carProperties.Acceleration, 0.0f);
    // The needle is expected at -30 plus 0.9 s of climbing at 80 % of the old rate: a rate of 50
    // would give -30 + 36 = 6. It climbs again while the car itself still has no acceleration.
    EXPECT_NEAR(car->tachometerAmount, -30.0f + 0.9f * needleSpeed * 0.8f, 2.0f);
    EXPECT_FALSE(car->CanShiftGear);
    // 74 frames in all are 1.23 s, just past the 1.2 s penalty, so acceleration and shifting must
    // be back.
    Frames(4);
    EXPECT_NEAR(car->carProperties.Acceleration, acceleration * 0.8f, 1e-4);
    EXPECT_NEAR(car->tachometerAcceleration, needleSpeed * 0.8f, 1e-4);
    EXPECT_TRUE(car->CanShiftGear);
}

TEST_F(DragRaceShiftTest, ANeedleFarPastTheWindowCutsTheAccelerationToOne) {
    RaceWithNeedleAt(0.0f);
    car->tachometerAmount = car->maxRange + 10.5f;
    Frames(1);
    EXPECT_EQ(car->carProperties.Acceleration, 1.0f);
    EXPECT_EQ(car->tachometerAcceleration, 0.0f);
    EXPECT_GT(car->tachometerAmount, car->maxRange + 10.5f);  // still climbing at the gear's rate
}

TEST_F(DragRaceShiftTest, TheShiftButtonShiftsLikeATap) {
    RaceWithNeedleAt(0.0f);
    car->tachometerAmount = car->minRange + 1.0f;
    ASSERT_TRUE(car->ShiftButton->interactable);
    car->ShiftButton->onClick.Invoke();
    EXPECT_EQ(car->currentGear, 2);
    EXPECT_EQ(car->ShiftText->text, "Perfect Shift!");
}

TEST_F(DragRaceTest, NitroNeedsABottleAndLeavesTheButtonOffAfterTheLast) {
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceNosTutorialDone, 1);
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceShiftTutorialDone, 1);
    Build();
    car->SetNitroCount(1);
    StartRacing();
    Frames(100);  // take-off at 1.5 s opens the button
    ASSERT_TRUE(car->NosButton->interactable);
    // Read before the nitro starts, to show later that exactly the added bonus is taken away
    // again.
    const float top = car->carProperties.TopSpeed;
    car->NosButton->onClick.Invoke();
    EXPECT_TRUE(car->isNosActivated);
    EXPECT_EQ(car->NosCount, 0);
    EXPECT_EQ(car->NosCountText->text, "x0");
    EXPECT_FLOAT_EQ(car->carProperties.TopSpeed, top + car->NosUpgradeToTopSpeed);
    // The full nitro time plus 1.5 s, so the bonus has surely run out.
    Frames(static_cast<int>(car->NosTime * 60.0f) + 90);
    EXPECT_FALSE(car->isNosActivated);
    EXPECT_FLOAT_EQ(car->carProperties.TopSpeed, top);
    EXPECT_FALSE(car->NosButton->interactable);
    // Calling the method directly goes round the disabled button: the empty count alone must be
    // enough to refuse.
    car->ActivateNos();
    EXPECT_FALSE(car->isNosActivated);
}

}  // namespace
}  // namespace dragrace_testing
