// Gates: what each shows, how a pair and a single gate are coloured as parts are fitted, the
// rewarded gate, and the fly texts above the car.
#include <set>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/sdk/RemoteConfigValues.h"
#include "tests/game/runner/RunnerTestSupport.h"
#include "tests/game/tuning/TuningTestSupport.h"

namespace game_testing {
namespace {

using GateTest = TuningTest;

LevelSettings Pair(TuneType left, int leftIndex, TuneType right, int rightIndex) {
    LevelSettings s;
    s.leftGateType = left;
    s.leftGateIndex = leftIndex;
    s.rightGateType = right;
    s.rightGateIndex = rightIndex;
    return s;
}

LevelSettings Single(TuneType type, int index) {
    LevelSettings s;
    s.singleGate = true;
    s.singleGateType = type;
    s.singleGateIndex = index;
    return s;
}

// Exhaust 0 is worth 5, exhaust 1 3, exhaust 2 2; spoilers 0, 1 and 2 are worth 3, 1 and 2.
void SetPowers(GameWorld& world) {
    const float exhausts[] = {5, 3, 2};
    const float spoilers[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        world.Entry(TuneType::Exhaust, i).powerIncrease = exhausts[i];
        world.Entry(TuneType::Spoiler, i).powerIncrease = spoilers[i];
    }
}

TEST_F(GateTest, APairIsColouredByWhichIsBetterAndASingleGateByGainOrLoss) {
    struct Case {
        const char* name;
        LevelSettings slot;
        // Re-evaluated once before and once after fitting these; no re-evaluation when empty
        // and not asked for.
        bool reevaluate;
        std::vector<int> exhaustsFitted;
        const char* gate1;
        const char* gate2;
        const char* single;
        const char* text1;
    };
    const Case cases[] = {
        {"5 and 3 as built",
         Pair(TuneType::Exhaust, 0, TuneType::Spoiler, 0),
         false,
         {},
         "best",
         "good",
         "",
         "  +5 <sprite index=0>"},
        {"nets 0 and 3",
         Pair(TuneType::Exhaust, 0, TuneType::Spoiler, 0),
         true,
         {0},
         "good",
         "best",
         "",
         "  +0 <sprite index=0>"},
        {"nets -2 and 1",
         Pair(TuneType::Exhaust, 1, TuneType::Spoiler, 1),
         true,
         {0},
         "bad",
         "best",
         "",
         "  -2 <sprite index=0>"},
        {"equal nets",
         Pair(TuneType::Exhaust, 2, TuneType::Spoiler, 2),
         true,
         {},
         "best",
         "best",
         "",
         "  +2 <sprite index=0>"},
        {"single gain, then 0 keeps its colour", Single(TuneType::Exhaust, 0), true, {0}, "", "", "good", ""},
        {"single loss", Single(TuneType::Exhaust, 1), true, {0}, "", "", "bad", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld world;
        SetPowers(world);
        world.levels->levelData[0].levelSettings[0] = c.slot;
        CarTuningManager& tuning = Start(world);
        GateGroup& group = *world.Group(0);
        if (c.reevaluate) world.CurrentLevel()->ReEvalueteGatePowersAndColors();
        for (int index : c.exhaustsFitted) tuning.TuneCar(TuneType::Exhaust, index);
        if (c.reevaluate) world.CurrentLevel()->ReEvalueteGatePowersAndColors();
        if (*c.gate1) {
            EXPECT_EQ(group.ColorName(*group.gate1), c.gate1);
        }
        if (*c.gate2) {
            EXPECT_EQ(group.ColorName(*group.gate2), c.gate2);
        }
        if (*c.single) {
            EXPECT_EQ(group.ColorName(*group.singleGate), c.single);
        }
        if (*c.text1) {
            EXPECT_EQ(group.gate1->powerText->text, c.text1);
        }
        EXPECT_EQ(group.gate1->gameObject().activeSelf(), !c.slot.singleGate);
        EXPECT_EQ(group.singleGate->gameObject().activeSelf(), c.slot.singleGate);
    }
}

// The car is never steered and runs on the centre line; the pair stands `offset` metres to its
// left, which puts the car that far right of the pair's middle. The car's trigger meets each
// gate's trigger edge to edge on the centre line.
TEST_F(GateTest, AChoiceThroughAPairFitsAtMostOnePart) {
    struct Case {
        const char* name;
        float offset;
        // 0: as built; wider, the car reaches deep into both gates at once.
        float carWidth;
        // Moves the pair this far while the car is between its gates.
        float shiftBetween;
        float exhaust;  // left gate
        float spoiler;  // right gate
    };
    const Case cases[] = {
        {"centre line: edge contact with both", 0.0f, 0, 0, 0, 0},
        {"half a millimetre right: still edge contact", 0.0005f, 0, 0, 0, 0},
        {"a centimetre left", -0.01f, 0, 0, 1, 0},
        {"a centimetre right", 0.01f, 0, 0, 0, 1},
        {"half a metre left", -0.5f, 0, 0, 1, 0},
        {"half a metre right", 0.5f, 0, 0, 0, 1},
        {"edge contact, then the right gate comes over the car", 0.0f, 0, 0.3f, 0, 1},
        {"wide car inside both: the first passed closes the pair", 0.0f, 2.5f, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld world;
        std::vector<LevelSettings>& slots = world.levels->levelData[0].levelSettings;
        slots[0] = Pair(TuneType::Exhaust, 0, TuneType::Spoiler, 0);
        for (size_t k = 1; k < slots.size(); ++k) slots[k].deactivateGate = true;
        CarTuningManager& tuning = Start(world);
        PlayerController& car = *world.Car();
        if (c.carWidth > 0) car.GetComponent<engine::BoxCollider>()->size.x = c.carWidth;
        GateGroup& group = *world.Group(0);
        auto shift = [&group](float x) {
            group.positioner->motionOffset.x -= x;
            group.positioner->RebuildImmediate();
        };
        shift(c.offset);
        const float gateZ = group.transform().position().z;
        auto driveTo = [&](float z) {
            for (int guard = 0; guard < 60 * 30 && car.transform().position().z < z; ++guard) world.Frames(1);
        };
        world.TouchBegan(540, 900);
        world.Frames(1);
        world.TouchEnded(540, 900);
        driveTo(gateZ - 1.0f);  // the car's length spans the gates
        if (c.shiftBetween != 0) shift(c.shiftBetween);
        driveTo(gateZ + 5.0f);
        ASSERT_EQ(car.splineFollower->motionOffset.x, 0.0f);
        EXPECT_EQ(tuning.power.exhaustPowerIncrease, c.exhaust);
        EXPECT_EQ(tuning.power.spoilerPowerIncrease, c.spoiler);
        EXPECT_EQ(group.gate1->gameObject().activeSelf(), c.exhaust == 0) << "a used gate is hidden";
        EXPECT_EQ(group.gate2->gameObject().activeSelf(), c.spoiler == 0);
    }
}

// The camera follows the car through the pair: the gate not taken shrinks out of its way
// before it gets there (it filled half the screen), and stays counted as shown.
TEST_F(GateTest, TheGateNotTakenShrinksAwayBeforeTheCameraComes) {
    GameWorld world;
    std::vector<LevelSettings>& slots = world.levels->levelData[0].levelSettings;
    slots[0] = Pair(TuneType::Exhaust, 0, TuneType::Spoiler, 0);
    for (size_t k = 1; k < slots.size(); ++k) slots[k].deactivateGate = true;
    Start(world);
    PlayerController& car = *world.Car();
    GateGroup& group = *world.Group(0);
    group.positioner->motionOffset.x += 0.5f;  // the car goes through the left gate
    group.positioner->RebuildImmediate();
    const float gateZ = group.transform().position().z;
    world.TouchBegan(540, 900);
    world.Frames(1);
    world.TouchEnded(540, 900);
    for (int guard = 0; guard < 60 * 30 && !group.IsClosed(); ++guard) world.Frames(1);
    ASSERT_TRUE(group.IsClosed());
    world.Frames(18);  // 0.3 s
    EXPECT_LT(car.transform().position().z, gateZ + 6.0f) << "the camera, some metres behind, not there yet";
    EXPECT_TRUE(group.gate2->gameObject().activeSelf());
    EXPECT_EQ(group.gate2->transform().localScale, engine::Vec3::zero);

    group.Initialize();
    EXPECT_EQ(group.gate2->transform().localScale, engine::Vec3::one) << "readied again at full size";
}

TEST_F(GateTest, EachKindHasItsHeaderAndColourKindsShowTheirTintInsteadOfTheIcon) {
    struct Case {
        TuneType type;
        const char* header;
        bool powered;
    };
    const Case cases[] = {
        {TuneType::Exhaust, "EXHAUST", true},         {TuneType::Spoiler, "SPOILER", true},
        {TuneType::Color, "\nCOLOR", false},          {TuneType::Rim, "RIMS", true},
        {TuneType::Window, "\nWINDOWS", false},       {TuneType::Engine, "ENGINE", true},
        {TuneType::RearLights, "REAR LIGHTS", false}, {TuneType::FrontLights, "FRONT LIGHTS", false},
        {TuneType::Coating, "\nCOATING", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(TuneTypeName(c.type));
        GameWorld world;
        world.levels->levelData[0].levelSettings[0] = Pair(c.type, 4, TuneType::Exhaust, 0);
        Start(world);
        const Gate& gate = *world.Group(0)->gate1;
        const Tune& entry = world.Entry(c.type, 4);
        EXPECT_EQ(gate.headerText->text, c.header);
        EXPECT_EQ(gate.powerText->gameObject().activeSelf(), c.powered);
        if (c.powered) {
            EXPECT_EQ(gate.powerText->text, "  +5 <sprite index=0>");
        }
        const bool bucket = c.type == TuneType::Color, window = c.type == TuneType::Window;
        EXPECT_EQ(gate.colorBucketHolder->activeSelf(), bucket);
        EXPECT_EQ(gate.colorWindowHolder->activeSelf(), window);
        EXPECT_EQ(gate.iconRenderer->enabled(), !bucket && !window);
        EXPECT_EQ(gate.iconRenderer->sprite, entry.icon);
        if (bucket) {
            EXPECT_EQ(gate.colorBucketColoredPart->color, entry.color);
        }
        if (window) {
            EXPECT_EQ(gate.windowColoredPart->color, entry.color);
        }
        EXPECT_FALSE(gate.videoIconObject->activeSelf());
    }
    EXPECT_STREQ(Gate::HeaderOf(static_cast<TuneType>(9)), "TYPE_MISSING");
}

// The remote adjustment is added to every entry, also to those worth nothing; only the base
// power decides whether the power line shows.
TEST_F(GateTest, TheRemoteAdjustmentAddsToEveryEntryWhatTheGateShowsAndFits) {
    struct Reset {
        ~Reset() { ZephlinSDK::RemoteConfigValues::ResetToDefaults(); }
    } reset;
    GameWorld world;
    // After assembly: the remote configuration resets its values when it wakes.
    ZephlinSDK::RemoteConfigValues::runnerGatePowerAdjustment = 0.5f;
    world.levels->levelData[0].levelSettings[0] = Pair(TuneType::Exhaust, 4, TuneType::Color, 0);
    CarTuningManager& tuning = Start(world);
    const GateGroup& group = *world.Group(0);
    EXPECT_EQ(group.gate1->powerText->text, "  +5.5 <sprite index=0>");
    EXPECT_EQ(group.gate2->gatePower, 0.5f);
    EXPECT_FALSE(group.gate2->powerText->gameObject().activeSelf());
    EXPECT_EQ(group.ColorName(*group.gate1), "best");
    tuning.TuneCar(TuneType::Exhaust, 4);
    EXPECT_EQ(tuning.power.exhaustPowerIncrease, 5.5f);
    EXPECT_EQ(tuning.power.carPartList.at(0).powerIncrease, 5.5f);
}

// Rewarded adverts are set up 5 s after the advert network starts and take half a second to load.
constexpr int kAdvertsLoaded = 60 * 6;

TEST_F(GateTest, ARewardedGateFitsTheTenthEntryOfAKindDrawnAtRandom) {
    LevelSettings slot;
    slot.rewardedGate = true;
    slot.singleGateType = TuneType::Exhaust;
    slot.singleGateIndex = 2;
    std::set<TuneType> drawn;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        GameWorld world;
        world.levels->levelData[0].levelSettings[0] = slot;
        world.Frames(kAdvertsLoaded);
        engine::Random::InitState(seed);
        Start(world);
        GateGroup& group = *world.Group(0);
        const Gate& gate = *group.singleGate;
        ASSERT_TRUE(gate.isRewardedGate);
        EXPECT_TRUE(gate.gameObject().activeSelf());
        EXPECT_FALSE(group.gate1->gameObject().activeSelf());
        EXPECT_EQ(group.positioner->motionOffset.x, 0.0f) << "not marked single: in the middle";
        EXPECT_EQ(gate.index, 9);
        EXPECT_EQ(gate.gatePower, 10.0f) << "the power of entry 9 of the drawn kind";
        EXPECT_EQ(gate.headerText->text, "PREMIUM");
        EXPECT_EQ(gate.headerText->color, group.rewardedHeaderTextColor);
        EXPECT_FALSE(gate.powerText->gameObject().activeSelf());
        EXPECT_TRUE(gate.videoIconObject->activeSelf());
        EXPECT_EQ(group.ColorName(gate), "rewarded");
        EXPECT_EQ(gate.gateMeshRenderer->material()->color(), group.rewardedGateMaterialColor);
        EXPECT_EQ(gate.gateTableRenderer->material()->color(), group.rewardedGateMaterialColor);
        drawn.insert(gate.type);
    }
    EXPECT_EQ(drawn,
              (std::set<TuneType>{TuneType::Spoiler, TuneType::Exhaust, TuneType::Engine, TuneType::Rim}));

    GameWorld world;
    world.levels->levelData[0].levelSettings[0] = slot;
    // The car drives on while the advert runs: no other gate stands in its way.
    for (size_t k = 1; k < world.levels->levelData[0].levelSettings.size(); ++k)
        world.levels->levelData[0].levelSettings[k].deactivateGate = true;
    world.Frames(kAdvertsLoaded);
    CarTuningManager& tuning = Start(world);
    const Gate& gate = *world.Group(0)->singleGate;
    // Read halfway through each 0.8 s icon.
    std::vector<std::string> icons;
    world.Frames(24);
    for (int i = 0; i < 5; ++i) {
        icons.push_back(gate.iconRenderer->sprite);
        world.Frames(48);
    }
    EXPECT_TRUE(gate.iconRenderer->enabled());
    EXPECT_EQ(icons, (std::vector<std::string>{"Rim9", "Spoiler9", "Engine9", "Exhaust9", "Rim9"}));

    world.TouchBegan(540, 900);
    world.Frames(1);
    world.TouchEnded(540, 900);
    for (int guard = 0; guard < 600 && Distance(*world.Car()) < 35; ++guard) world.Frames(1);
    world.Frames(60 * 6);  // the advert runs 5 s and is watched to the end
    EXPECT_FALSE(gate.gateParent->activeSelf()) << "used";
    const float fitted = gate.type == TuneType::Exhaust   ? tuning.power.exhaustPowerIncrease
                         : gate.type == TuneType::Spoiler ? tuning.power.spoilerPowerIncrease
                         : gate.type == TuneType::Engine  ? tuning.power.enginePowerIncrease
                                                          : tuning.power.rimsPowerIncrease;
    EXPECT_EQ(fitted, 10.0f) << "entry 9 of " << TuneTypeName(gate.type);
    EXPECT_EQ(tuning.power.totalPowerIncrease, 10.0f);
}

// Where the host does not hold the game under the advert, the car may pass the next rewarded
// gate before the advert closes; the reward still fits the gate that asked for it, and the
// second gate's request, made while the first advert shows, gets nothing and leaves it be.
TEST_F(GateTest, TheRewardFitsTheRewardedGateThatAskedEvenWhenTheCarPassedAnotherMeanwhile) {
    GameWorld world;
    auto& settings = world.levels->levelData[0].levelSettings;
    settings[0].rewardedGate = true;
    settings[1].rewardedGate = true;
    for (size_t k = 2; k < settings.size(); ++k) settings[k].deactivateGate = true;
    engine::AdNetwork& ads = world.scene.System<engine::Services>().ads;
    ads.SetSettings({1.0f, 0.5f, /*advertLength=*/12.0f});
    world.Frames(kAdvertsLoaded);
    CarTuningManager& tuning = Start(world);
    const Gate& first = *world.Group(0)->singleGate;
    const Gate& second = *world.Group(1)->singleGate;

    world.TouchBegan(540, 900);
    world.Frames(1);
    world.TouchEnded(540, 900);
    const double past = world.Group(1)->positioner->distance() + 5.0;
    for (int guard = 0; guard < 60 * 20 && Distance(*world.Car()) < past; ++guard) world.Frames(1);
    ASSERT_GE(Distance(*world.Car()), past);
    ASSERT_NE(ads.showing(), nullptr) << "the car passed the second gate while the first's advert ran";
    for (int guard = 0; guard < 60 * 15 && ads.showing(); ++guard) world.Frames(1);
    world.Frames(2);
    EXPECT_FALSE(first.gateParent->activeSelf()) << "the first gate was rewarded";
    EXPECT_TRUE(second.gateParent->activeSelf()) << "the second gate was not";
    EXPECT_EQ(tuning.power.totalPowerIncrease, 10.0f) << "one entry 9 fitted";
}

// The slot names exhaust 2 (worth 3); the gate fits entry 9 (worth 10) of the kind it drew.
TEST_F(GateTest, ARewardedGateIsValuedByTheEntryItWillFit) {
    struct Case {
        const char* name;
        int fittedOfDrawnKind;  // -1: nothing fitted
        float net;
        const char* color;
    };
    const Case cases[] = {
        {"nothing fitted", -1, 10, "good"},
        {"entry 5 fitted, worth 6", 5, 4, "good"},
        {"entry 9 fitted: no gain keeps its colour", 9, 0, "rewarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld world;
        LevelSettings& slot = world.levels->levelData[0].levelSettings[0];
        slot.rewardedGate = true;
        slot.singleGateType = TuneType::Exhaust;
        slot.singleGateIndex = 2;
        CarTuningManager& tuning = Start(world);
        GateGroup& group = *world.Group(0);
        const Gate& gate = *group.singleGate;
        if (c.fittedOfDrawnKind >= 0) tuning.TuneCar(gate.type, c.fittedOfDrawnKind);
        world.CurrentLevel()->ReEvalueteGatePowersAndColors();
        EXPECT_EQ(gate.netGatePower, c.net);
        EXPECT_EQ(group.ColorName(gate), c.color);
    }
}

// A part knocked off by a wall counts at once: the gates offer their whole power again.
TEST_F(GateTest, AKnockedOffPartIsOfferedAgainAtItsFullPower) {
    GameWorld world;
    world.levels->levelData[0].levelSettings[0] = Pair(TuneType::Exhaust, 4, TuneType::Spoiler, 3);
    CarTuningManager& tuning = Start(world);
    const GateGroup& group = *world.Group(0);
    tuning.TuneCar(TuneType::Exhaust, 4);
    world.CurrentLevel()->ReEvalueteGatePowersAndColors();
    ASSERT_EQ(group.gate1->powerText->text, "  +0 <sprite index=0>");
    ASSERT_EQ(group.ColorName(*group.gate1), "good");

    tuning.RemoveRandomPart();  // the exhaust is the only part listed
    EXPECT_EQ(tuning.power.exhaustPowerIncrease, 0.0f);
    EXPECT_EQ(group.gate1->powerText->text, "  +5 <sprite index=0>");
    EXPECT_EQ(group.ColorName(*group.gate1), "best");
    EXPECT_EQ(group.ColorName(*group.gate2), "good");
}

TEST_F(GateTest, FlyTextsRiseAndFadeAndARunOutPoolShowsNothingMore) {
    GameWorld world;  // three fly texts
    CarTuningManager& tuning = Start(world);
    PowerText& fly = *tuning.powerTextComponent;
    const engine::Vector3 start = fly.textStartPosition;
    for (int i = 0; i < 4; ++i) tuning.AddPower(1.0f);
    EXPECT_EQ(FlyTexts(world), (std::vector<std::string>{"+1 green", "+1 green", "+1 green"}));
    EXPECT_TRUE(log.Contains("No Text Found!"));
    EXPECT_EQ(tuning.power.totalPowerIncrease, 4.0f) << "the power still counts";

    world.Frames(15);  // half of flyTime 0.5 s
    const engine::Text& first = *fly.flyTextPool[0];
    EXPECT_NEAR(first.transform().localPosition.z, start.z + 0.5f * fly.flyDistance, 0.05f);
    EXPECT_NEAR(first.color.a, 0.5f, 0.05f);
    world.Frames(16);
    EXPECT_EQ(FlyTexts(world), std::vector<std::string>{}) << "free again once faded out";

    tuning.AddPower(-2.0f);
    EXPECT_EQ(FlyTexts(world), std::vector<std::string>{"-2 red"});
    EXPECT_NEAR(first.transform().localPosition.z, start.z, 0.05f) << "back at the start";
}

}  // namespace
}  // namespace game_testing
