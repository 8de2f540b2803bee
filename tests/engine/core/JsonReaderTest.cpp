/*
 * Checks the reader that walks a parsed JSON document and keeps the first fault together with its
 * path. The Read helper runs the whole route: parse the text, step through levels and their gates
 * filling plain structs, then return the fault text, empty if there was none. The tests compare
 * that text for good and bad documents, check the values that were read, and try a reader with its
 * own wording.
 */
#include "engine/core/JsonReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Json = nlohmann::json;
using Node = JsonNode<Json>;

// The initial values are the defaults for optional fields: Read touches width and rewarded only
// through Optional, so an absent field leaves them as set here.
struct Gate {
    int power = 0;
    float width = 1;
    bool rewarded = false;
};
struct Level {
    std::string name;
    std::vector<Gate> gates;
    Color sky;
};

// A small document in the shape content has: arrays of objects, required and optional fields,
// ranges.
std::string Read(std::string_view text, std::vector<Level>* levels = nullptr) {
    // Parse faults carry no path and come before any reader exists, so the file name is put in
    // front by hand.
    const JsonParse<Json> parsed = ParseJsonObject<Json>(text);
    if (!parsed.error.empty()) return "levels.json: " + parsed.error;
    JsonReader reader("levels.json");
    std::vector<Level> out;
    reader.Root(parsed.value)
        .Field("levels")
        .Array(1, "needs at least one level")
        .Each([&](const Node& level) {
            // The reference stays valid through the nested callback, because out grows only when
            // the next level starts.
            Level& l = out.emplace_back();
            // The order of the reads decides which fault is reported when a level has several:
            // name comes first, then sky, then gates.
            level.Field("name").Read(l.name);
            level.Optional("sky").ReadColor(l.sky);
            level.Field("gates").Array().Each([&](const Node& gate) {
                Gate& g = l.gates.emplace_back();
                long long power = 0;
                // The range check comes before the narrowing cast, so the value always fits an
                // int. For 500 or 1.5 the read fails and g.power stays 0.
                if (gate.Field("power").Whole(-100, 100, power)) g.power = static_cast<int>(power);
                gate.Optional("width").Number(0.5, 3, g.width);
                gate.Optional("rewarded").Read(g.rewarded);
            });
        });
    // The levels are handed over even after a fault, so a caller has to look at the returned text
    // before relying on them.
    if (levels) *levels = out;
    return reader.fault().value_or("");
}

