// The power model on its own, without a scene: sequences of gates, knock-offs, prizes and
// upgrades, and the figures each must leave.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/tuning/CarPower.h"

namespace {

using game::CarPart;
using game::CarPower;
using game::TuneType;

// Plays short lists of operations on a CarPower and compares the figures it ends with. Each Case
// pairs its Steps with a Want; Apply turns a Step into one call, and the loop in the first test
// starts every case from a new CarPower. The second test checks what Fit and KnockOff return. The
// two sums differ on purpose: the total includes upgrades and prizes, the part sum does not.
struct Step {
    enum Op { Start, Fit, KnockOff, Prize, Upgrade } op;
    // Read by Fit alone; other steps name a kind just to reach the value after it.
    TuneType type = TuneType::Exhaust;
    float value = 0.0f;  // the levels, the entry's power or the prize; the list position to knock off
};

// The complete state after the last step, so a case also fails when a step changes a figure it
// should have left alone.
struct Want {
    float total;
    float parts;  // GetTotalPowerIncrease(): what the drag race gets
    float exhaust, spoiler, engine, rims;
    // In list order, which is the order of first fitting.
    std::vector<TuneType> listed;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    Want want;
};

void Apply(CarPower& power, const Step& s) {
    switch (s.op) {
        case Step::Start:
            power.StartFromUpgrades(s.value);
            break;
        case Step::Fit:
            // No scene exists here, so the part has no object.
            power.Fit(s.type, s.value, nullptr);
            break;
        case Step::KnockOff:
            // The value is a position in the current list, which shifts as parts are removed.
            power.KnockOff(static_cast<size_t>(s.value));
            break;
        case Step::Prize:
            power.AddPrize(s.value);
            break;
        case Step::Upgrade:
            power.AddUpgradeLevel();
            break;
    }
}

constexpr TuneType Ex = TuneType::Exhaust, Sp = TuneType::Spoiler, En = TuneType::Engine, Ri = TuneType::Rim;

TEST(CarPowerTest, EverySequenceLeavesTheTotalsItMust) {
    // In the case with each kind, the second engine replaces 7.5 by 20 and keeps its first place:
    // 20 + 10 + 2.5 = 32.5. In the upgrade case the total is 3 + 4 + 1 = 8, while the part sum
    // stays at 4.
    const Case cases[] = {
        {"one exhaust", {{Step::Fit, Ex, 5}}, {5, 5, 5, 0, 0, 0, {Ex}}},
        {"a weaker exhaust replaces the stronger",
         {{Step::Fit, Ex, 5}, {Step::Fit, Ex, 3}},
         {3, 3, 3, 0, 0, 0, {Ex}}},
        {"the same entry twice counts once",
         {{Step::Fit, Ex, 5}, {Step::Fit, Ex, 5}},
         {5, 5, 5, 0, 0, 0, {Ex}}},
        {"rims count but are never listed", {{Step::Fit, Ri, 4}, {Step::Fit, Ri, 6}}, {6, 6, 0, 0, 0, 6, {}}},
        {"parts of each kind, listed in the order first fitted",
         {{Step::Fit, En, 7.5f}, {Step::Fit, Ex, 10}, {Step::Fit, Sp, 2.5f}, {Step::Fit, En, 20}},
         {32.5f, 32.5f, 10, 2.5f, 20, 0, {En, Ex, Sp}}},
        {"a knock-off takes the part's power and listing",
         {{Step::Fit, Ex, 5}, {Step::Fit, Sp, 4}, {Step::KnockOff, Ex, 0}},
         {4, 4, 0, 4, 0, 0, {Sp}}},
        {"a part fitted again after its knock-off",
         {{Step::Fit, Ex, 5}, {Step::KnockOff, Ex, 0}, {Step::Fit, Ex, 3}},
         {3, 3, 3, 0, 0, 0, {Ex}}},
        {"upgrades start the total, not the part powers",
         {{Step::Start, Ex, 3}, {Step::Fit, Sp, 4}, {Step::Upgrade}},
         {8, 4, 0, 4, 0, 0, {Sp}}},
        {"prizes show in the total only",
         {{Step::Fit, En, 2}, {Step::Prize, Ex, 1}, {Step::Prize, Ex, 1}},
         {4, 2, 0, 0, 2, 0, {En}}},
        {"kinds without power change nothing",
         {{Step::Fit, TuneType::Color, 9},
          {Step::Fit, TuneType::Window, 9},
          {Step::Fit, TuneType::Coating, 9}},
         {0, 0, 0, 0, 0, 0, {}}},
        {"a negative entry lowers the total",
         {{Step::Start, Ex, 2}, {Step::Fit, Sp, -1.5f}},
         {0.5f, -1.5f, 0, -1.5f, 0, 0, {Sp}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarPower power;
        for (const Step& s : c.steps) Apply(power, s);
        EXPECT_FLOAT_EQ(power.totalPowerIncrease, c.want.total);
        EXPECT_FLOAT_EQ(power.GetTotalPowerIncrease(), c.want.parts);
        EXPECT_EQ(power.exhaustPowerIncrease, c.want.exhaust);
        EXPECT_EQ(power.spoilerPowerIncrease, c.want.spoiler);
        EXPECT_EQ(power.enginePowerIncrease, c.want.engine);
        EXPECT_EQ(power.rimsPowerIncrease, c.want.rims);
        std::vector<TuneType> listed;
        for (const CarPart& part : power.carPartList) {
            listed.push_back(part.type);
            // as_const selects the const form of PartPower, so the check cannot alter the model it
            // reads.
            EXPECT_EQ(part.powerIncrease, std::as_const(power).PartPower(part.type))
                << "a listed part carries its kind's power";
        }
        EXPECT_EQ(listed, c.want.listed);
    }
}

TEST(CarPowerTest, AFittingReturnsTheChangeAndKeepsTheTotalBeforeIt) {
    CarPower power;
    power.StartFromUpgrades(3.0f);
    EXPECT_EQ(power.Fit(Ex, 5.0f, nullptr), 5.0f);
    // The replacement gives 3 - 5 = -2 and takes the total from 8 to 6. The 8 is what
    // oldPowerIncrease holds from here on.
    EXPECT_EQ(power.Fit(Ex, 3.0f, nullptr), -2.0f);
    EXPECT_EQ(power.oldPowerIncrease, 8.0f);
    EXPECT_EQ(power.Fit(TuneType::Color, 3.0f, nullptr), 0.0f);
    EXPECT_EQ(power.oldPowerIncrease, 8.0f) << "paint is no fitting of power";
    // Returns the removed part with the power it had, 3, the second exhaust's and not the first's.
    const CarPart gone = power.KnockOff(0);
    EXPECT_EQ(gone.type, Ex);
    EXPECT_EQ(gone.powerIncrease, 3.0f);
    EXPECT_EQ(power.oldPowerIncrease, 8.0f) << "a knock-off keeps the total before the last fitting";
    // Fitting and removing parts leave the share from upgrades as it was.
    EXPECT_EQ(power.powerIncreaseFromUpgrades, 3.0f);
}

}  // namespace
