/*
 * Runs an advert manager in a simulated scene and checks which callbacks it raises, when adverts
 * become ready and what reaches the preferences and event logs. A test builds the manager with
 * Build, moves engine time on with Run or Frames, asks for an advert and then compares what was
 * recorded. Outcome lists callback names in call order, so one comparison shows both which ran and
 * how often. Settings, remote values and stored preferences that the manager takes up at its start
 * have to be in place before Build. Preferences outlast a Restart, which is how a second start of
 * the app is played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/sdk/AppOpenAdsController.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/RemoteConfigValues.h"
#include "game/sdk/RewardedAdListener.h"
#include "game/sdk/ZephlinSDKManager.h"
#include "tests/game/sdk/SdkManagerFixture.h"

using namespace ZephlinSDK;
using engine::AdFormat;
using game::AppOpenAdsController;
using testing_support::Outcome;
using testing_support::SdkTestScene;
using testing_support::ZephlinSDKManagerTest;
using State = ZephlinSDKManager::RewardedState;

namespace {

// With adverts off, or with no controllers at all, the player still gets the reward, since no
// advert could ever earn it. Only the last row, where adverts are on but not loaded yet, counts as
// a failure.
TEST_F(ZephlinSDKManagerTest, WithoutAdvertsEveryRequestEndsAtOnceAndRewardedGrants) {
    struct Case {
        const char* name;
        bool controllers, turnOff;
        std::vector<std::string> rewardedCalls;
    };
    const Case cases[] = {
        {"adverts turned off", true, true, {"withReward"}},
        {"no controllers in the scene", false, false, {"withReward"}},
        {"adverts on, nothing loaded yet", true, false, {"failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.Restart();
        // Restart has just destroyed the scene these pointers led into. They are cleared so that
        // the row without controllers cannot go on using objects from the row before.
        inter = nullptr, banner = nullptr, rewarded = nullptr, appOpen = nullptr;
        Build(c.controllers);
        // Two frames let the scene start but are far too few for a load: the rewarded controller
        // alone waits 5 s, so the third row still finds nothing ready.
        app.Frames(2);
        if (c.turnOff) manager->TurnOffAds();

        Outcome r;
        manager->ShowRewarded(r.Record("failed"), r.Record("withReward"), r.Record("withoutReward"));
        // No frame runs between the request and this check, so the callback has to come from
        // inside the call itself.
        EXPECT_EQ(r.calls, c.rewardedCalls);
        Outcome i;
        manager->ShowInterAd(i.Record("inter"));
        EXPECT_EQ(i.calls, std::vector<std::string>{"inter"});
        manager->ShowRewarded(nullptr, nullptr, nullptr);  // callers may pass nothing

        // A further second shows that no callback comes late or a second time, and that no advert
        // opened behind the answers already given.
        app.Run(1.0f);
        EXPECT_EQ(r.calls, c.rewardedCalls);
        EXPECT_EQ(i.calls, std::vector<std::string>{"inter"});
        EXPECT_EQ(ads().showing(), nullptr);
    }
}

// Follows one rewarded advert from creation to the load of its successor, once watched to the end
// and once closed early. The event with the bool and the three callbacks must agree on the result.
TEST_F(ZephlinSDKManagerTest, RewardedRunsOnlyTheOutcomeCallbackAfterTheAdvertCloses) {
    struct Case {
        engine::AdViewer viewer;
        const char* want;
        bool finished;
    };
    const Case cases[] = {{engine::AdViewer::Watch, "withReward", true},
                          {engine::AdViewer::CloseEarly, "withoutReward", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        app.Restart();
        Build();
        ads().SetViewer(c.viewer);
        std::vector<bool> finished;
        auto connection = rewarded->OnRewardedFinished.Connect([&](bool ok) { finished.push_back(ok); });
        // The second row expects the same single entry, so the record of state changes has to
        // begin anew with each build.
        EXPECT_EQ(stateChanges, std::vector<State>{State::NotReady});  // raised at creation
        EXPECT_EQ(manager->GetRewardedState(), State::NotReady);

        app.Run(4.5f);
        EXPECT_FALSE(manager->HasRewarded());  // the rewarded controller starts 5 s after initialisation
        // Now 6 s in: the 5 s wait is over and the load has had up to a second to finish.
        app.Run(1.5f);
        ASSERT_TRUE(manager->HasRewarded());
        EXPECT_EQ(stateChanges, (std::vector<State>{State::NotReady, State::Ready}));

        Outcome r;
        manager->ShowRewarded(r.Record("failed"), r.Record("withReward"), r.Record("withoutReward"));
        app.Run(2.0f);
        EXPECT_TRUE(r.calls.empty());  // never during the advert
        // Six seconds after the request the advert is closed for either viewer, and exactly one of
        // the three callbacks has run.
        app.Run(4.0f);
        EXPECT_EQ(r.calls, std::vector<std::string>{c.want});
        EXPECT_EQ(finished, std::vector<bool>{c.finished});
        app.Run(1.0f);  // the next one loads at once
        EXPECT_EQ(stateChanges,
                  (std::vector<State>{State::NotReady, State::Ready, State::NotReady, State::Ready}));
        // The load of the next advert must not call back again for the finished request.
        EXPECT_EQ(r.calls.size(), 1u);
    }
}

// Timeline in engine seconds: refused at 9, shown at 11, closed by 16.5, refused at 36.5, shown
// again at 47.5. The 30 s cooldown counts from the close at about 16, so it ends near 46; counted
// from the showing it would have ended at 41.
TEST_F(ZephlinSDKManagerTest, InterstitialsWaitForTheRewardIntervalAndTheRemoteCooldown) {
    // Has to be set before the event below is raised, because the controller copies the value when
    // it hears that event. Build comes in between so that there is a controller to hear it.
    RemoteConfigValues::interCooldown = 30;
    Build();
    RemoteConfig::OnRemoteConfigFinished.Invoke(true);  // the controller takes the cooldown over
    app.Run(9.0f);
    Outcome early;
    manager->ShowInterAd(early.Record("early"));  // inside the first 10 s of engine time
    // A refused request still runs its callback at once, so a caller that continues the game from
    // it is never held up.
    EXPECT_EQ(early.calls, std::vector<std::string>{"early"});

    app.Run(2.0f);  // interstitials start 10 s after initialisation and load in 0.5 s
    ASSERT_TRUE(ads().IsReady(AdFormat::Interstitial, "inter"));
    Outcome shown;
    manager->ShowInterAd(shown.Record("shown"));
    // When an advert does open, the callback is held back until it closes.
    EXPECT_TRUE(shown.calls.empty());
    ASSERT_NE(ads().showing(), nullptr);
    app.Run(5.5f);
    EXPECT_EQ(shown.calls, std::vector<std::string>{"shown"});
    EXPECT_EQ(ads().showing(), nullptr);

    app.Run(20.0f);  // loaded again, but the cooldown has about 10 s left
    ASSERT_TRUE(ads().IsReady(AdFormat::Interstitial, "inter"));
    Outcome cooling;
    manager->ShowInterAd(cooling.Record("cooling"));
    EXPECT_EQ(cooling.calls, std::vector<std::string>{"cooling"});
    EXPECT_EQ(ads().showing(), nullptr);

    app.Run(11.0f);
    Outcome again;
    manager->ShowInterAd(again.Record("again"));
    EXPECT_NE(ads().showing(), nullptr);
}

// After each failed load the wait doubles from 2 s and stays at 64 s once it gets there.
TEST_F(ZephlinSDKManagerTest, FailedLoadsBackOffUpTo64Seconds) {
    // A fill rate of zero makes every load fail, and zero latency leaves the back-off as the only
    // time between two failures.
    ads().SetSettings({/*fillRate=*/0.0f, /*loadLatency=*/0.0f, /*advertLength=*/5.0f});
    Build();
    std::vector<double> failures;
    auto connection =
        ads().Events(AdFormat::Rewarded).loadFailed.Connect([&](const std::string&, const engine::AdError&) {
            failures.push_back(engine::Time::time);
        });
    // Failures fall at 5, 7, 11, 19, 35, 67, 131 and 195 s. The run ends at 196 s, so the last one
    // is caught and the next, due at 259 s, is not.
    app.Run(5.0f + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 1.0f);
    const std::vector<double> want = {2, 4, 8, 16, 32, 64, 64};
    // Seven gaps need eight failures. This must stop the test on a mismatch, since the loop reads
    // one entry past its index.
    ASSERT_EQ(failures.size(), want.size() + 1);
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        // Retries can only start on a frame, so each gap may be off by a few frames.
        EXPECT_NEAR(failures[i + 1] - failures[i], want[i], 3 * SdkTestScene::kFrame);
    }
}

