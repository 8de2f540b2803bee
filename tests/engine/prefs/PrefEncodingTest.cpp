/*
 * Pins the stored form of integer lists and flags: a list is Base64 text over a tag byte of 1 and
 * four bytes per element, a flag is the int 1 or 0. The tests write through PrefEncoding, or plant
 * raw values through Preferences, and then look from the other side. The list tests also compare
 * the captured log, because a malformed list has to read as empty and leave exactly one line.
 */
#include "engine/prefs/PrefEncoding.h"

#include <climits>
#include <optional>

#include <gtest/gtest.h>

#include "engine/prefs/Base64.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using prefs_testing::ScopedPrefStore;
using testing_support::LogCapture;
using Lines = std::vector<std::string>;

class PrefEncodingTest : public testing::Test {
protected:
    ScopedPrefStore store;
    LogCapture log;
};

TEST_F(PrefEncodingTest, ThreeCarsWithTheFirstTwoOwned) {
    // The tag and 3 x 4 element bytes make 13 bytes, hence 20 characters of which two are padding.
    PrefEncoding::SetIntList("ownedCars", {1, 1, 0});
    EXPECT_EQ(Preferences::GetString("ownedCars"), "AQEAAAABAAAAAAAAAA==");
    EXPECT_EQ(PrefEncoding::GetIntList("ownedCars"), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(log.Lines(), Lines{});
}

TEST_F(PrefEncodingTest, ElementsAreLittleEndianTwosComplement) {
    EXPECT_EQ(PrefEncoding::EncodeIntList({-2, 0x01020304}),
              Base64::Encode({1, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}));
    // Without elements the tag stays, so an empty list is the single byte 1 and differs from an
    // absent key.
    EXPECT_EQ(PrefEncoding::EncodeIntList({}), "AQ==");

    const std::vector<int> extremes{INT_MIN, -1, 0, 1, 255, 256, INT_MAX};
    PrefEncoding::SetIntList("list", extremes);
    EXPECT_EQ(PrefEncoding::GetIntList("list"), extremes);
    PrefEncoding::SetIntList("list", {});
    EXPECT_EQ(PrefEncoding::GetIntList("list"), std::vector<int>{});
    EXPECT_EQ(log.Lines(), Lines{});
}

TEST_F(PrefEncodingTest, AbsentListReadsEmptyWithoutALine) {
    EXPECT_EQ(PrefEncoding::GetIntList("ownedCars"), std::vector<int>{});
    EXPECT_EQ(log.Lines(), Lines{});
}

TEST_F(PrefEncodingTest, MalformedListsReadEmptyWithOneLine) {
    const std::string corrupt = "Corrupt preference file for ownedCars";
    const std::string wrongType = "ownedCars is not a Int32 array";
    struct Case {
        const char* name;
        std::string stored;
        std::string line;
    };
    // A sound list has 1 + 4n bytes, so the first three cases fail on their lengths of 4, 6 and
    // 12. One byte is a sound length for n = 0, which is why tag 0 alone gets the wrong-type line
    // and not the corrupt one.
    const Case cases[] = {
        {"tag and three bytes", Base64::Encode({1, 1, 0, 0}), corrupt},
        {"tag and five bytes", Base64::Encode({1, 1, 0, 0, 0, 1}), corrupt},
        {"three elements less a byte", Base64::Encode({1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}), corrupt},
        {"no bytes at all", "", corrupt},
        {"tag 0", Base64::Encode({0, 1, 0, 0, 0}), wrongType},
        {"tag 2", Base64::Encode({2, 1, 0, 0, 0}), wrongType},
        {"tag 0 alone", "AA==", wrongType},
        {"not Base64: truncated", "AQEAAAABAAAAAAAAAA=", corrupt},
        {"not Base64: bad padding", "AQ=A", corrupt},
        {"not Base64: outside the alphabet", "AQEA*AAB", corrupt},
        {"not Base64: JSON", "[1,1,0]", corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::SetString("ownedCars", c.stored);
        EXPECT_EQ(PrefEncoding::GetIntList("ownedCars"), std::vector<int>{});
        // Lines() hands over what was logged since the last call; if it kept old lines, the second
        // case would already see two.
        EXPECT_EQ(log.Lines(), Lines{c.line});
    }

    SCOPED_TRACE("stored as an int");
    // The key exists under another type, which is reported, while an absent key stays silent.
    Preferences::SetInt("ownedCars", 1);
    EXPECT_EQ(PrefEncoding::GetIntList("ownedCars"), std::vector<int>{});
    EXPECT_EQ(log.Lines(), Lines{corrupt});
}

TEST_F(PrefEncodingTest, FlagIsTrueExactlyWhenTheStoredIntIsOne) {
    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool want;
    };
    // The default counts only for an absent key: a stored 2 with default true still reads false.
    const Case cases[] = {{std::nullopt, false, false},
                          {std::nullopt, true, true},
                          {0, false, false},
                          {0, true, false},
                          {1, false, true},
                          {2, false, false},
                          {2, true, false},
                          {-1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing")
                                        << ", default " << c.defaultValue);
        // Drops the value of the case before, so that a case with nothing stored really reads an
        // absent key.
        Preferences::DeleteKey("flag");
        if (c.stored) Preferences::SetInt("flag", *c.stored);
        EXPECT_EQ(PrefEncoding::GetFlag("flag", c.defaultValue), c.want);
    }

    PrefEncoding::SetFlag("flag", true);
    // Looks at the raw value, since GetFlag would not show which type was stored.
    EXPECT_EQ(Preferences::Store().Get("flag"), PrefValue{1});
    PrefEncoding::SetFlag("flag", false);
    EXPECT_EQ(Preferences::Store().Get("flag"), PrefValue{0});
}

}  // namespace
}  // namespace engine
