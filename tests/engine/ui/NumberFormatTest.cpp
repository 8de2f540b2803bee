/*
 * Checks FormatNumber against tables of values and expected strings, one test for each kind of
 * format: fixed, placeholder with sections, and general. ExpectTable runs a whole table under one
 * format and names the format and value when a row fails. Results are compared as text, so signs,
 * padding and empty output all count, and NaN needs no special handling.
 */
#include "engine/ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/support/LogCapture.h"

using engine::FormatNumber;

namespace {

struct Case {
    // Float literals in the tables are widened to double here, so 45.6f arrives as about 45.599998
    // and must still format like 45.6.
    double value;
    const char* want;
};

void ExpectTable(const char* format, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << format << "\" of " << c.value);
        EXPECT_EQ(FormatNumber(c.value, format), c.want);
    }
}

TEST(NumberFormatTest, FixedRoundsHalvesAwayFromZeroAndNeverShowsMinusZero) {
    // A negative that rounds to zero loses its sign, so -0.4 gives 0 while -0.5 gives -1. The
    // value just below 2.5 becomes 2.50000000000000 at 15 digits and only then rounds up to 3.
    ExpectTable("F0", {{45.6, "46"},
                       {12.6, "13"},
                       {-2, "-2"},
                       {0, "0"},
                       {-0.0, "0"},
                       {0.5, "1"},
                       {1.5, "2"},
                       {2.5, "3"},
                       {-2.5, "-3"},
                       {-0.4, "0"},
                       {-0.5, "-1"},
                       {99.5, "100"},
                       {1234567.0, "1234567"},
                       {1e20, "100000000000000000000"},
                       // Taken to 15 significant digits first, as doubles are formatted.
                       {2.4999999999999996, "3"},
                       {45.6f, "46"},
                       {std::numeric_limits<double>::quiet_NaN(), "NaN"},
                       {-std::numeric_limits<double>::infinity(), "-Infinity"}});
    // The double nearest to 1.005 lies slightly below it, but at 15 digits it is 1.005 again, so
    // the half rounds up to 1.01.
    ExpectTable("F2", {{1.005, "1.01"}, {-0.001, "0.00"}, {3, "3.00"}, {0.125, "0.13"}});
}

TEST(NumberFormatTest, HashShowsNothingForValuesThatRoundToZero) {
    ExpectTable("#", {{12.6, "13"},
                      {45.6, "46"},
                      {1234, "1234"},
                      {0, ""},
                      {0.3, ""},
                      {-0.3, ""},
                      {0.5, "1"},
                      {-2, "-2"},
                      {-2.5, "-3"},
                      {15, "15"}});
}

TEST(NumberFormatTest, SignedFormatShowsZeroOnlyForExactlyZero) {
    // The section is picked by the value before rounding. 0.3 therefore takes the first one, where
    // # shows no digit and only the literal plus remains.
    ExpectTable("+#;-#;0", {{0.3, "+"},
                            {-0.3, "-"},
                            {0, "0"},
                            {-0.0, "0"},
                            {-2, "-2"},
                            {12.6, "+13"},
                            {45.6, "+46"},
                            {0.5, "+1"},
                            {-2.5, "-3"},
                            {5, "+5"},
                            {-0.49, "-"}});
}

TEST(NumberFormatTest, PlusZeroFormatShowsPlusZeroForZeroAndTheSignAloneForSmallNegatives) {
    // With two sections zero belongs to the first. -0.4 takes the second, where # shows nothing
    // after the minus, while the 0 placeholder always gives a digit.
    ExpectTable("+0;-#", {{0, "+0"},
                          {-0.0, "+0"},
                          {0.3, "+0"},
                          {5, "+5"},
                          {2.5, "+3"},
                          {-3, "-3"},
                          {-0.4, "-"},
                          {-0.6, "-1"},
                          {12.6, "+13"}});
}

TEST(NumberFormatTest, GeneralFormKeepsSevenSignificantDigits) {
    // Scientific form starts when the rounded value reaches 1E+07 or falls below 0.0001. 9999999.5
    // gets there only by rounding to seven digits.
    ExpectTable("", {{1.5, "1.5"},
                     {0, "0"},
                     {-0.0, "0"},
                     {100, "100"},
                     {1.1f, "1.1"},
                     {0.1f + 0.2f, "0.3"},
                     {-2.25, "-2.25"},
                     {1.23456789, "1.234568"},
                     {1234567, "1234567"},
                     {12345678, "1.234568E+07"},
                     {9999999.5, "1E+07"},
                     {0.0001, "0.0001"},
                     {0.00001, "1E-05"},
                     {-0.000012345678, "-1.234568E-05"},
                     {std::numeric_limits<double>::infinity(), "Infinity"}});
    EXPECT_EQ(FormatNumber(2.5, "G"), "2.5");
}

TEST(NumberFormatTest, OtherWholeNumberFormatsFollowTheSamePlaceholderRules) {
    ExpectTable("000", {{7, "007"}, {1234, "1234"}, {-7, "-007"}, {0, "000"}});
    ExpectTable("#0", {{0, "0"}, {0.4, "0"}, {42, "42"}});
    // A single section gets the minus in front of its literals. A negative section of its own, as
    // in "#;(#)", has to show the sign itself, and an empty one falls back to the first section
    // with a minus.
    ExpectTable("(#)", {{-5, "-(5)"}, {5, "(5)"}});
    ExpectTable("\\#0 'pts'", {{3, "#3 pts"}});
    ExpectTable("#;(#)", {{-5, "(5)"}, {5, "5"}, {0, ""}});
    ExpectTable("#;;zero", {{0, "zero"}, {-4, "-4"}});
}

TEST(NumberFormatTest, FormatWithDecimalsLogsAndFallsBackToTheGeneralForm) {
    // Must exist before the call so that it catches the logged line.
    testing_support::LogCapture log;
    EXPECT_EQ(FormatNumber(1.25, "0.0"), "1.25");
    const auto lines = log.Lines();
    // Ends the test if the count is wrong, before the first line is accessed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"0.0\""), std::string::npos);
}

}  // namespace