TEST_F(ZephlinSDKManagerTest, NoAdsKeepsOnlyRewardedAdverts) {
    // Stored before Build so that the manager finds the setting when it starts.
    engine::Preferences::SetInt(ZephlinSDKManager::NoAds, 1);
    Build();
    // Long enough for the banner at 3 s, the rewarded advert at 5 s and the interstitial at 10 s,
    // so whatever is absent now was held back and is not merely late.
    app.Run(12.0f);
    EXPECT_FALSE(ads().IsBannerShown("banner"));
    EXPECT_FALSE(ads().IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_FALSE(manager->IsReadyAppopenReady());
    EXPECT_TRUE(manager->HasRewarded());
    manager->ShowAppOpenAds();
    app.Run(1.0f);
    EXPECT_FALSE(manager->IsReadyAppopenReady());  // not even loaded on request
    Outcome i;
    manager->ShowInterAd(i.Record("inter"));
    EXPECT_EQ(i.calls, std::vector<std::string>{"inter"});
}

TEST_F(ZephlinSDKManagerTest, ShownAdvertsReportRevenueToAnalyticsThenAttribution) {
    Build();
    app.Run(4.0f);  // the banner shows after 3 s and a little loading
    ASSERT_TRUE(ads().IsBannerShown("banner"));
    std::vector<std::string> names;
    // The log may hold other kinds of entry; the default of an empty string lets one without a
    // type pass by as well.
    for (const auto& e : app.services().analytics.log.Take())
        if (e.value("type", "") == "event") {
            names.push_back(e["name"].get<std::string>());
            const auto& p = e["parameters"];
            std::vector<std::string> keys;
            for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
            // This order is not alphabetical, so the check also holds the log to keeping
            // parameters in the order they were added.
            EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                                      "value", "currency"}));
            EXPECT_EQ(p["ad_source"], ZephlinSDKManager::AdNetworkShortName);
            EXPECT_EQ(p["ad_format"], "Banner");
            EXPECT_EQ(p["currency"], "USD");
        }
    // One banner impression gives two analytics events with the same parameters, the custom one
    // first, but a single revenue record for attribution.
    EXPECT_EQ(names, (std::vector<std::string>{"custom_ad_impression", "ad_impression"}));
    int revenues = 0;
    for (const auto& e : app.services().attribution.log.Take())
        revenues += e.value("type", "") == "ad_revenue" ? 1 : 0;
    EXPECT_EQ(revenues, 1);
}

