// street.json: the shipped file passes; each fault is one line naming the record and field.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/config/Settings.h"
#include "engine/render/assets/ModelLibrary.h"
#include "game/scene/GameScene.h"
#include "game/scene/StreetContent.h"
#include "tests/game/streetrace/StreetWorld.h"

namespace {

using nlohmann::json;

// Loads the shipped street content, then feeds damaged copies of the test fixture to the parser
// and compares the error text. Both entry points return an empty optional on success and one
// message on failure, and both take a list of model names to check the content against. The
// fixture is valid, so a message comes from the single edit made to it.
TEST(StreetContentTest, ShippedContentPassesWithTheModelLibrarysCars) {
    const std::vector<std::string> models = game::GameModels().CarNames();
    game::StreetContent content;
    auto error = game::LoadStreetContent(engine::ContentDir(), content, &models);
    ASSERT_FALSE(error) << *error;
    EXPECT_GE(content.OpponentCars.size(), 2u);
    EXPECT_FALSE(content.Obstacles.empty());
}

TEST(StreetContentTest, EachFaultIsRefusedWithOneLine) {
    struct Case {
        // Damages a parsed copy of the fixture in place.
        std::function<void(json&)> edit;
        // Compared in full, so the record's index and the field's name count as much as the
        // reason.
        const char* want;
    };
    // Holds the fixture's racer and the model used by the obstacle case, leaving "Tram" as the one
    // unknown name.
    const std::vector<std::string> models{"Supra", "Dacia"};
    const Case cases[] = {
        {[](json& j) { j["OpponentCars"][0]["Weight"] = 0; },
         "street.json: OpponentCars[0].Weight: must be above 0"},
        {[](json& j) { j["player"]["Weight"] = 0.0; }, "street.json: player.Weight: must be above 0"},
        {[](json& j) { j["OpponentCars"] = json::array(); },
         "street.json: OpponentCars: must hold at least one entry"},
        {[](json& j) { j["HitParticles"] = 0; }, "street.json: HitParticles: must be at least 1"},
        {[](json& j) { j["trailPool"] = 0; }, "street.json: trailPool: must be at least 1"},
        {[](json& j) { j["smokePool"] = 0; }, "street.json: smokePool: must be at least 1"},
        {[](json& j) { j["OpponentCars"][0]["model"] = "Tram"; },
         "street.json: OpponentCars[0].model: no car model named \"Tram\""},
        {[](json& j) { j["road"].erase("finishPercent"); }, "street.json: road.finishPercent: missing"},
        {[](json& j) { j["road"]["finishPercent"] = 0.001; },
         "street.json: road.finishPercent: must lie after startPercent"},
        {[](json& j) {
             // The entry is complete and 3.5 lies just past the limit of 3, so the offset is its
             // one fault.
             j["Obstacles"] =
                 json::array({{{"model", "Dacia"}, {"percent", 0.2}, {"offsetX", 3.5}, {"followSpeed", 5}}});
         },
         "street.json: Obstacles[0].offsetX: must lie within -3 and 3"},
        // Beyond the int range: it would wrap to 1.
        {[](json& j) { j["HitParticles"] = 4294967297LL; },
         "street.json: HitParticles: must be a whole number"},
        {[](json& j) { j["hud"] = "NOS"; }, "street.json: hud.nosButton: missing"},
        {[](json& j) {
             json deep = 1;
             // 70 arrays around the number 1, inside the root object, go past the limit of 64. The
             // key is not one the fixture has, so the depth is checked whatever the field.
             for (int i = 0; i < 70; ++i) deep = json::array({deep});
             j["extra"] = deep;
         },
         "street.json: nested more than 64 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        // Parsed again for each case, so edits do not pile up.
        json j = json::parse(street_testing::kFixture);
        c.edit(j);
        game::StreetContent content;
        auto error = game::ParseStreetContent(j.dump(), content, &models);
        // Stops here if nothing was refused, since the next line reads the message.
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, c.want);
    }
}

}  // namespace
