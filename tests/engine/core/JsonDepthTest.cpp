/*
 * Checks the nesting limit on raw text, where a depth equal to the limit still passes: 64 open
 * arrays are within kMaxJsonDepth, 65 are not.
 */
#include "engine/core/JsonDepth.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(JsonDepthTest, CountsArraysAndObjectsButNotBracketsInStrings) {
    struct Case {
        std::string text;
        int limit;
        bool within;
    };
    // The text need not be valid JSON: surplus closing brackets pass, as only going too deep
    // counts.
    const Case cases[] = {
        {"{}", 1, true},
        {"{\"a\":[1]}", 1, false},
        {"{\"a\":[1]}", 2, true},
        {"[[],[],[]]", 2, true},
        {"\"[[[[\"", 1, true},
        {R"({"a":"\"[[[["})", 1, true},
        {R"({"a":"\\"} [[)", 1, false},  // the escaped backslash ends the string
        {std::string(65, '['), kMaxJsonDepth, false},
        {std::string(64, '[') + std::string(64, ']'), kMaxJsonDepth, true},
        {"]]]][", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonDepthWithin(c.text, c.limit), c.within);
    }
}

}  // namespace
}  // namespace engine
