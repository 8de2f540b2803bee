/*
 * Checks how a car's three upgrade levels pass between an UpgradeLevels value and a JSON string
 * kept under the car's name plus "_upgrades". Save writes the string; Load parses it or falls back
 * to zeros. The fallback is written back, so the next Load finds a readable record. An unreadable
 * record is logged, while an absent or empty one is replaced in silence.
 */
#include "game/core/UpgradeLevels.h"

#include <optional>

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using engine::Preferences;
using Lines = std::vector<std::string>;
constexpr const char* kZeros = R"({"SpeedLevel":0,"HandlingLevel":0,"AccelerationLevel":0})";

class UpgradeLevelsTest : public testing::Test {
protected:
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;
};

TEST_F(UpgradeLevelsTest, SavesCompactJsonInDeclarationOrderUnderTheCarKey) {
    EXPECT_EQ(UpgradeLevels{}.ToJson(), kZeros);
    // The values stand in the order speed, handling, acceleration.
    UpgradeLevels{2, 0, 1}.Save("01_BMW");
    EXPECT_EQ(Preferences::GetString("01_BMW_upgrades"),
              R"({"SpeedLevel":2,"HandlingLevel":0,"AccelerationLevel":1})");
    EXPECT_EQ(UpgradeLevels::Load("01_BMW"), (UpgradeLevels{2, 0, 1}));
}

TEST_F(UpgradeLevelsTest, AbsentOrEmptyRecordReadsZerosAndWritesThemBack) {
    for (const std::optional<std::string>& stored :
         {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        SCOPED_TRACE(stored ? "empty" : "absent");
        Preferences::DeleteAll();
        if (stored) Preferences::SetString("01_BMW_upgrades", *stored);
        EXPECT_EQ(UpgradeLevels::Load("01_BMW"), UpgradeLevels{});
        EXPECT_EQ(Preferences::GetString("01_BMW_upgrades"), kZeros);
        EXPECT_EQ(log.Lines(), Lines{});
    }
}

TEST_F(UpgradeLevelsTest, ReadsAnyObjectOfThatShape) {
    struct Case {
        const char* stored;
        UpgradeLevels want;
    };
    // Key order, spaces and unknown keys do not matter, and a missing level reads as 0: a record
    // with just HandlingLevel 7 gives 0, 7, 0. A negative level and the largest int are taken as
    // they stand.
    const Case cases[] = {
        {R"({"AccelerationLevel":3,"SpeedLevel":1,"HandlingLevel":2})", {1, 2, 3}},
        {R"( { "SpeedLevel" : 4 , "HandlingLevel":5, "AccelerationLevel":6, "Extra":"x" } )", {4, 5, 6}},
        {R"({"HandlingLevel":7})", {0, 7, 0}},
        {R"({"SpeedLevel":-1,"HandlingLevel":2147483647,"AccelerationLevel":0})", {-1, 2147483647, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::SetString("car_upgrades", c.stored);
        EXPECT_EQ(UpgradeLevels::Load("car"), c.want);
        // A readable record stays as it was stored and is not rewritten in the compact form.
        EXPECT_EQ(Preferences::GetString("car_upgrades"), c.stored);
    }
    EXPECT_EQ(log.Lines(), Lines{});
}

TEST_F(UpgradeLevelsTest, UnreadableRecordLogsOneLineAndStartsFromZeros) {
    // The number 2147483648 is one above the largest int, so it is refused rather than wrapped or
    // clamped.
    const char* const cases[] = {
        "not json",
        "[0,0,0]",
        "null",
        R"({"SpeedLevel":"2"})",
        R"({"SpeedLevel":1.5})",
        R"({"SpeedLevel":2147483648})",
        R"({"SpeedLevel":1)",
    };
    for (const char* stored : cases) {
        SCOPED_TRACE(stored);
        Preferences::SetString("car_upgrades", stored);
        EXPECT_EQ(UpgradeLevels::Load("car"), UpgradeLevels{});
        // Exactly one line is expected in each pass, so a line left over from the pass before
        // would fail here.
        EXPECT_EQ(log.Lines(), Lines{"Corrupt preference file for car_upgrades"});
        EXPECT_EQ(Preferences::GetString("car_upgrades"), kZeros);
    }
}

}  // namespace
}  // namespace game
