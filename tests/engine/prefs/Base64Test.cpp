/*
 * Checks Base64 encoding and decoding against known pairs, a round trip over every byte value, and
 * a list of malformed texts. Decode returns an optional, so refused input is told apart from
 * decoded bytes.
 */
#include "engine/prefs/Base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(Base64Test, MatchesTheStandardVectorsBothWays) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // The lengths step through every padding case: one leftover byte gives two characters and ==,
    // two give three characters and =, and a full group of three gives no padding.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded);
        EXPECT_EQ(Base64::Decode(c.encoded), Bytes(c.plain));
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::vector<uint8_t> all;
    // Counting down from 255 puts high bits first: 255, 254, 253 encode to //79. With 256 bytes,
    // one is left over after 85 groups, so the padded end is covered too.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(255 - i));
    const std::string text = Base64::Encode(all);
    // These two characters stand for the last alphabet values, 62 and 63, so finding them shows
    // the round trip exercises both.
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64Test, RejectsTextThatIsNotBase64) {
    const char* const cases[] = {
        "Zg=",         // not whole groups
        "Zm9vY",       // not whole groups
        "Z===",        // three padding characters
        "====",        // nothing but padding
        "Zg==Zm8=",    // padding before the end
        "Zg=a",        // data after padding
        "Zm9v!A==",    // outside the alphabet
        "Zm9v-_==",    // the URL-safe alphabet
        " Zm9",        // whitespace
        "Zm9\n",       // line break
        "Zm\xc3\xa9",  // non-ASCII
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        // The whole text must be refused, even when it begins with a valid group such as Zm9v.
        EXPECT_EQ(Base64::Decode(c), std::nullopt);
    }
}

}  // namespace
}  // namespace engine
