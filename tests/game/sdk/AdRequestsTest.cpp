// Advert requests against the stand-in network: overlapping requests, the network's
// data-processing setting and medium rectangles, the push token, and a seeded fault-injection
// run of thousands of requests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/config/Settings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/global/AttributionManager.h"
#include "tests/game/sdk/SdkManagerFixture.h"

using namespace ZephlinSDK;
using engine::AdFormat;
using engine::Random;
using testing_support::Outcome;
using testing_support::SdkTestScene;
using testing_support::ZephlinSDKManagerTest;

namespace {

using AdRequestsTest = ZephlinSDKManagerTest;

// A second request while the first one's advert is on screen is answered at once (a rewarded
// one fails to display, an interstitial's caller continues); the first keeps its callbacks.
TEST_F(AdRequestsTest, OverlappingRequestsAreAnsweredAtOnceAndThePendingOneKeepsItsCallbacks) {
    struct Case {
        AdFormat format;
        std::vector<std::string> second, first;  // the first's calls once the advert has closed
    };
    const Case cases[] = {
        {AdFormat::Rewarded, {"failed"}, {"withReward"}},  // a double tap on "watch"
        {AdFormat::Interstitial, {"continue"}, {"continue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::AdFormatName(c.format));
        app.Restart();
        Build();
        app.Run(11.0f);  // every controller has loaded
        Outcome first, second;
        auto ask = [&](Outcome& o) {
            if (c.format == AdFormat::Rewarded)
                manager->ShowRewarded(o.Record("failed"), o.Record("withReward"), o.Record("withoutReward"));
            else
                manager->ShowInterAd(o.Record("continue"));
        };
        ask(first);
        ASSERT_NE(ads().showing(), nullptr);
        app.Frames(30);
        ask(second);
        EXPECT_EQ(second.calls, c.second);
        EXPECT_TRUE(first.calls.empty());
        manager->ShowRewarded();  // nothing may replace the pending callbacks either
        app.Run(6.0f);
        EXPECT_EQ(first.calls, c.first);
        EXPECT_EQ(second.calls, c.second);
    }
}

TEST_F(AdRequestsTest, InitialisedNetworkLimitsDataUseAndMediumRectanglesReportRevenue) {
    Build();
    EXPECT_FALSE(ads().dataProcessingOptions().has_value());
    app.Frames(2);
    ASSERT_TRUE(ads().dataProcessingOptions().has_value());
    EXPECT_EQ(ads().dataProcessingOptions()->options, std::vector<std::string>{"LDU"});
    EXPECT_EQ(ads().dataProcessingOptions()->country, 0);
    EXPECT_EQ(ads().dataProcessingOptions()->state, 0);

    app.services().analytics.log.Take();
    ads().Load(AdFormat::MRec, "mrec");
    ads().ShowView(AdFormat::MRec, "mrec");
    app.Run(1.0f);
    std::vector<std::string> formats;
    for (const auto& e : app.services().analytics.log.Take())
        if (e.value("name", "") == "ad_impression") formats.push_back(e["parameters"]["ad_format"]);
    EXPECT_EQ(formats, std::vector<std::string>{"MRec"});
    int revenues = 0;
    for (const auto& e : app.services().attribution.log.Take())
        revenues += e.value("type", "") == "ad_revenue" && e.value("adUnit", "") == "mrec" ? 1 : 0;
    EXPECT_EQ(revenues, 1);
}

// Once the cloud services pass their check, their push token becomes attribution's device
// token, once; without the services attribution still starts but gets no token.
TEST_F(AdRequestsTest, PushTokenReachesAttributionOnceTheServicesAreReady) {
    const std::filesystem::path source =
        std::filesystem::temp_directory_path() / ("geargate-push-" + std::to_string(getpid()) + ".json");
    std::ofstream(source) << "{}";
    for (bool available : {true, false}) {
        SCOPED_TRACE(available ? "services available" : "services unavailable");
        app.Restart();
        auto options = app.services().remoteConfig.options();
        options.source = available ? source.string() : "";
        app.services().remoteConfig.Configure(options);
        app.services().push.SetToken("push-token-7");
        app.services().attribution.log.Take();
        Build();
        app.scene().Build("RemoteConfig", [](engine::GameObject& root) {
            root.AddComponent<RemoteConfig>()->remoteConfigValues = root.AddComponent<RemoteConfigValues>();
        });
        app.RunUntil([] { return RemoteConfig::isInit; });
        app.Frames(5);
        std::vector<std::string> kinds, tokens;
        for (const auto& e : app.services().attribution.log.Take()) {
            kinds.push_back(e.value("type", ""));
            if (kinds.back() == "device_token") tokens.push_back(e["token"]);
        }
        EXPECT_EQ(kinds.front(), "start");
        // Set once, and written masked: the token is a secret.
        EXPECT_EQ(tokens,
                  available ? std::vector<std::string>{engine::EventLog::kMask} : std::vector<std::string>{});
    }
    std::filesystem::remove(source);
}

// The attribution starter outside the SDK layer takes its app token from the settings; the
// token is a secret that no event carries.
TEST_F(AdRequestsTest, GlobalAttributionStartsWithTheAppTokenSetting) {
    engine::Settings& settings = engine::Settings::Current();
    ASSERT_FALSE(settings.LoadText(R"({"sdk_attribution_app_token":"q4hd82kwmz3t"})", "", "", {}));
    auto* starter = app.scene().CreateGameObject("attribution")->AddComponent<::AttributionManager>();
    starter->StartAttribution();
    EXPECT_TRUE(app.services().attribution.started());
    for (const auto& e : app.services().attribution.log.Take())
        EXPECT_EQ(e.dump().find("q4hd82kwmz3t"), std::string::npos) << e.dump();
    ASSERT_FALSE(settings.LoadText("{}", "", "", {}));
}

// What the fault-injection run saw of each request and of the network.
struct Ledger {
    std::vector<int> answers;  // per request
    int rewardsPaid = 0;       // withReward answers
    int rewardsWatched = 0;    // rewarded adverts the network saw to their end
    bool watching = false;     // a rewarded advert on screen has run to its end
    std::vector<double> interShown, interHidden, paidOut;
    std::map<AdFormat, int> displayed;
};

// Thousands of seeded requests of every format with random fill, latency, advert length,
// display failures, early closes, backgrounding during adverts and overlapping requests.
void RunFaults(SdkTestScene& app, uint32_t seed, int requests, Ledger& ledger) {
    Random::InitState(seed);
    engine::AdNetwork& ads = app.services().ads;
    std::vector<engine::ScopedConnection> seen;
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        seen.push_back(ads.Events(f).displayed.Connect([&ledger, f](const engine::AdInfo&) {
            ++ledger.displayed[f];
            if (f == AdFormat::Interstitial) ledger.interShown.push_back(engine::Time::time);
            if (f == AdFormat::Rewarded) ledger.watching = false;
        }));
    seen.push_back(ads.Events(AdFormat::Interstitial).hidden.Connect([&ledger](const engine::AdInfo&) {
        ledger.interHidden.push_back(engine::Time::time);
    }));
    seen.push_back(ads.Events(AdFormat::Rewarded)
                       .rewardReceived.Connect([&ledger](const engine::AdInfo&, const engine::AdReward&) {
                           ++ledger.rewardsWatched;
                           ledger.watching = true;
                       }));

    ZephlinSDKManager& manager = *ZephlinSDKManager::Instance;
    auto answer = [&ledger](size_t id, bool reward) {
        return [&ledger, id, reward] {
            ++ledger.answers[id];
            if (!reward) return;
            ++ledger.rewardsPaid;
            EXPECT_TRUE(ledger.watching) << "request " << id << ": a reward for an advert not watched";
            ledger.watching = false;
            ledger.paidOut.push_back(engine::Time::time);
        };
    };
    for (int r = 0; r < requests; ++r) {
        if (Random::Range(0, 8) == 0) {
            const float fill[] = {0.0f, 0.5f, 1.0f, 1.0f};
            const float failure[] = {0.0f, 0.0f, 0.3f, 1.0f};
            ads.SetSettings({fill[Random::Range(0, 4)], Random::Range(0.0f, 2.0f), Random::Range(0.0f, 6.0f),
                             failure[Random::Range(0, 4)]});
            ads.SetViewer(Random::Range(0, 2) == 0 ? engine::AdViewer::Watch : engine::AdViewer::CloseEarly);
        }
        // One to three requests in the same frame: overlaps, also across formats.
        for (int n = Random::Range(1, 4); n > 0; --n) {
            const size_t id = ledger.answers.size();
            const int kind = Random::Range(0, 5);
            ledger.answers.push_back(0);
            if (kind < 2)
                manager.ShowRewarded(answer(id, false), answer(id, true), answer(id, false));
            else if (kind < 4)
                manager.ShowInterAd(answer(id, false));
            else {
                manager.ShowAppOpenAds();  // no caller's callback: not counted
                ledger.answers[id] = 1;
            }
            ++r;
        }
        switch (Random::Range(0, 6)) {
            case 0:
                ads.Close();  // the viewer closes early
                break;
            case 1:  // to the background and back, maybe during an advert
                engine::Application::pauseChanged.Invoke(true);
                app.Frames(Random::Range(0, 20));
                engine::Application::pauseChanged.Invoke(false);
                break;
            default:
                break;
        }
        app.Frames(Random::Range(1, 240));
    }
    // Whatever is still on screen ends.
    ads.SetSettings({1.0f, 0.5f, 5.0f, 0.0f});
    ads.SetViewer(engine::AdViewer::Watch);
    app.Run(15.0f);
}

TEST_F(AdRequestsTest, FaultInjectedRequestsEachGetOneAnswerAndThePacingHolds) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        app.Restart();
        RemoteConfigValues::interCooldown = 8;
        Build();
        appOpen->isEnabled = true;
        appOpen->minSessionCountToShowAppOpen = 1;
        appOpen->appOpenPlaytime = 20.0f;
        RemoteConfig::OnRemoteConfigFinished.Invoke(false);  // the controller takes the cooldown over
        Ledger ledger;
        RunFaults(app, seed, 3000, ledger);

        for (size_t id = 0; id < ledger.answers.size(); ++id)
            ASSERT_EQ(ledger.answers[id], 1) << "request " << id;
        EXPECT_EQ(ledger.rewardsPaid, ledger.rewardsWatched) << "each watched advert pays once";
        EXPECT_GT(ledger.rewardsPaid, 10);
        ASSERT_GT(ledger.interShown.size(), 10u);
        EXPECT_GT(ledger.displayed[AdFormat::AppOpen], 0);

        // Interstitial cooldown: 8 s of game time outside interstitials between two.
        const double frame = SdkTestScene::kFrame;
        for (size_t i = 1; i < ledger.interShown.size(); ++i)
            EXPECT_GE(ledger.interShown[i] - ledger.interHidden[i - 1], 8.0 - 2 * frame)
                << "interstitial " << i;
        // The rewarded rule: no interstitial within 10 s of a paid-out reward, nor of the start.
        std::vector<double> rewards = ledger.paidOut;
        rewards.push_back(0.0);
        for (double shown : ledger.interShown)
            for (double paid : rewards)
                EXPECT_FALSE(shown >= paid && shown - paid < 10.0 - 2 * frame)
                    << "interstitial at " << shown << " after a reward at " << paid;
    }
}

TEST_F(AdRequestsTest, FaultInjectedRequestsWithNoAdsShowOnlyRewardedAdverts) {
    engine::Preferences::SetInt(ZephlinSDKManager::NoAds, 1);
    Build();
    appOpen->isEnabled = true;
    appOpen->minSessionCountToShowAppOpen = 1;
    Ledger ledger;
    RunFaults(app, 9u, 2000, ledger);
    for (size_t id = 0; id < ledger.answers.size(); ++id)
        ASSERT_EQ(ledger.answers[id], 1) << "request " << id;
    EXPECT_EQ(ledger.displayed[AdFormat::Banner], 0);
    EXPECT_EQ(ledger.displayed[AdFormat::Interstitial], 0);
    EXPECT_EQ(ledger.displayed[AdFormat::AppOpen], 0);
    EXPECT_GT(ledger.displayed[AdFormat::Rewarded], 10);
    EXPECT_EQ(ledger.rewardsPaid, ledger.rewardsWatched);
}

}  // namespace
