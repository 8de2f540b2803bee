/*
 * Checks how typed preferences survive being stored as text items. Both tests build a list of key
 * and text pairs, load it with FromItems and query the store under the short key, without the
 * "geargate/" prefix. The first takes its texts from Encode, so it covers both directions; the
 * second writes them by hand to fix which forms are accepted.
 */
#include "engine/prefs/WebPrefStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// What the browser's storage holds comes back as the same typed value.
TEST(WebPrefStoreTest, ValuesComeBackWithTheirTypeAndExactly) {
    // The lowest int is written as a subtraction because the literal 2147483648 does not fit an
    // int, so negating it would give a wider type. The string i:5 looks like an encoded int and
    // must still come back as a string.
    const PrefValue cases[] = {PrefValue{0},
                               PrefValue{-2147483647 - 1},
                               PrefValue{2147483647},
                               PrefValue{0.1f},
                               PrefValue{-1234.5678f},
                               PrefValue{std::numeric_limits<float>::denorm_min()},
                               PrefValue{std::numeric_limits<float>::max()},
                               PrefValue{std::string()},
                               PrefValue{std::string("i:5")},
                               PrefValue{std::string("two\nlines, \"quoted\", ünïcode")}};
    std::vector<std::pair<std::string, std::string>> items;
    for (size_t i = 0; i < std::size(cases); ++i)
        items.emplace_back("geargate/key" + std::to_string(i), WebPrefStore::Encode(cases[i]));
    auto store = WebPrefStore::FromItems(items);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(items[i].second);
        auto back = store->Get("key" + std::to_string(i));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, cases[i]);
    }
}

// Storage is shared with whatever else the origin keeps: other items are not ours, and a value
// someone else (or an old build) wrote is skipped with one line, the rest still loading.
TEST(WebPrefStoreTest, ForeignAndCorruptItemsAreLeftOut) {
    struct Case {
        const char* text;
        bool loads;
    };
    // A tag and a colon alone make a valid empty string but not a number. 99999999999 is above the
    // int limit of 2147483647, and 1e999 is beyond a float's range.
    const Case cases[] = {
        {"i:12", true},     {"i:", false},    {"i:12x", false}, {"i: 12", false}, {"i:99999999999", false},
        {"f:1e999", false}, {"f:abc", false}, {"x:1", false},   {"12", false},    {"", false},
        {"f:-0.5", true},   {"s:", true}};
    std::vector<std::pair<std::string, std::string>> items = {{"other/money", "i:5"}, {"money", "i:7"}};
    for (size_t i = 0; i < std::size(cases); ++i)
        items.emplace_back("geargate/k" + std::to_string(i), cases[i].text);
    // Must exist before FromItems, which logs while it loads.
    testing_support::LogCapture log;
    auto store = WebPrefStore::FromItems(items);
    EXPECT_FALSE(store->HasKey("money"));
    EXPECT_FALSE(store->HasKey("other/money"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(store->HasKey(key), cases[i].loads);
        if (!cases[i].loads) {
            EXPECT_TRUE(
                log.Contains("Warning: prefs: ignoring the stored value of " + key + " (not a preference)"));
        }
    }
}

}  // namespace
}  // namespace engine
