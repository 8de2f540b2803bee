/*
 * Sends JSON command lines through Protocol and checks both the answers and the state of the
 * services behind them. The fixture registers the service commands once per test, Send keeps the
 * newest answer in last, and Step advances the scene by a command too, so adverts progress only
 * when a test asks for frames. The final test fills the services from Settings and then checks
 * that configured keys do not appear in what the events command reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Protocol.h"
#include "engine/app/ServicesCommands.h"
#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"

using namespace engine;
using Json = Protocol::Json;

namespace {

// Member order matters: services and protocol are both built from scene, so scene has to be
// declared first and is destroyed last.
struct ServicesCommandsTest : ::testing::Test {
    Scene scene;
    Services& services = scene.System<Services>();
    Protocol protocol{scene, 1.0f / 60.0f};
    Json last;

    void SetUp() override {
        // Time is shared by the whole process, so it is reset to keep frames run by an earlier
        // test from carrying over.
        Time::Reset();
        RegisterServicesCommands(protocol, services);
    }
    // Returns the answer and also stores it, so a test can use whichever reads better.
    Json Send(const std::string& line) { return last = protocol.HandleLine(line); }
    void Step(int frames) { Send(R"({"cmd":"step","frames":)" + std::to_string(frames) + "}"); }
};

TEST_F(ServicesCommandsTest, AdsCommandSetsFillLatencyAndViewer) {
    std::vector<std::string> outcomes;
    auto loaded = services.ads.Events(AdFormat::Rewarded).loaded.Connect([&](const AdInfo&) {
        outcomes.push_back("loaded");
    });
    auto failed =
        services.ads.Events(AdFormat::Rewarded).loadFailed.Connect([&](const std::string&, const AdError&) {
            outcomes.push_back("failed");
        });
    auto reward =
        services.ads.Events(AdFormat::Rewarded).rewardReceived.Connect([&](const AdInfo&, const AdReward&) {
            outcomes.push_back("reward");
        });
    auto hidden = services.ads.Events(AdFormat::Rewarded).hidden.Connect([&](const AdInfo&) {
        outcomes.push_back("hidden");
    });
    services.ads.Initialize("key");

    Send(R"({"cmd":"ads","fill":false,"latency":1.0})");
    ASSERT_EQ(last["ok"], true) << last.dump();
    // The switch form is stored as a rate: false reads back as 0.0, which makes the next load
    // fail.
    EXPECT_EQ(last["fill"], 0.0);
    services.ads.Load(AdFormat::Rewarded, "secret-unit");
    // 55 frames are about 0.92 s, still short of the 1 s latency; the 10 after them bring the
    // total to about 1.08 s.
    Step(55);
    EXPECT_TRUE(outcomes.empty()) << "before the latency";
    Step(10);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed"}));

    Send(R"({"cmd":"ads","fill":true,"latency":0,"length":1,"viewer":"close_early"})");
    services.ads.Load(AdFormat::Rewarded, "secret-unit");
    Step(1);
    services.ads.Show(AdFormat::Rewarded, "secret-unit", "gate");
    Step(1);
    // Without further fields the command changes nothing and just reports the current state.
    Send(R"({"cmd":"ads"})");
    ASSERT_TRUE(last["showing"].is_object()) << last.dump();
    EXPECT_EQ(last["showing"]["format"], "Rewarded");
    EXPECT_EQ(last["viewer"], "close_early");
    EXPECT_EQ(last.dump().find("secret-unit"), std::string::npos) << "ad unit ids are keys";
    // 120 frames are 2 s, well past the 1 s advert. The viewer left early, so hidden is reported
    // and no reward comes before it.
    Step(120);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed", "loaded", "hidden"}));
    Send(R"({"cmd":"ads"})");
    EXPECT_TRUE(last["showing"].is_null());

    // A loaded advert that fails to display is used up; a test advert shows without a load.
    auto failedDisplay =
        services.ads.Events(AdFormat::Rewarded).displayFailed.Connect([&](const AdInfo&, const AdError&) {
            outcomes.push_back("displayFailed");
        });
    outcomes.clear();
    Send(R"({"cmd":"ads","fail_display":true})");
    EXPECT_EQ(last["failDisplay"], 1.0);
    // Latency was not named in the last command and keeps its earlier value of 0, so one frame is
    // enough to load.
    services.ads.Load(AdFormat::Rewarded, "secret-unit");
    Step(1);
    services.ads.Show(AdFormat::Rewarded, "secret-unit", "gate");
    Step(1);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"loaded", "displayFailed"}));
    // The failed display has consumed the load, so another Load is needed before this unit is
    // ready again.
    EXPECT_FALSE(services.ads.IsReady(AdFormat::Rewarded, "secret-unit"));
    Send(R"({"cmd":"ads","fail_display":false,"viewer":"person","show":"interstitial"})");
    ASSERT_TRUE(last["showing"].is_object()) << last.dump();
    EXPECT_EQ(last["showing"]["format"], "Interstitial");
    EXPECT_EQ(last["showing"]["closable"], false);
    // 240 frames are 4 s, beyond the 1 s length, yet with the person viewer the advert stays up
    // and merely becomes closable.
    Step(240);
    EXPECT_EQ(Send(R"({"cmd":"ads"})")["showing"]["closable"], true) << "a person closes it";
    // The interstitial is still on screen at this point, which is why the second show is refused.
    EXPECT_EQ(Send(R"({"cmd":"ads","show":"rewarded"})")["ok"], false) << "one advert at a time";
}

TEST_F(ServicesCommandsTest, BadAdsValuesChangeNothing) {
    const AdNetworkSettings before = services.ads.settings();
    // Several lines pair a valid latency of 0.2 with a bad second field. The whole line has to be
    // checked before anything is applied, or the latency would change even though the command
    // answered with an error.
    for (const char* line :
         {R"({"cmd":"ads","fill":1.5})", R"({"cmd":"ads","fill":"yes"})", R"({"cmd":"ads","latency":-1})",
          R"({"cmd":"ads","latency":0.2,"viewer":"skip"})", R"({"cmd":"ads","length":"long"})",
          R"({"cmd":"ads","latency":0.2,"fail_display":2})",
          R"({"cmd":"ads","latency":0.2,"show":"banner"})"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Send(line)["ok"], false);
        EXPECT_TRUE(last["error"].is_string());
    }
    EXPECT_EQ(services.ads.settings().loadLatency, before.loadLatency);
    EXPECT_EQ(services.ads.viewer(), AdViewer::Watch);
}

TEST_F(ServicesCommandsTest, OnlineOverridesReachability) {
    EXPECT_EQ(Send(R"({"cmd":"online","value":false})"), (Json{{"ok", true}, {"online", false}}));
    EXPECT_FALSE(services.reachability.IsOnline());
    // An explicit null removes the override and the host's answer returns, whereas leaving the
    // field out, as below, is an error.
    EXPECT_EQ(Send(R"({"cmd":"online","value":null})")["online"], true);
    EXPECT_EQ(Send(R"({"cmd":"online","value":"no"})")["ok"], false);
    EXPECT_EQ(Send(R"({"cmd":"online"})")["ok"], false);
    // The two refused commands must not have altered the state that null restored.
    EXPECT_TRUE(services.reachability.IsOnline());
}

TEST_F(ServicesCommandsTest, EventsDrainsBothLogsSinceTheLastCall) {
    services.analytics.ProgressionEvent(ProgressionStatus::Start, "Level_1");
    services.attribution.Start("app-token", AttributionEnvironment::Production);
    Send(R"({"cmd":"events"})");
    ASSERT_EQ(last["analytics"].size(), 1u);
    EXPECT_EQ(last["analytics"][0]["name"], "Level_1");
    ASSERT_EQ(last["attribution"].size(), 1u);
    EXPECT_EQ(last["attribution"][0]["type"], "start");

    services.analytics.DesignEvent("LowStarRated");
    // Each log is drained separately: the new design event appears alone, and the start event
    // reported earlier does not come back.
    Send(R"({"cmd":"events"})");
    EXPECT_EQ(last["analytics"].size(), 1u);
    EXPECT_EQ(last["attribution"].size(), 0u);
    Send(R"({"cmd":"events"})");
    // With nothing new, both fields are still present as empty arrays, so a reader need not test
    // for missing keys.
    EXPECT_EQ(last, (Json{{"ok", true}, {"analytics", Json::array()}, {"attribution", Json::array()}}));
}

TEST_F(ServicesCommandsTest, SettingsConfigureTheStandInsAndHideTheKeys) {
    Settings settings;
    // LoadText gives a false result when the text was accepted, hence the inverted assertion.
    ASSERT_FALSE(settings.LoadText(R"({"ads_fill_rate": 0.0, "ads_load_latency_seconds": 2.0,
                                       "ads_advert_seconds": 8.0, "remote_config_url": "https://127.0.0.1:1/rc.json",
                                       "remote_config_timeout_seconds": 1.5,
                                       "sdk_android_rewarded_key": "rewarded-key-1",
                                       "sdk_attribution_key": "attribution-key-2"})",
                                   "", "", {}));
    ApplyServicesSettings(services, settings);
    EXPECT_EQ(services.ads.settings().fillRate, 0.0f);
    EXPECT_EQ(services.ads.settings().loadLatency, 2.0f);
    EXPECT_EQ(services.ads.settings().advertLength, 8.0f);
    EXPECT_EQ(services.remoteConfig.options().source, "https://127.0.0.1:1/rc.json");
    EXPECT_EQ(services.remoteConfig.options().totalTimeout, 1.5f);
    // The connect limit has no setting in this text, but it must not exceed the 1.5 s allowed for
    // the whole fetch.
    EXPECT_LE(services.remoteConfig.options().connectTimeout, 1.5f);

    services.attribution.Start(settings.GetString("sdk_attribution_key"), AttributionEnvironment::Production);
    // The keys are planted as ordinary parameter values as well, so hiding them has to work on the
    // content of events and not just on known fields.
    services.analytics.LogEvent("ad_impression", {{"ad_unit_name", "rewarded-key-1"}});
    services.attribution.TrackEvent("custom", {{"key", "attribution-key-2"}});
    const std::string answer = Send(R"({"cmd":"events"})").dump();
    // The events themselves are still reported, one and two of them; only the key text is missing.
    // The search covers the whole serialized answer, so a key in any field would be found.
    EXPECT_EQ(last["analytics"].size(), 1u);
    EXPECT_EQ(last["attribution"].size(), 2u);
    EXPECT_EQ(answer.find("rewarded-key-1"), std::string::npos) << answer;
    EXPECT_EQ(answer.find("attribution-key-2"), std::string::npos) << answer;
}

}  // namespace