TEST(JsonReaderTest, ReadsGoodDocumentsAndNamesTheFirstFaultByItsPath) {
    const std::string deep = std::string(64, '[') + std::string(64, ']');  // 65 with the document
    struct Case {
        std::string text, fault;
    };
    // The paths count from zero: powers of 5 and then 500 in the first level give
    // levels[0].gates[1].power. A level that is the number 7 is reported by its missing name, not
    // by its own type.
    const Case cases[] = {
        {R"({"levels":[{"name":"a","gates":[{"power":5},{"power":-2,"width":2,"rewarded":true}]}]})", ""},
        {R"({"levels":[{"name":"a","gates":[]}], "other":[1,{}]})", ""},
        {R"({"levels":[]})", "levels.json: levels: needs at least one level"},
        {R"({"level":[]})", "levels.json: levels: missing"},
        {R"({"levels":{}})", "levels.json: levels: has the wrong type"},
        {R"({"levels":[{"gates":[]}]})", "levels.json: levels[0].name: missing"},
        {R"({"levels":[7]})", "levels.json: levels[0].name: missing"},
        {R"({"levels":[{"name":3,"gates":[]}]})", "levels.json: levels[0].name: has the wrong type"},
        {R"({"levels":[{"name":"a","gates":[{"power":5},{"power":500}]}]})",
         "levels.json: levels[0].gates[1].power: must be a whole number from -100 to 100"},
        {R"({"levels":[{"name":"a","gates":[{"power":1.5}]}]})",
         "levels.json: levels[0].gates[0].power: must be a whole number from -100 to 100"},
        {R"({"levels":[{"name":"a","gates":[{"power":1,"width":9}]}]})",
         "levels.json: levels[0].gates[0].width: must be a number from 0.5 to 3"},
        {R"({"levels":[{"name":"a","gates":[{"power":1,"rewarded":1}]}]})",
         "levels.json: levels[0].gates[0].rewarded: has the wrong type"},
        {R"({"levels":[{"name":"a","sky":[0,0,2,1],"gates":[]}]})",
         "levels.json: levels[0].sky: must be four numbers r, g, b, a from 0 to 1"},
        // Only the first fault is named.
        {R"({"levels":[{"name":1,"gates":[{"power":500}]}]})",
         "levels.json: levels[0].name: has the wrong type"},
        {R"({"levels":[]} x)", "levels.json: not valid JSON"},
        {R"({"levels":[]}})", "levels.json: not valid JSON"},
        {R"([{"levels":[]}])", "levels.json: not a JSON object"},
        {"", "levels.json: not valid JSON"},
        {R"({"levels":[], "x":1e400})", "levels.json: a number is out of range"},
        {R"({"levels":[], "x":)" + deep + "}", "levels.json: nested more than 64 deep"},
        // Brackets inside a string do not nest.
        {R"({"levels":[], "x":")" + std::string(100, '[') + R"("})",
         "levels.json: levels: needs at least one level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string fault = Read(c.text);
        EXPECT_EQ(fault, c.fault);
    }
}

TEST(JsonReaderTest, KeepsWhatItReadAndLeavesDefaultsOfAbsentFields) {
    std::vector<Level> levels;
    ASSERT_EQ(
        Read(R"({"levels":[{"name":"a","gates":[{"power":5},{"power":-2,"width":2,"rewarded":true}]}]})",
             &levels),
        "");
    // The sizes are asserted first because the lines below index into both vectors.
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(levels[0].gates.size(), 2u);
    EXPECT_EQ(levels[0].name, "a");
    EXPECT_EQ(levels[0].gates[0].power, 5);
    // The first gate gives only its power, so width and rewarded must still hold the defaults of
    // Gate.
    EXPECT_EQ(levels[0].gates[0].width, 1.0f);
    EXPECT_FALSE(levels[0].gates[0].rewarded);
    EXPECT_EQ(levels[0].gates[1].power, -2);
    EXPECT_EQ(levels[0].gates[1].width, 2.0f);
    EXPECT_TRUE(levels[0].gates[1].rewarded);
}

TEST(JsonReaderTest, IntsMustBeWholeAndFitAndWordingIsTheReaders) {
    struct Case {
        const char* text;
        bool read;
    };
    // The first two values are the limits of a 32-bit int, and the next two lie one past them.
    // 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were simply cast to a
    // signed type. 1.0 is refused although its value is whole.
    const Case cases[] = {{"2147483647", true},   {"-2147483648", true}, {"2147483648", false},
                          {"-2147483649", false}, {"1.0", false},        {"18446744073709551615", false},
                          {"\"1\"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Json doc = Json::parse(std::string("{\"n\":") + c.text + "}");
        JsonReader reader("replay r line 2",
                          {.separator = " ", .missing = "is missing", .wrongType = "must be an int"});
        // 7 is in none of the cases, so finding it afterwards shows that a failed read left the
        // variable alone.
        int n = 7;
        EXPECT_EQ(reader.Root(doc).Field("n").Read(n), c.read);
        EXPECT_EQ(reader.fault().value_or(""), c.read ? "" : "replay r line 2: n must be an int");
        EXPECT_EQ(n == 7, !c.read);
        // Only the first fault is kept.
        reader.Root(doc).Field("m");
        EXPECT_EQ(reader.fault().value_or(""),
                  c.read ? "replay r line 2: m is missing" : "replay r line 2: n must be an int");
    }
}

}  // namespace
}  // namespace engine