// The first start only counts itself and gathers play time; from the second start on an app open
// advert may be waited for. Play time is stored in steps of 2 s and adds up across starts.
TEST_F(ZephlinSDKManagerTest, AppOpenCountsEachStartAndWaitsForTheSessionCount) {
    const char* kSession = "App_Open_SessionCount";
    Build();
    EXPECT_EQ(engine::Preferences::GetInt(kSession), 1);
    EXPECT_FALSE(manager->WaitForAppOpen());
    EXPECT_FALSE(engine::Preferences::HasKey("App_Open_Playtime"));
    app.Run(1.9f);
    EXPECT_FALSE(engine::Preferences::HasKey("App_Open_Playtime"));
    app.Run(0.2f);
    EXPECT_NEAR(engine::Preferences::GetFloat("App_Open_Playtime"), 2.0f, 2 * SdkTestScene::kFrame);
    // At 5.1 s the stored value is still 4, because the next step is not due before 6 s.
    app.Run(3.0f);
    const float played = engine::Preferences::GetFloat("App_Open_Playtime");
    EXPECT_NEAR(played, 4.0f, 3 * SdkTestScene::kFrame);

    app.Restart();
    Build();
    EXPECT_EQ(engine::Preferences::GetInt(kSession), 2);
    EXPECT_TRUE(manager->WaitForAppOpen());
    app.Run(1.0f);  // loaded after initialisation
    ASSERT_TRUE(manager->IsReadyAppopenReady());
    manager->ShowAppOpenAds();
    app.Frames(2);
    ASSERT_NE(ads().showing(), nullptr);
    EXPECT_EQ(ads().showing()->info.format, AdFormat::AppOpen);
    // The showing is stamped in total play time: about 4 s carried over from the first start plus
    // 1 s of this one, not the 1 s since the restart.
    EXPECT_NEAR(engine::Preferences::GetFloat("App_Open_LastAppOpen"), played + 1.0f, 0.1f);
}

TEST_F(ZephlinSDKManagerTest, ListenersHearStateChangesAsTheirUpdateTypeSays) {
    using Listener = Scripts::RewardedAdListener;
    Build();
    std::vector<std::string> heard;
    auto listener = [&](const char* name, Listener::ListenerUpdateType type) {
        auto* l = app.scene().CreateGameObject(name)->AddComponent<Listener>();
        l->listenerUpdateType = type;
        l->onRewardedReady.AddListener([&heard, name] { heard.push_back(std::string(name) + " ready"); });
        l->onRewardedNotReady.AddListener(
            [&heard, name] { heard.push_back(std::string(name) + " not ready"); });
        // Switched off before any frame has run, so neither listener has had an active frame when
        // the event is raised below.
        l->gameObject().SetActive(false);
        return l;
    };
    Listener* onActive = listener("onActive", Listener::ListenerUpdateType::OnActive);
    listener("onChange", Listener::ListenerUpdateType::OnRewardStateChanged);

    // Raised by hand, which leaves the manager's own state at NotReady. That is why the other
    // listener later reports not ready: it asks the manager and does not repeat the last event.
    ZephlinSDKManager::RewardedAdStateChanged.Invoke(State::Ready);
    EXPECT_EQ(heard, std::vector<std::string>{"onChange ready"});  // inactive, yet subscribed

    heard.clear();
    onActive->gameObject().SetActive(true);
    app.Frames(2);  // the first frame after activation tells the current state, once
    EXPECT_EQ(heard, std::vector<std::string>{"onActive not ready"});
}

}  // namespace
