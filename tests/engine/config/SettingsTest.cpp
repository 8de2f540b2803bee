#include <gtest/gtest.h>

#include "engine/config/Settings.h"

using namespace engine;

namespace {

const char* kDefaults = R"({"remote_config_url": "", "ads_fill_rate": 1.0, "ads_enabled": true})";

TEST(SettingsTest, UserFileAndSetOverrideInThatOrder) {
    Settings s;
    auto error =
        s.LoadText(kDefaults, R"({"ads_fill_rate": 0.5, "remote_config_url": "https://example.test/rc"})",
                   "user.json", {{"ads_fill_rate", "0.25"}, {"ads_enabled", "false"}});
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
        {"", {{"ads_enabled", "yes"}}, "--set ads_enabled: must be true or false"},
        {"", {{"ads_fill_rate", "lots"}}, "--set ads_fill_rate: must be a number"},
        {"", {{"missing", "1"}}, "--set missing: unknown setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        Settings s;
        auto error = s.LoadText(kDefaults, c.user, "user.json", c.sets);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, c.want);
    }
}

TEST(SettingsTest, ShippedDefaultsLoad) {
    Settings s;
    auto error = s.Load(ContentDir() + "/settings.json", "", {});
    EXPECT_FALSE(error) << *error;
}

}  // namespace
