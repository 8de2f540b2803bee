/*
 * Drives the advert network by hand in fixed time steps and compares the callbacks it fires, in
 * order, with an expected list. The fixture turns each callback into a line of one shared log; a
 * test calls Load or Show, advances time with Run or Update, then takes the log and compares it.
 * Calls never answer on the spot here: outcomes arrive in a later Update, so a check placed right
 * after a call expects an empty log. The network must be initialized before it can load, which
 * SetUp does for the shared instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/AdNetwork.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

// SetUp subscribes to the formats in this list, so callbacks of a format left out of it would go
// unheard and no test could notice them.
const AdFormat kFormats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};

// A network whose every callback of every format is written to one log, "Format.callback".
struct AdNetworkTest : ::testing::Test {
    // Steps of 1/8 s add up exactly, so latencies and lengths land on whole steps.
    static constexpr float kStep = 0.125f;

    // In order: the fill rate, the load latency and the advert length in seconds. In steps of 1/8
    // s the latency is 4 updates and the length 16.
    AdNetwork ads{AdNetworkSettings{1.0f, 0.5f, 2.0f}};
    Log log;
    std::vector<AdInfo> revenue;
    // Declared last and so destroyed first, while the network and the log the handlers write to
    // still exist.
    std::vector<ScopedConnection> connections;

    void SetUp() override {
        for (AdFormat f : kFormats) {
            // Each handler captures its own copy of the name, because the handlers outlive this
            // turn of the loop.
            const std::string n = AdFormatName(f);
            AdEvents& e = ads.Events(f);
            connections.push_back(
                e.loaded.Connect([this, n](const AdInfo&) { log.push_back(n + ".loaded"); }));
            connections.push_back(e.loadFailed.Connect([this, n](const std::string&, const AdError& err) {
                log.push_back(n + ".loadFailed " + std::to_string(err.code));
            }));
            connections.push_back(
                e.displayed.Connect([this, n](const AdInfo&) { log.push_back(n + ".displayed"); }));
            connections.push_back(e.displayFailed.Connect(
                [this, n](const AdInfo&, const AdError&) { log.push_back(n + ".displayFailed"); }));
            connections.push_back(
                e.hidden.Connect([this, n](const AdInfo&) { log.push_back(n + ".hidden"); }));
            connections.push_back(e.revenuePaid.Connect([this, n](const AdInfo& info) {
                log.push_back(n + ".revenuePaid");
                revenue.push_back(info);
            }));
            connections.push_back(e.rewardReceived.Connect(
                [this, n](const AdInfo&, const AdReward&) { log.push_back(n + ".rewardReceived"); }));
        }
        // Whatever start-up reports is cleared with the log, so each test begins from an
        // initialized network and an empty list.
        ads.Initialize("mediation-key");
        ads.Update(kStep);
        log.clear();
    }

    // Makes one update for each started step: Run(0.375f) makes 3, and a length between two steps
    // is rounded up. The sum stays exact because 1/8 has an exact binary form.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) ads.Update(kStep);
    }
    // Hands over the log and leaves it empty, so the next comparison sees only what came after
    // this one.
    Log Take() { return std::exchange(log, {}); }
    // Waits one step longer than the latency (5 updates with the default settings), then drops the
    // "loaded" entry so that expected lists start with the show. A failed ASSERT here leaves only
    // this helper; the calling test goes on.
    void LoadAndWait(AdFormat format, const std::string& id) {
        ads.Load(format, id);
        Run(ads.settings().loadLatency + kStep);
        ASSERT_TRUE(ads.IsReady(format, id));
        Take();
    }
};

TEST_F(AdNetworkTest, LoadAnswersOnceAfterTheLatencyNeverInsideTheCall) {
    ads.Load(AdFormat::Rewarded, "unit");
    EXPECT_TRUE(log.empty());
    // Three steps reach 0.375 s of the 0.5 s latency; the single update after the second Load is
    // the fourth and completes it. The second Load therefore must not restart the wait.
    Run(0.375f);
    EXPECT_TRUE(log.empty()) << "answered before the latency";
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "unit"));
    ads.Load(AdFormat::Rewarded, "unit");  // the load in flight answers for both
    ads.Update(kStep);
    EXPECT_EQ(Take(), (Log{"Rewarded.loaded"}));
    EXPECT_TRUE(ads.IsReady(AdFormat::Rewarded, "unit"));
    // Sixteen more steps give a separate answer to the second Load time to appear, if there were
    // one.
    Run(2.0f);
    EXPECT_TRUE(log.empty());

    ads.Load(AdFormat::Rewarded, "unit");  // already loaded: answers at once, one more time
    EXPECT_TRUE(log.empty());
    ads.Update(kStep);
    EXPECT_EQ(Take(), (Log{"Rewarded.loaded"}));
}

TEST_F(AdNetworkTest, UnfilledLoadsFailAndARateDrawsFromTheGameGenerator) {
    // A fill rate of 0 refuses every load, and with no latency the answer comes in the next
    // update.
    ads.SetSettings({0.0f, 0.0f, 2.0f});
    ads.Load(AdFormat::Interstitial, "inter");
    ads.Update(kStep);
    EXPECT_EQ(Take(), (Log{"Interstitial.loadFailed 204"}));
    EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "inter"));

    // A certain fill draws nothing, so the game's random sequence is the same with or without adverts.
    Random::InitState(11);
    // The first number after seeding is the reference. Seeding again and loading at fill rate 1
    // must leave that same number next in line; a draw inside the load would shift the sequence.
    const float first = Random::value();
    Random::InitState(11);
    ads.SetSettings({1.0f, 0.0f, 2.0f});
    ads.Load(AdFormat::Interstitial, "inter");
    ads.Update(kStep);
    EXPECT_EQ(Random::value(), first);

    ads.SetSettings({0.25f, 0.0f, 2.0f});
    Random::InitState(3);
    int filled = 0;
    // At a rate of 0.25, 400 loads should fill about 100 times. The limits of 60 and 140 lie more
    // than four standard deviations (about 8.7 each) away, and the fixed seed makes the result
    // repeatable.
    for (int i = 0; i < 400; ++i) {
        ads.Load(AdFormat::AppOpen, "open");
        ads.Update(kStep);
        if (ads.IsReady(AdFormat::AppOpen, "open")) {
            ++filled;
            // The filled advert has to be used up before the next turn. Left loaded, it would stay
            // ready and every later turn would count as filled without a new draw.
            ads.Show(AdFormat::AppOpen, "open");
            ads.Close();
            ads.Update(kStep);
            ads.Update(kStep);
        }
    }
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST_F(AdNetworkTest, LoadBeforeInitializeFails) {
    // A separate network, because SetUp has already initialized the fixture's own.
    AdNetwork fresh;
    Log failures;
    auto c = fresh.Events(AdFormat::Rewarded).loadFailed.Connect([&](const std::string&, const AdError& e) {
        failures.push_back(std::to_string(e.code));
    });
    fresh.Load(AdFormat::Rewarded, "unit");
    fresh.Update(1.0f);
    EXPECT_EQ(failures, (Log{std::to_string(AdNetwork::kNotInitialized)}));
}

// Every show ends in exactly one of displayFailed or hidden, and only a rewarded advert
// watched to the end pays a reward, before it is hidden.
TEST_F(AdNetworkTest, EachShowEndsInExactlyOneOutcome) {
    struct Case {
        const char* name;
        AdFormat format;
        bool loaded;
        AdViewer viewer;
        // The complete log in order, so an extra, missing or misplaced callback fails the case.
        Log want;
    };
    const Case cases[] = {
        {"rewarded watched",
         AdFormat::Rewarded,
         true,
         AdViewer::Watch,
         {"Rewarded.displayed", "Rewarded.revenuePaid", "Rewarded.rewardReceived", "Rewarded.hidden"}},
        {"rewarded closed early",
         AdFormat::Rewarded,
         true,
         AdViewer::CloseEarly,
         {"Rewarded.displayed", "Rewarded.revenuePaid", "Rewarded.hidden"}},
        {"rewarded not loaded", AdFormat::Rewarded, false, AdViewer::Watch, {"Rewarded.displayFailed"}},
        {"interstitial watched",
         AdFormat::Interstitial,
         true,
         AdViewer::Watch,
         {"Interstitial.displayed", "Interstitial.revenuePaid", "Interstitial.hidden"}},
        {"interstitial closed early",
         AdFormat::Interstitial,
         true,
         AdViewer::CloseEarly,
         {"Interstitial.displayed", "Interstitial.revenuePaid", "Interstitial.hidden"}},
        {"app-open watched",
         AdFormat::AppOpen,
         true,
         AdViewer::Watch,
         {"AppOpen.displayed", "AppOpen.revenuePaid", "AppOpen.hidden"}},
        {"app-open not loaded", AdFormat::AppOpen, false, AdViewer::CloseEarly, {"AppOpen.displayFailed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads.SetViewer(c.viewer);
        // Each case has its own unit id, so an advert loaded for one case cannot make a "not
        // loaded" case ready.
        const std::string id = std::string("unit-") + c.name;
        if (c.loaded) LoadAndWait(c.format, id);
        ads.Show(c.format, id, "placement");
        EXPECT_TRUE(log.empty()) << "an outcome inside Show";
        // Ten seconds is five times the advert's length, enough for a second, late outcome to
        // reach the log as well.
        Run(10.0f);
        EXPECT_EQ(Take(), c.want);
        EXPECT_EQ(ads.showing(), nullptr);
        EXPECT_FALSE(ads.IsReady(c.format, id)) << "a shown advert is used up";
    }
}

TEST_F(AdNetworkTest, ShowingStateCountsDownAndCloseEndsItWithoutReward) {
    LoadAndWait(AdFormat::Rewarded, "unit");
    LoadAndWait(AdFormat::Interstitial, "inter");
    ads.Show(AdFormat::Rewarded, "unit", "nitro");
    ASSERT_NE(ads.showing(), nullptr);
    EXPECT_EQ(ads.showing()->info.format, AdFormat::Rewarded);
    EXPECT_EQ(ads.showing()->secondsLeft, 2.0f);
    // The first update only puts the advert on screen and takes nothing off the countdown. The 8
    // steps after it take off 1 s, from 2.0 to exactly 1.0, so the floats can be compared for
    // equality.
    ads.Update(kStep);  // on screen
    Run(1.0f);
    ASSERT_NE(ads.showing(), nullptr);
    EXPECT_EQ(ads.showing()->secondsLeft, 1.0f);

    ads.Show(AdFormat::Interstitial, "inter");  // one full-screen advert at a time
    ads.Close();
    ads.Update(kStep);
    // The refused interstitial is reported before the rewarded advert is hidden, in the order of
    // the calls. No rewardReceived appears, since a second was left when the advert was closed.
    EXPECT_EQ(Take(), (Log{"Rewarded.displayed", "Rewarded.revenuePaid", "Interstitial.displayFailed",
                           "Rewarded.hidden"}));
    EXPECT_EQ(ads.showing(), nullptr);
    EXPECT_TRUE(ads.IsReady(AdFormat::Interstitial, "inter")) << "a failed show keeps the advert";
}

TEST_F(AdNetworkTest, EveryShownAdvertReportsRevenue) {
    LoadAndWait(AdFormat::Interstitial, "inter-unit");
    ads.Show(AdFormat::Interstitial, "inter-unit", "next_level");
    // Longer than the 2 s advert, so the whole show is over and a second payment for it would be
    // counted.
    Run(3.0f);
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].adUnitId, "inter-unit");
    EXPECT_EQ(revenue[0].placement, "next_level");
    EXPECT_EQ(revenue[0].networkName, "Stand-in");
    EXPECT_EQ(revenue[0].currency, "USD");
    EXPECT_EQ(revenue[0].format, AdFormat::Interstitial);
    // The amount is only held between bounds, so the test does not depend on an exact price.
    EXPECT_GT(revenue[0].revenue, 0.0);
    EXPECT_LT(revenue[0].revenue, 0.1);
}

TEST_F(AdNetworkTest, BannerReportsEachTimeItComesOnScreen) {
    ads.ShowBanner("banner");  // wanted before it is loaded: shows when it loads
    ads.Load(AdFormat::Banner, "banner");
    Run(1.0f);
    EXPECT_EQ(Take(), (Log{"Banner.loaded", "Banner.displayed", "Banner.revenuePaid"}));
    EXPECT_TRUE(ads.IsBannerShown("banner"));
    ads.ShowBanner("banner");
    Run(1.0f);
    EXPECT_TRUE(log.empty()) << "already on screen";
    // Hiding reports nothing: the log is not emptied before the last comparison, which lists only
    // the new display and its revenue. Showing the banner again needs no new Load.
    ads.HideBanner("banner");
    EXPECT_FALSE(ads.IsBannerShown("banner"));
    ads.ShowBanner("banner");
    ads.Update(kStep);
    EXPECT_EQ(Take(), (Log{"Banner.displayed", "Banner.revenuePaid"}));
}

}  // namespace
