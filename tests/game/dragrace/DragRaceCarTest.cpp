// What both drag cars share: the nitro burn's timer and the wind-down of its top-speed bonus.
#include <type_traits>

#include "engine/prefs/Preferences.h"
#include "game/core/PlayerPrefKeys.h"
#include "tests/game/dragrace/DragRaceTestSupport.h"

namespace dragrace_testing {
namespace {

// Runs each typed test twice, once on the player's car and once on the opponent. RaceCar() reads
// pointers that Build() fills in, so call it only after Build().
template <class Car>
class DragRaceCarTest : public DragRaceTest {
protected:
    Car& RaceCar() {
        // The two branches return different types. The branch not taken is discarded for each Car,
        // so one function can serve both.
        if constexpr (std::is_same_v<Car, DragRaceVehicle>)
            return *car;
        else
            return *race->dragVehicleAI;
    }
};

using BothCars = testing::Types<DragRaceVehicle, DragRaceVehicleAI>;
TYPED_TEST_SUITE(DragRaceCarTest, BothCars);

TYPED_TEST(DragRaceCarTest, ABurnLastsItsTimeThenItsBonusDrainsInASecondBackToTheStart) {
    // With both lessons stored as done, no lesson slows the clock, and the frame counts below can
    // stand for seconds.
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceNosTutorialDone, 1);
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceShiftTutorialDone, 1);
    this->Build();
    TypeParam& c = this->RaceCar();
    // The opponent also fires nitro on its own decisions. The huge interval keeps it from spending
    // a bottle between the calls made here.
    if constexpr (std::is_same_v<TypeParam, DragRaceVehicleAI>) c.NosDecisionFrequence = 1e9f;
    c.NosCount = 2;
    c.NosTime = 1.0f;
    c.NosUpgradeToTopSpeed = 20.0f;
    this->StartRacing();
    this->Frames(1);
    const float top = c.carProperties.TopSpeed;
    const float acceleration = c.carProperties.Acceleration;

    c.ActivateNos();
    EXPECT_TRUE(c.isNosActivated);
    EXPECT_EQ(c.NosCount, 1);
    EXPECT_FLOAT_EQ(c.carProperties.TopSpeed, top + 20.0f);
    EXPECT_GT(c.carProperties.Acceleration, acceleration);
    c.ActivateNos();
    EXPECT_EQ(c.NosCount, 1) << "no second bottle while one burns";

    // A NosTime of 1 s at 60 frames a second gives 60 frames, with one frame of slack for
    // rounding.
    const int burn = this->FramesUntil([&] { return !c.isNosActivated; });
    EXPECT_NEAR(burn, 60, 1) << "NosTime seconds";
    EXPECT_LT(c.carProperties.TopSpeed, top + 20.0f) << "the drain starts in the frame the burn ends";
    c.ActivateNos();
    EXPECT_FALSE(c.isNosActivated) << "a burn started while the bonus drains would end below top speed";
    EXPECT_EQ(c.NosCount, 1);
    // A bonus of 20 drains at 20 per second, a third of a unit per frame, so 60 steps in all. The
    // first was taken in the frame the burn ended, which leaves 59.
    const int drain = this->FramesUntil([&] { return c.carProperties.TopSpeed <= top; });
    EXPECT_NEAR(drain, 59, 1) << "the bonus drains at its own size per second";
    this->Frames(1);
    EXPECT_EQ(c.carProperties.TopSpeed, top) << "the drain ends on the top speed it started from";
    EXPECT_EQ(c.carProperties.Acceleration, c.accelerationHolder);

    c.ActivateNos();
    EXPECT_TRUE(c.isNosActivated) << "the next bottle burns once the drain is over";
    EXPECT_EQ(c.NosCount, 0);
}

// While the bonus drains the player's car does not creep on past its top speed.
TEST_F(DragRaceTest, ThePlayersSpeedHoldsWhileTheNitroBonusDrains) {
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceNosTutorialDone, 1);
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceShiftTutorialDone, 1);
    Build();
    car->SetNitroCount(1);
    car->NosTime = 0.5f;
    StartRacing();
    Frames(1);
    car->ActivateNos();
    FramesUntil([&] { return !car->isNosActivated; });
    Frames(1);
    car->tachometerAmount = 0.0f;
    car->speed = car->carProperties.TopSpeed + 30.0f;
    const float held = car->speed;
    Frames(1);
    EXPECT_EQ(car->speed, held);
    // The nitro button becoming interactable serves as the sign that the drain is over. The
    // tachometer is then zeroed again, so both measured frames start from the same reading.
    FramesUntil([&] { return car->NosButton->interactable; });
    car->tachometerAmount = 0.0f;
    Frames(1);
    EXPECT_GT(car->speed, held) << "after the drain it creeps at a quarter of its pull";
}

// The opponent decides on nitro again the frame after a burn: it waits for the drain, so every
// bottle it fires leaves it on its own top speed.
TEST_F(DragRaceTest, AnOpponentFiringEveryBottleItCanEndsOnItsOwnTopSpeed) {
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceNosTutorialDone, 1);
    engine::Preferences::SetInt(PlayerPrefKeys::DragRaceShiftTutorialDone, 1);
    Build();
    DragRaceVehicleAI& ai = *race->dragVehicleAI;
    ai.NosDecisionFrequence = 0.0f;
    ai.NosTime = 0.5f;
    ai.NosUpgradeToTopSpeed = 20.0f;
    StartRacing();
    ai.NosCount = 3;
    const float top = ai.carProperties.TopSpeed;
    // The count reaches 0 when the last bottle is lit, so the burn and the wind-down must be over
    // too before the top speed can be compared.
    FramesUntil([&] { return ai.NosCount == 0 && !ai.isNosActivated && !ai.IsNosWindingDown(); });
    EXPECT_EQ(ai.NosCount, 0);
    EXPECT_FLOAT_EQ(ai.carProperties.TopSpeed, top);
}

}  // namespace
}  // namespace dragrace_testing
