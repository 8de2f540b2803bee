/*
 * Feeds ParseOptions one option with its value at a time and checks that a result comes back
 * exactly when no error is expected, and that the error text matches word for word.
 */
#include "engine/app/Options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Number options that a replay records must be finite and sane, or the replay of the session
// cannot be read back.
TEST(OptionsTest, NumberOptionsRefuseWhatIsNotAFiniteSaneNumber) {
    struct Case {
        std::vector<const char*> args;
        const char* error;  // empty: accepted
    };
    // A NaN fails every ordered comparison, so a range check has to be written to refuse it. 1e39
    // is finite as a double but beyond the largest float, about 3.4e38. The seed 1e3 is refused
    // although its value is whole.
    const Case cases[] = {
        {{"--dpi", "160"}, ""},
        {{"--dpi", "nan"}, "--dpi needs a number from 0 to 100000"},
        {{"--dpi", "inf"}, "--dpi needs a number from 0 to 100000"},
        {{"--dpi", "-infinity"}, "--dpi needs a number from 0 to 100000"},
        {{"--dpi", "1e39"}, "--dpi needs a number from 0 to 100000"},
        {{"--dpi", "-1"}, "--dpi needs a number from 0 to 100000"},
        {{"--screen", "1080x1920"}, ""},
        {{"--screen", "100001x5"},
         "--screen needs WIDTHxHEIGHT in pixels from 1 to 100000, such as 1080x1920"},
        {{"--fps", "nan"}, "--fps needs a whole number from 1 to 1000"},
        {{"--seed", "1e3"}, "--seed needs a whole number from 0 to 4294967295"},
    };
    for (const Case& c : cases) {
        // The first argument is the program's name, as in main, so the option under test starts at
        // index 1.
        std::vector<const char*> argv{"geargate"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(std::string(c.args[0]) + " " + c.args[1]);
        std::string error;
        EXPECT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), error).has_value(), !*c.error);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace engine
