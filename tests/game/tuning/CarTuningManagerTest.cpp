// The power model: what a fitting, a knock-off and a drift prize do to the part powers, the
// power number, the fly texts and the tuning sound.
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/NumberFormat.h"
#include "tests/game/tuning/TuningTestSupport.h"

namespace game_testing {
namespace {

using CarTuningManagerTest = TuningTest;

// Runs the tuning manager inside a game world and checks that one change of parts shows alike in
// the power model, the label, the fly texts and the sounds. A test sets entry powers where it
// needs known numbers, calls Start, then tunes, knocks off or adds power. Settle lets the running
// label count and effects finish before the final text is read. The last test drops fixed examples
// and checks the sums after each step of a long random sequence.
TEST_F(CarTuningManagerTest, TheSameEntryAgainChangesNoPowerButSoundsAsASuccess) {
    GameWorld world;
    CarTuningManager& tuning = Start(world);
    world.Entry(TuneType::Exhaust, 4).powerIncrease = 5.0f;
    tuning.TuneCar(TuneType::Exhaust, 4);
    EXPECT_EQ(FlyTexts(world), std::vector<std::string>{"+5 green"});
    EXPECT_EQ(Sounds(world), std::vector<std::string>{"gateSuccessSound"});
    EXPECT_FLOAT_EQ(EnginePitch(world), 0.02f);
    Settle(world);

    tuning.TuneCar(TuneType::Exhaust, 4);
    EXPECT_EQ(FlyTexts(world), std::vector<std::string>{}) << "a change of 0 shows no fly text";
    EXPECT_EQ(Sounds(world), std::vector<std::string>{"gateSuccessSound"});
    // A success raises the pitch by 0.02, so two of them give 0.04. A change of 0 is on the
    // success side; a negative one is not.
    EXPECT_FLOAT_EQ(EnginePitch(world), 0.04f) << "0 counts as a success";
    EXPECT_EQ(tuning.power.totalPowerIncrease, 5.0f);
    EXPECT_EQ(tuning.power.exhaustPowerIncrease, 5.0f);
    EXPECT_EQ(tuning.power.carPartList.size(), 1u);
    Settle(world);
    EXPECT_EQ(tuning.powerText->text, "+5 <sprite index=0>");
}

TEST_F(CarTuningManagerTest, AWeakerPartOfTheSameKindLowersThePowerAsAFailure) {
    GameWorld world;
    CarTuningManager& tuning = Start(world);
    world.Entry(TuneType::Exhaust, 0).powerIncrease = 5.0f;
    world.Entry(TuneType::Exhaust, 1).powerIncrease = 3.0f;
    tuning.TuneCar(TuneType::Exhaust, 0);
    Settle(world);
    // Read and dropped, so the check below sees the sound of the second fitting alone.
    Sounds(world);

    tuning.TuneCar(TuneType::Exhaust, 1);
    EXPECT_EQ(tuning.power.totalPowerIncrease, 3.0f);
    // The total before this fitting, from which the label counts down.
    EXPECT_EQ(tuning.power.oldPowerIncrease, 5.0f);
    // The fly text shows the difference, 3 - 5, and not the new part's power.
    EXPECT_EQ(FlyTexts(world), std::vector<std::string>{"-2 red"});
    EXPECT_EQ(Sounds(world), std::vector<std::string>{"gateFailSound"});
    EXPECT_FLOAT_EQ(EnginePitch(world), 0.0f) << "lowered from 0.02";
    ASSERT_EQ(tuning.power.carPartList.size(), 1u) << "the new exhaust replaces the old one";
    EXPECT_EQ(tuning.power.carPartList[0].partObject, tuning.visuals.exhaustList[1]);
    EXPECT_EQ(tuning.power.carPartList[0].powerIncrease, 3.0f);
    // The replaced exhaust has to be switched off, or both would be visible on the car.
    EXPECT_FALSE(tuning.visuals.exhaustList[0]->activeSelf());
    world.Frames(10);
    // The first two characters are the sign and one digit, so "+4" reads as 4. This works while
    // the number has a single digit.
    EXPECT_GT(std::stof(tuning.powerText->text.substr(0, 2)), 3.0f) << "the label counts down over 0.5 s";
    Settle(world);
    EXPECT_EQ(tuning.powerText->text, "+3 <sprite index=0>");
}

TEST_F(CarTuningManagerTest, AWallWithOnlyRimsFittedRemovesNothing) {
    GameWorld world;
    CarTuningManager& tuning = Start(world);
    tuning.TuneCar(TuneType::Rim, 2);
    Settle(world);
    // The draw is made from carPartList, where rims are never entered, so it finds nothing
    // although the rims give 3.
    tuning.RemoveRandomPart();
    EXPECT_TRUE(log.Contains("NO PART TO REMOVE"));
    EXPECT_EQ(tuning.power.rimsPowerIncrease, 3.0f);
    EXPECT_EQ(tuning.power.totalPowerIncrease, 3.0f);
    EXPECT_EQ(FlyTexts(world), std::vector<std::string>{});
}

// Exhaust 5 and spoiler 4 fitted from the pair of gates ahead; each wall draws one of the two.
TEST_F(CarTuningManagerTest, AWallKnocksOffOneOfTwoPartsAndItsGateShowsItsFullPowerAgain) {
    GameWorld world;
    world.Entry(TuneType::Exhaust, 0).powerIncrease = 5.0f;
    world.Entry(TuneType::Spoiler, 0).powerIncrease = 4.0f;
    // Set before Start, so that the group fetched below has these two kinds on its gates.
    LevelSettings& slot = world.levels->levelData[0].levelSettings[1];
    slot.leftGateType = TuneType::Exhaust;
    slot.rightGateType = TuneType::Spoiler;
    CarTuningManager& tuning = Start(world);
    GateGroup& group = *world.Group(1);
    std::set<TuneType> removed;
    // Several seeds are tried because one draw can take just one of the two parts.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // Both parts are fitted again in each round. The one that survived the last wall changes
        // by 0 and the lost one comes back, so each round starts from 5 + 4 = 9.
        tuning.TuneCar(TuneType::Exhaust, 0);
        tuning.TuneCar(TuneType::Spoiler, 0);
        Settle(world);
        ASSERT_EQ(tuning.power.totalPowerIncrease, 9.0f);

        // Seeded right before the draw, so that nothing the fittings or frames take from the
        // generator can shift it.
        engine::Random::InitState(seed);
        tuning.RemoveRandomPart();
        ASSERT_EQ(tuning.power.carPartList.size(), 1u);
        // One part is left; if it is the spoiler, the exhaust was taken.
        const bool exhaustGone = tuning.power.carPartList[0].type == TuneType::Spoiler;
        removed.insert(exhaustGone ? TuneType::Exhaust : TuneType::Spoiler);
        EXPECT_EQ(tuning.power.exhaustPowerIncrease, exhaustGone ? 0.0f : 5.0f);
        EXPECT_EQ(tuning.power.spoilerPowerIncrease, exhaustGone ? 4.0f : 0.0f);
        EXPECT_EQ(tuning.power.totalPowerIncrease, exhaustGone ? 4.0f : 5.0f);
        EXPECT_EQ(FlyTexts(world), std::vector<std::string>{exhaustGone ? "-5 red" : "-4 red"});

        // The gates have to be told to work out their texts again. A gate shows its entry's power
        // less the power fitted now: with the exhaust gone that is 5 - 0 = +5 on its gate and 4 -
        // 4 = +0 on the other.
        world.CurrentLevel()->ReEvalueteGatePowersAndColors();
        EXPECT_EQ(group.gate1->powerText->text,
                  exhaustGone ? "  +5 <sprite index=0>" : "  +0 <sprite index=0>");
        EXPECT_EQ(group.gate2->powerText->text,
                  exhaustGone ? "  +0 <sprite index=0>" : "  +4 <sprite index=0>");
    }
    // Both parts must have been drawn at least once, or one half of the checks above never ran.
    EXPECT_EQ(removed, (std::set<TuneType>{TuneType::Exhaust, TuneType::Spoiler}));
}

TEST_F(CarTuningManagerTest, APowerBelowOneHalfShowsItsSignAloneAndZeroShowsZero) {
    GameWorld world;
    CarTuningManager& tuning = Start(world);
    world.Entry(TuneType::Spoiler, 0).powerIncrease = 0.3f;
    tuning.TuneCar(TuneType::Spoiler, 0);
    Settle(world);
    // The label's pattern picks its section by sign. 0.3 counts as positive and gets the plus, but
    // rounds to 0, for which "#" prints no digit.
    EXPECT_EQ(tuning.powerText->text, "+ <sprite index=0>");
    tuning.RemoveRandomPart();
    Settle(world);
    // With its one part gone the power is exactly 0 and takes the pattern's third section, a plain
    // 0 without a sign.
    EXPECT_EQ(tuning.powerText->text, "0 <sprite index=0>");
}

TEST_F(CarTuningManagerTest, ADriftPrizeRaisesThePowerNumberButNotWhatTheDragRaceGets) {
    GameWorld world;
    CarTuningManager& tuning = Start(world);
    tuning.TuneCar(TuneType::Engine, 1);
    Settle(world);
    tuning.AddPower(1.0f);
    tuning.AddPower(1.0f);
    EXPECT_TRUE(log.Contains("8"));
    // Each prize has its own fly text; the two are not merged into a +2.
    EXPECT_EQ(FlyTexts(world), (std::vector<std::string>{"+1 green", "+1 green"}));
    Settle(world);
    EXPECT_EQ(tuning.power.totalPowerIncrease, 4.0f);
    EXPECT_EQ(tuning.powerText->text, "+4 <sprite index=0>");
    // The engine part gives 2 and the prizes 2 more. The label shows the sum of 4, while the value
    // handed on stays at the part's 2.
    EXPECT_EQ(tuning.GetTotalPowerIncrease(), 2.0f);
}

TEST_F(CarTuningManagerTest, LightsGatesAndUnknownKindsChangeNothing) {
    GameWorld world;
    CarTuningManager& tuning = Start(world);
    tuning.TuneCar(TuneType::Exhaust, 2);
    Settle(world);
    Sounds(world);
    // Drops the lines logged so far, so the last check can demand that the calls below log
    // nothing.
    log.Lines();
    tuning.TuneCar(TuneType::RearLights, 3);
    tuning.TuneCar(TuneType::FrontLights, 3);
    // 42 is not one of the named kinds; a value like this must fall through without touching the
    // power.
    tuning.TuneCar(static_cast<TuneType>(42), 0);
    world.Frames(5);
    EXPECT_EQ(tuning.power.totalPowerIncrease, 3.0f);
    EXPECT_EQ(tuning.GetTotalPowerIncrease(), 3.0f);
    EXPECT_EQ(tuning.power.carPartList.size(), 1u);
    EXPECT_EQ(FlyTexts(world), std::vector<std::string>{});
    EXPECT_EQ(Sounds(world), std::vector<std::string>{});
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

// total = the upgrade share at creation + upgrades bought since + the four part powers + drift
// prizes, and the hand-off value is the four part powers, whatever the order of events.
TEST_F(CarTuningManagerTest, ThePowerAddsUpAfterAnySequenceOfFittingsKnockOffsPrizesAndUpgrades) {
    // Stored before the world exists. The levels add up to 2 + 1 + 0 = 3, the share the total
    // starts from.
    engine::Preferences::SetString("05_DACIA_upgrades",
                                   R"({"SpeedLevel":2,"HandlingLevel":1,"AccelerationLevel":0})");
    GameWorld world;
    CarTuningManager& tuning = Start(world);
    ASSERT_EQ(tuning.power.powerIncreaseFromUpgrades, 3.0f);
    const TuneType powered[] = {TuneType::Exhaust, TuneType::Spoiler, TuneType::Rim, TuneType::Engine};
    float prizes = 0.0f;
    int upgrades = 0;
    // The fixed seed makes the sequence repeat, so a failure at some step can be reached again.
    // RemoveRandomPart draws from the same generator.
    engine::Random::InitState(2024);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        // The upper bound is exclusive, giving 0 to 9: six values fit a part, two knock one off,
        // one adds a prize and one buys an upgrade.
        const int op = engine::Random::Range(0, 10);
        if (op < 6) {
            tuning.TuneCar(powered[engine::Random::Range(0, 4)], engine::Random::Range(0, 10));
        } else if (op < 8) {
            // Also runs while no part is listed, and must then leave the sums as they are.
            tuning.RemoveRandomPart();
        } else if (op == 8) {
            const float prize = static_cast<float>(engine::Random::Range(1, 3));
            tuning.AddPower(prize);
            prizes += prize;
        } else {
            // The step number picks one of the three upgrades; whichever it is, the total rises by
            // 1.
            if (step % 3 == 0) tuning.UpdateTopSpeed();
            if (step % 3 == 1) tuning.UpdateHandling();
            if (step % 3 == 2) tuning.UpdateAcceleration();
            ++upgrades;
        }
        // Between 0 and 2 frames pass, far too few for a label count to finish, so counts overlap
        // as they would in quick play.
        world.Frames(engine::Random::Range(0, 3));

        const float parts = tuning.power.exhaustPowerIncrease + tuning.power.spoilerPowerIncrease +
                            tuning.power.rimsPowerIncrease + tuning.power.enginePowerIncrease;
        ASSERT_FLOAT_EQ(tuning.GetTotalPowerIncrease(), parts);
        // With 2 upgrades, parts worth 7 and prizes worth 3, the total must be 3 + 2 + 7 + 3 = 15.
        // Adding up from the separate figures catches a change that was booked twice or not at
        // all.
        ASSERT_FLOAT_EQ(tuning.power.totalPowerIncrease,
                        3.0f + static_cast<float>(upgrades) + parts + prizes);
        std::set<TuneType> listed;
        for (const CarPart& part : tuning.power.carPartList) {
            ASSERT_TRUE(part.type == TuneType::Exhaust || part.type == TuneType::Spoiler ||
                        part.type == TuneType::Engine);
            // insert reports false for a kind already seen, which would mean that a replaced part
            // stayed in the list.
            ASSERT_TRUE(listed.insert(part.type).second) << "one part per kind";
            const float power = part.type == TuneType::Exhaust   ? tuning.power.exhaustPowerIncrease
                                : part.type == TuneType::Spoiler ? tuning.power.spoilerPowerIncrease
                                                                 : tuning.power.enginePowerIncrease;
            ASSERT_EQ(part.powerIncrease, power);
        }
        // Compares both directions: a listed kind has power and an unlisted one has none. This
        // holds because the entries drawn here have powers other than 0.
        ASSERT_EQ(listed.count(TuneType::Exhaust) == 1, tuning.power.exhaustPowerIncrease != 0.0f);
        ASSERT_EQ(listed.count(TuneType::Spoiler) == 1, tuning.power.spoilerPowerIncrease != 0.0f);
        ASSERT_EQ(listed.count(TuneType::Engine) == 1, tuning.power.enginePowerIncrease != 0.0f);
    }
    // The count started last ends last and lands on the total.
    tuning.AddPower(1.0f);
    Settle(world);
    // The total depends on the random sequence, so the expected text is built from it with the
    // label's own pattern.
    EXPECT_EQ(tuning.powerText->text,
              engine::FormatNumber(tuning.power.totalPowerIncrease, "+#;-#;0") + " <sprite index=0>");
}

}  // namespace
}  // namespace game_testing
