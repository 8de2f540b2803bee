#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/config/Settings.h"
#include "game/scene/Content.h"

using nlohmann::json;

namespace {

game::Content Shipped() {
    game::Content content;
    auto error = game::LoadContent(engine::ContentDir(), content);
    EXPECT_FALSE(error) << *error;
    return content;
}

TEST(ContentTest, ShippedContentPassesAndUsesEveryLevelFeature) {
    game::Content c = Shipped();
    bool pair = false, singleLeft = false, singleRight = false, rewarded = false, none = false, drift = false,
         money = false, wallInMoney = false, wallOutside = false, bottles = false;
    for (const json& r : c.levels["levelData"]) {
        for (const json& s : r["levelSettings"]) {
            const bool single = s.value("singleGate", false);
            pair |= !single && !s.value("deactivateGate", false);
            rewarded |= s.value("rewardedGate", false);
            none |= s.value("deactivateGate", false);
            if (single && !s.value("rewardedGate", false))
                (s.value("singleGateLeft", false) ? singleLeft : singleRight) = true;
        }
        drift |= r.value("hasDriftSection", false);
        const bool hasMoney = r.value("hasMoneyCollectSection", false);
        money |= hasMoney;
        bottles |= !r["nosPositionList"].empty();
        for (const json& w : r["brickWallPositionList"]) {
            const double d = w[1].get<double>();
            const bool inside = hasMoney && d >= r["moneyStartEndPositions"][0].get<double>() &&
                                d < r["moneyStartEndPositions"][1].get<double>();
            (inside ? wallInMoney : wallOutside) = true;
        }
    }
    EXPECT_TRUE(pair && singleLeft && singleRight && rewarded && none && drift && money && wallInMoney &&
                wallOutside && bottles);
    EXPECT_GE(c.levels["levelData"].size(), 12u);
    EXPECT_GE(c.levels["templates"].size(), 5u);
    EXPECT_EQ(c.cars["podiums"].size(), 11u);
}

TEST(ContentTest, AFaultNamesTheFileTheRecordAndTheField) {
    struct Case {
        const char* want;
        std::function<void(game::Content&)> breakIt;
    };
    const Case cases[] = {
        {"levels.json: levelData[3].levelSettings[1].leftGateIndex: 12 is beyond engineTuneList (10 entries)",
         [](game::Content& c) {
             c.levels["levelData"][3]["levelSettings"][1]["leftGateType"] = "Engine";
             c.levels["levelData"][3]["levelSettings"][1]["leftGateIndex"] = 12;
         }},
        {"tuning.json: spoilerTuneList: has 9 entries; every catalogue list needs at least 10",
         [](game::Content& c) { c.tuning["spoilerTuneList"].erase(9); }},
        {"cars.json: podiums[2].CarSelection: breaks the tier order B, A, S, S+",
         [](game::Content& c) { c.cars["podiums"][1]["CarSelection"] = "Lamborghini"; }},
        {"cars.json: carTemplates: has 10 entries for 11 podiums; one car template per podium is needed",
         [](game::Content& c) { c.cars["carTemplates"].erase(10); }},
        {"levels.json: levelData[0].targetLevelPrefab: \"Nowhere\" is not a level template",
         [](game::Content& c) { c.levels["levelData"][0]["targetLevelPrefab"] = "Nowhere"; }},
        {"levels.json: levelData[1].moneyStartEndPositions: needs 52 coins but economy.json moneyPoolCount "
         "is 40",
         [](game::Content& c) {
             c.economy["moneyPoolCount"] = 40;
             c.levels["levelData"][1]["moneyStartEndPositions"] = json::array({200, 242});
         }},
        {"economy.json: upgrades.topSpeedUpgrade.upgradeCostList: needs at least one cost",
         [](game::Content& c) {
             c.economy["upgrades"]["topSpeedUpgrade"]["upgradeCostList"] = json::array();
         }},
        {"cars.json: carTemplates[4].sideMovementSpeed: must be above 0 and at most 1",
         [](game::Content& c) { c.cars["carTemplates"][4]["sideMovementSpeed"] = 1.5; }},
        {"cars.json: carTemplates[0].movementSpeed: must be above 0 m/s",
         [](game::Content& c) { c.cars["carTemplates"][0]["movementSpeed"] = 0; }},
        {"levels.json: templates[0].track: 482 m take 12.0 s at the fastest car's 40 m/s; a runner needs 20 "
         "to 45 s",
         [](game::Content& c) { c.cars["carTemplates"][10]["movementSpeed"] = 40; }},
        {"levels.json: templates[0].track: 482 m take 48.2 s at the slowest car's 10 m/s; a runner needs 20 "
         "to 45 s",
         [](game::Content& c) { c.cars["carTemplates"][0]["movementSpeed"] = 10; }},
        {"levels.json: cities[0].skyColor: must be four numbers r, g, b, a from 0 to 1",
         [](game::Content& c) {
             c.levels["cities"][0]["skyColor"] = json::array({1, 2});
         }},
    };
    const game::Content shipped = Shipped();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.want);
        game::Content broken = shipped;
        k.breakIt(broken);
        auto error = game::CheckContent(broken);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, k.want);
    }
}

}  // namespace

namespace {

TEST(ContentTest, ACityWithoutAModelStopsTheCheck) {
    const std::string dir = ::testing::TempDir() + "/geargate_content_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    for (const auto& entry : std::filesystem::directory_iterator(engine::ContentDir()))
        std::filesystem::copy_file(entry.path(), dir + "/" + entry.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
    game::Content content;
    ASSERT_FALSE(game::LoadContent(dir, content));
    content.levels["cities"][2]["name"] = "City_Moon";
    std::ofstream(dir + "/levels.json") << content.levels.dump();
    auto error = game::LoadContent(dir, content);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "levels.json: cities[2].name: models.json has no city \"City_Moon\"");
    std::filesystem::remove_all(dir);
}

}  // namespace
