/*
 * Runs the content pipeline on the shipped JSON directory and on deliberately damaged copies of
 * it. ReadContentFiles yields raw JSON, ParseContent turns that into records and reports faults of
 * shape, CheckContent tests the rules between records, and LoadContent goes from a directory to
 * finished records in one call. The fault tests damage a copy at the stage they aim at and compare
 * the whole message, so rewording a message, or changing shipped data that it quotes, breaks them.
 * An empty error means success.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "game/scene/Content.h"

using nlohmann::json;

namespace {

game::Content Shipped() {
    game::Content content;
    auto error = game::LoadContent(engine::ContentDir(), content);
    // The message is streamed only when the expectation fails, so the error is dereferenced only
    // while it holds a text. A failure is recorded but does not stop the caller, which carries on
    // with whatever content was filled.
    EXPECT_FALSE(error) << *error;
    return content;
}

// The store reports a damaged value before content loads; loading must not swallow that line.
TEST(ContentTest, LoadingKeepsTheLinesWrittenBeforeIt) {
    // Drops what earlier tests in this process wrote, so the line found below can only come from
    // this test.
    engine::Console::Take();
    engine::Debug::Log("The preference money in prefs.sqlite holds an unreadable value; it reads as absent");
    Shipped();
    const std::vector<std::string> lines = engine::Console::Take();
    // Searches the list instead of comparing it whole, as loading may write lines of its own.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "The preference money in prefs.sqlite holds an unreadable value; it reads as absent"),
              lines.end());
}

TEST(ContentTest, ShippedContentPassesAndUsesEveryLevelFeature) {
    game::Content c = Shipped();
    // The flags are only ever raised, so one matching slot, level or wall anywhere in the shipped
    // data satisfies each of them.
    bool pair = false, singleLeft = false, singleRight = false, rewarded = false, none = false, drift = false,
         money = false, wallInMoney = false, wallOutside = false, bottles = false;
    for (const game::LevelData& r : c.levels.levelData) {
        for (const game::LevelSettings& s : r.levelSettings) {
            pair |= !s.singleGate && !s.deactivateGate;
            rewarded |= s.rewardedGate;
            none |= s.deactivateGate;
            // A rewarded single gate counts only as rewarded, so the left and right flags need an
            // ordinary single gate on that side. The conditional yields one of the two variables,
            // not its value, which is why it can be assigned to.
            if (s.singleGate && !s.rewardedGate) (s.singleGateLeft ? singleLeft : singleRight) = true;
        }
        drift |= r.hasDriftSection;
        money |= r.hasMoneyCollectSection;
        bottles |= !r.nosPositionList.empty();
        for (const engine::Vector2& w : r.brickWallPositionList) {
            // The section's start is in x and its end in y, and both are compared with the wall's
            // y. The range is half open: with {200, 242} a wall at 200 is inside and one at 242 is
            // outside. In a level without a money section its walls count as outside.
            const bool inside = r.hasMoneyCollectSection && w.y >= r.moneyStartEndPositions.x &&
                                w.y < r.moneyStartEndPositions.y;
            (inside ? wallInMoney : wallOutside) = true;
        }
    }
    EXPECT_TRUE(pair && singleLeft && singleRight && rewarded && none && drift && money && wallInMoney &&
                wallOutside && bottles);
    // Levels and templates have only a lower limit, so adding more still passes. The podium count
    // is exact, and the fault text for a missing car template below quotes it too.
    EXPECT_GE(c.levels.levelData.size(), 12u);
    EXPECT_GE(c.levels.templates.size(), 5u);
    EXPECT_EQ(c.cars.podiums.size(), 11u);
}

// Faults of the rules between records, found on the records.
TEST(ContentTest, AFaultNamesTheFileTheRecordAndTheField) {
    struct Case {
        const char* want;
        std::function<void(game::Content&)> breakIt;
    };
    // The numbers in the texts follow from the edits. A track of 482 m takes about 12 s at 40 m/s,
    // under the 20 s floor, and 48.2 s at 10 m/s, over the 45 s ceiling. "SO CLOSE " fills bytes 0
    // to 8, so the three-byte character after it starts at byte 9. The car put on podiums[1] is
    // reported at podiums[2], where the tier falls back.
    const Case cases[] = {
        {"levels.json: levelData[3].levelSettings[1].leftGateIndex: 12 is beyond engineTuneList (10 entries)",
         [](game::Content& c) {
             // Both fields are set so that the text names engineTuneList whatever kind the shipped
             // gate has. With 10 entries the valid indexes are 0 to 9.
             c.levels.levelData[3].levelSettings[1].leftGateType = game::TuneType::Engine;
             c.levels.levelData[3].levelSettings[1].leftGateIndex = 12;
         }},
        {"tuning.json: spoilerTuneList: has 9 entries; every catalogue list needs at least 10",
         [](game::Content& c) { c.tuning.List(game::TuneType::Spoiler).pop_back(); }},
        {"cars.json: podiums[2].CarSelection: breaks the tier order B, A, S, S+",
         [](game::Content& c) { c.cars.podiums[1].CarSelection = game::PodiumCars::Lamborghini; }},
        {"cars.json: carTemplates: has 10 entries for 11 podiums; one car template per podium is needed",
         [](game::Content& c) { c.cars.carTemplates.pop_back(); }},
        {"levels.json: levelData[0].targetLevelPrefab: \"Nowhere\" is not a level template",
         [](game::Content& c) { c.levels.levelData[0].targetLevelPrefab = "Nowhere"; }},
        {"levels.json: levelData[1].moneyStartEndPositions: needs 52 coins but economy.json moneyPoolCount "
         "is 40",
         [](game::Content& c) {
             // Pool, flag and range are set together, so the outcome does not hang on the shipped
             // level: the stretch from 200 to 242 needs 52 coins and the pool holds 40.
             c.economy.moneyPoolCount = 40;
             c.levels.levelData[1].hasMoneyCollectSection = true;
             c.levels.levelData[1].moneyStartEndPositions = {200, 242};
         }},
        {"economy.json: upgrades.topSpeedUpgrade.upgradeCostList: needs at least one cost",
         [](game::Content& c) { c.economy.topSpeedUpgrade.upgradeCostList.clear(); }},
        // The browser's font holds printable ASCII only: a character beyond it, or a control
        // character, would draw as nothing there.
        {"texts.json: LoseTexts[1]: \"SO CLOSE \xE2\x80\xA6\" has a character the game's font does not hold "
         "(at byte 9)",
         [](game::Content& c) { c.texts.LoseTexts[1] = "SO CLOSE \xE2\x80\xA6"; }},
        {"economy.json: upgrades.handlingUpgrade.amountPrefix: \"\t\" has a character the game's font does "
         "not "
         "hold (at byte 0)",
         [](game::Content& c) { c.economy.handlingUpgrade.amountPrefix = "\t"; }},
        {"cars.json: carTemplates[4].sideMovementSpeed: must be above 0 and at most 1",
         [](game::Content& c) { c.cars.carTemplates[4].sideMovementSpeed = 1.5f; }},
        {"cars.json: carTemplates[0].movementSpeed: must be above 0 m/s",
         [](game::Content& c) { c.cars.carTemplates[0].movementSpeed = 0; }},
        {"levels.json: templates[0].track: 482 m take 12.0 s at the fastest car's 40 m/s; a runner needs 20 "
         "to 45 s",
         [](game::Content& c) { c.cars.carTemplates[10].movementSpeed = 40; }},
        {"levels.json: templates[0].track: 482 m take 48.2 s at the slowest car's 10 m/s; a runner needs 20 "
         "to 45 s",
         [](game::Content& c) { c.cars.carTemplates[0].movementSpeed = 10; }},
    };
    const game::Content shipped = Shipped();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.want);
        // Copying keeps the damage of one case out of the next while the files are loaded just
        // once.
        game::Content broken = shipped;
        k.breakIt(broken);
        auto error = game::CheckContent(broken);
        // Leaves the test at once when no fault is found, because dereferencing an empty error
        // would be undefined. The remaining cases are then not run.
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, k.want);
    }
}

// A rewarded slot need name no entry, but the one it names gives the gate its power.
TEST(ContentTest, ARewardedSlotKeepsTheEntryItNames) {
    game::ContentFiles files;
    ASSERT_FALSE(game::ReadContentFiles(engine::ContentDir(), files));
    // Assigning replaces the whole slot object, so no gate field of the shipped level remains to
    // influence the result.
    files.levels["levelData"][0]["levelSettings"][0] =
        json{{"rewardedGate", true}, {"singleGateType", "Spoiler"}, {"singleGateIndex", 2}};
    files.levels["levelData"][0]["levelSettings"][1] = json{{"deactivateGate", true}};
    game::Content content;
    ASSERT_FALSE(game::ParseContent(files, content));
    const game::LevelSettings& rewarded = content.levels.levelData[0].levelSettings[0];
    EXPECT_TRUE(rewarded.rewardedGate);
    EXPECT_EQ(rewarded.singleGateType, game::TuneType::Spoiler);
    EXPECT_EQ(rewarded.singleGateIndex, 2);
    EXPECT_TRUE(content.levels.levelData[0].levelSettings[1].deactivateGate);
}

// Faults of shape, found while the files are turned into records.
TEST(ContentTest, AFaultOfShapeNamesTheFileTheRecordAndTheField) {
    struct Case {
        const char* want;
        std::function<void(game::ContentFiles&)> breakIt;
    };
    // The oversized numbers lie past the limits of the types: 4294967296 is 2 to the power 32 and
    // would wrap to 0 in a 32-bit int, -2147483649 is one below the smallest such int, and 1e39
    // exceeds the largest float, about 3.4e38. JSON holds the two integers in 64 bits, so the
    // range test sees them unwrapped.
    const Case cases[] = {
        {"levels.json: cities[0].skyColor: must be four numbers r, g, b, a from 0 to 1",
         [](game::ContentFiles& f) {
             f.levels["cities"][0]["skyColor"] = json::array({1, 2});
         }},
        {"levels.json: levelData[2].levelSettings[0].leftGateType: \"Horn\" is not a part kind",
         [](game::ContentFiles& f) {
             f.levels["levelData"][2]["levelSettings"][0]["leftGateType"] = "Horn";
         }},
        {"cars.json: podiums[3].CarSelection: \"Tractor\" is not a car model",
         [](game::ContentFiles& f) { f.cars["podiums"][3]["CarSelection"] = "Tractor"; }},
        {"economy.json: upgrades.handlingUpgrade.initialAmount: has the wrong type",
         [](game::ContentFiles& f) { f.economy["upgrades"]["handlingUpgrade"]["initialAmount"] = "one"; }},
        {"tuning.json: rimTuneList[0].type: \"Spoiler\" does not belong in rimTuneList",
         [](game::ContentFiles& f) { f.tuning["rimTuneList"][0]["type"] = "Spoiler"; }},
        // Numbers that would overflow or turn infinite later.
        {"economy.json: upgrades.moneyUpgrade.upgradeCostList[1]: 1e+39 is beyond -1000000000 to 1000000000",
         [](game::ContentFiles& f) { f.economy["upgrades"]["moneyUpgrade"]["upgradeCostList"][1] = 1e39; }},
        {"economy.json: moneyPoolCount: 4294967296 is beyond the int range",
         [](game::ContentFiles& f) { f.economy["moneyPoolCount"] = 4294967296LL; }},
        {"cars.json: podiums[0].price: -2147483649 is beyond the int range",
         [](game::ContentFiles& f) { f.cars["podiums"][0]["price"] = -2147483649LL; }},
        {"dragrace.json: x: -1e+300 is beyond -1000000000 to 1000000000",
         [](game::ContentFiles& f) { f.dragRace["x"] = -1e300; }},
    };
    game::ContentFiles shipped;
    ASSERT_FALSE(game::ReadContentFiles(engine::ContentDir(), shipped));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.want);
        game::ContentFiles broken = shipped;
        k.breakIt(broken);
        // Declared inside the loop so that nothing an earlier parse wrote carries over.
        game::Content content;
        auto error = game::ParseContent(broken, content);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, k.want);
    }
}

}  // namespace

namespace {

TEST(ContentTest, ACityWithoutAModelStopsTheCheck) {
    // The process id keeps test processes running side by side out of each other's directory.
    const std::string dir = ::testing::TempDir() + "/geargate_content_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // The test rewrites levels.json, so it works on a copy and leaves the shipped directory as it
    // was. Overwriting lets a directory that already exists under this name be reused.
    for (const auto& entry : std::filesystem::directory_iterator(engine::ContentDir()))
        std::filesystem::copy_file(entry.path(), dir + "/" + entry.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
    game::ContentFiles files;
    ASSERT_FALSE(game::ReadContentFiles(dir, files));
    files.levels["cities"][2]["name"] = "City_Moon";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadContent reads it.
    std::ofstream(dir + "/levels.json") << files.levels.dump();
    game::Content content;
    // The fault lies between two files, so the whole directory is loaded: the new name is a valid
    // string in levels.json and fails only against the cities of models.json.
    auto error = game::LoadContent(dir, content);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "levels.json: cities[2].name: models.json has no city \"City_Moon\"");
    std::filesystem::remove_all(dir);
}

}  // namespace
