/*
 * Checks how settings are layered: a defaults text fixes the known keys and their types, the user
 * file overrides it, and the --set pairs come last. A load returns an error text only for faults
 * that stop it, such as an unknown key or a wrong type. A number that is merely out of range lets
 * the load succeed, keeps the default and logs one line instead. The last tests cover the masking
 * of secrets and the settings file in the content directory.
 */
#include <gtest/gtest.h>

#include "engine/config/Settings.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

const char* kDefaults = R"({"remote_config_url": "", "ads_fill_rate": 1.0, "ads_enabled": true})";

TEST(SettingsTest, UserFileAndSetOverrideInThatOrder) {
    Settings s;
    // ads_fill_rate is in all three layers: 1.0 by default, 0.5 from the user file and 0.25 from
    // --set, so 0.25 must win. The other two keys are each overridden by one layer only.
    auto error =
        s.LoadText(kDefaults, R"({"ads_fill_rate": 0.5, "remote_config_url": "https://example.test/rc"})",
                   "user.json", {{"ads_fill_rate", "0.25"}, {"ads_enabled", "false"}});
    // The streamed *error is evaluated only when the assertion fails, so an empty optional is not
    // dereferenced on success.
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(s.GetString("remote_config_url"), "https://example.test/rc");
    EXPECT_DOUBLE_EQ(s.GetNumber("ads_fill_rate"), 0.25);
    EXPECT_FALSE(s.GetBool("ads_enabled"));
}

TEST(SettingsTest, FaultsStopWithOneLineNamingTheKey) {
    struct Case {
        const char* user;
        std::vector<std::pair<std::string, std::string>> sets;
        const char* want;
    };
    const Case cases[] = {
        {R"({"nope": 1})", {}, "user.json: unknown setting nope"},
        {R"({"ads_fill_rate": "high"})", {}, "user.json: ads_fill_rate must be a number"},
        {"{not json", {}, "user.json: is not a JSON object"},
        {R"({"ads_fill_rate": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[0]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
         {},
         "user.json: is nested more than 64 deep"},
        {"", {{"ads_enabled", "yes"}}, "--set ads_enabled: must be true or false"},
        {"", {{"ads_fill_rate", "lots"}}, "--set ads_fill_rate: must be a number"},
        {"", {{"missing", "1"}}, "--set missing: unknown setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        Settings s;
        auto error = s.LoadText(kDefaults, c.user, "user.json", c.sets);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, c.want);
    }
}

TEST(SettingsTest, NumbersOutsideTheirRangeKeepTheDefaultWithOneLine) {
    const char* defaults = R"({"ads_advert_seconds": 5.0, "other_number": 2})";
    struct Case {
        const char* user;
        std::vector<std::pair<std::string, std::string>> sets;
        double advert, other;
        const char* line;  // null: none
    };
    // The bounds are inclusive: 600 is accepted for ads_advert_seconds. The text "nan" does parse
    // as a number, so it is the range check that has to turn it down.
    const Case cases[] = {
        {R"({"ads_advert_seconds": 600})", {}, 600, 2, nullptr},
        {"",
         {{"ads_advert_seconds", "nan"}},
         5,
         2,
         "Error: --set: ads_advert_seconds is nan, not a number from 0 to 600; it keeps 5"},
        {"",
         {{"ads_advert_seconds", "inf"}},
         5,
         2,
         "Error: --set: ads_advert_seconds is inf, not a number from 0 to 600; it keeps 5"},
        {R"({"ads_advert_seconds": -1})",
         {},
         5,
         2,
         "Error: user.json: ads_advert_seconds is -1, not a number from 0 to 600; it keeps 5"},
        {R"({"other_number": 1e300})",
         {},
         5,
         2,
         "Error: user.json: other_number is 1e+300, not a number from -1000000000 to 1000000000; it keeps 2"},
        {"",
         {{"other_number", "-1e300"}},
         5,
         2,
         "Error: --set: other_number is -1e+300, not a number from -1000000000 to 1000000000; it keeps 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // The capture must exist before LoadText runs, and a new one for each case keeps lines of
        // earlier cases out of the comparison.
        testing_support::LogCapture log;
        Settings s;
        auto error = s.LoadText(defaults, c.user, "user.json", c.sets);
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(s.GetNumber("ads_advert_seconds"), c.advert);
        EXPECT_EQ(s.GetNumber("other_number"), c.other);
        EXPECT_EQ(log.Lines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

// A recording holds that a secret was set, never its value.
TEST(SettingsTest, SecretsAreMaskedInTheUserTextAsWritten) {
    Settings s;
    ASSERT_FALSE(s.LoadText(
        R"({"sdk_ios_secret_key": "", "sdk_mediation_key": "", "privacy_policy_url": ""})",
        R"({"sdk_ios_secret_key": "k-123", "sdk_mediation_key": "", "privacy_policy_url": "https://p"})",
        "user.json", {}));
    // Both sides are parsed before comparing, so the spacing of the masked text does not matter.
    EXPECT_EQ(
        Settings::Json::parse(s.MaskedUserText()),
        Settings::Json::parse(
            R"({"sdk_ios_secret_key": "***", "sdk_mediation_key": "", "privacy_policy_url": "https://p"})"));
    // Masking goes by the key: this one is in neither text loaded above and is still masked.
    EXPECT_EQ(Settings::Masked("sdk_attribution_app_token", "tok"), Settings::kSecretMark);
    EXPECT_EQ(Settings::Masked("privacy_policy_url", "https://p"), "https://p");
}

TEST(SettingsTest, ShippedDefaultsLoad) {
    Settings s;
    auto error = s.Load(ContentDir() + "/settings.json", "", {});
    EXPECT_FALSE(error) << *error;
}

}  // namespace
