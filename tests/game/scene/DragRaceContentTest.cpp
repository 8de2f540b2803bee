/*
 * Checks the drag race's opponents, bosses and looks against the podiums and part lists they refer
 * to. ReadContent supplies the JSON, ShippedRefs gathers the outside facts, and
 * ParseDragRaceContent judges the one by the other. The fault cases edit a freshly read
 * dragrace.json and expect the exact message.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/config/Settings.h"
#include "game/scene/DragRaceContent.h"

using nlohmann::json;

namespace {

json ReadContent(const char* name) {
    const auto text = engine::ReadTextFile(engine::ContentDir() + "/" + name);
    EXPECT_TRUE(text) << name;
    // A missing file is recorded as a failure and then read as an empty object. Malformed JSON
    // gives a discarded value instead of an exception, because the last argument turns exceptions
    // off.
    return json::parse(text.value_or("{}"), nullptr, false);
}

// The shipped podiums with their tiers, and the model library's part list sizes.
game::DragRaceContentRefs ShippedRefs() {
    game::DragRaceContentRefs refs;
    const json cars = ReadContent("cars.json");
    for (const json& podium : cars["podiums"])
        refs.podiumModels.push_back(podium["CarSelection"].get<std::string>());
    // Written by hand in podium order, so it must stay index for index in step with podiumModels:
    // podiums 0 to 2 are B, 3 to 5 A, 6 and 7 S, 8 to 10 S+.
    refs.podiumTiers = {"B", "B", "B", "A", "A", "A", "S", "S", "S+", "S+", "S+"};
    const json models = ReadContent("models.json");
    refs.rims = models["rims"].size();
    refs.engines = models["engines"].size();
    refs.exhausts = models["exhausts"].size();
    refs.spoilers = models["spoilers"].size();
    return refs;
}

TEST(DragRaceContentTest, ShippedOpponentsMirrorThePodiums) {
    game::DragRaceContent content;
    const auto error = game::ParseDragRaceContent(ReadContent("dragrace.json"), ShippedRefs(), content);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(content.tierB.size() + content.tierA.size() + content.tierS.size() + content.tierSPlus.size(),
              11u);
    EXPECT_EQ(content.bosses.front(), "Spider");
    EXPECT_FALSE(content.looks.colors.empty());
}

TEST(DragRaceContentTest, AFaultNamesTheRecordAndTheField) {
    struct Case {
        const char* want;
        std::function<void(json&)> edit;
    };
    // Indexes count from 0 across the tiers: after three B cars, opponents.A[1] is podium 3 + 1 =
    // 4. Ten bosses take podiums 1 to 10, so an eleventh, k = 10, would need podium 11, which does
    // not exist.
    const Case cases[] = {
        {"dragrace.json: opponents.S: needs at least one car: podium 6 is of tier S",
         [](json& f) {
             f["opponents"]["S"] = json::array();
             f["opponents"]["S+"] = json::array();
         }},
        {"dragrace.json: opponents.A[1].car: \"Supra\" is not the model of podium 4 (BMW)",
         [](json& f) { f["opponents"]["A"][1]["car"] = "Supra"; }},
        {"dragrace.json: opponents.S+: the tier lists hold more cars than the 11 podiums",
         [](json& f) {
             f["opponents"]["S+"].push_back({{"car", "R8"}});
         }},
        {"dragrace.json: bosses: has 11 bosses; boss k takes podium k + 1 of 11",
         [](json& f) {
             f["bosses"].push_back({{"car", "Dacia"}});
         }},
        {"dragrace.json: looks.spoilers: needs at least one candidate",
         [](json& f) { f["looks"]["spoilers"] = json::array(); }},
        {"dragrace.json: looks.colors: needs at least one colour",
         [](json& f) { f["looks"]["colors"] = json::array(); }},
        {"dragrace.json: looks.rims[0]: must be a part index below 10",
         [](json& f) { f["looks"]["rims"][0] = 10; }},
        {"dragrace.json: opponent.shiftTime: missing", [](json& f) { f["opponent"].erase("shiftTime"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        json file = ReadContent("dragrace.json");
        c.edit(file);
        game::DragRaceContent content;
        // When no fault is found the comparison shows "passed" against the wanted text, and the
        // later cases still run.
        EXPECT_EQ(game::ParseDragRaceContent(file, ShippedRefs(), content).value_or("passed"), c.want);
    }
}

}  // namespace
