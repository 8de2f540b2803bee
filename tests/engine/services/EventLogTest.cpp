/*
 * Follows analytics and attribution events from the call that makes them to where they end up.
 * Each service passes its events to its own log, which keeps them in memory until they are taken
 * or, once given a file sink, appends them to a file as one JSON object a line. The tests read
 * those lines back, or take the kept events, and compare fields and counts. They also check that
 * registered secrets are masked in both services' files, and that refused or failed writes lead to
 * a log message instead of a crash.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/FileEventSink.h"
#include "engine/services/Services.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using Json = EventLog::Json;

namespace {

// Gives each test a folder of its own and captures the messages the engine logs.
struct EventLogTest : ::testing::Test {
    std::filesystem::path dir;
    testing_support::LogCapture logs;

    void SetUp() override {
        // The process id and the test's name keep runs at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("geargate-events-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers but does not create the folder: the file sink is expected to make the
        // missing folders itself.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A file that cannot be opened gives no lines, so it shows up as a wrong count in the test.
    static std::vector<std::string> ReadLines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static std::vector<Json> ParseLines(const std::vector<std::string>& lines) {
        std::vector<Json> events;
        for (const std::string& line : lines) {
            // Parsing without exceptions turns a bad line into a discarded value. It is reported
            // and still added, so the positions of later events match their lines.
            Json e = Json::parse(line, nullptr, false);
            EXPECT_TRUE(!e.is_discarded() && e.is_object()) << line;
            events.push_back(e);
        }
        return events;
    }
};

TEST_F(EventLogTest, AnalyticsAppendsOneObjectALineToAFileInANewFolder) {
    const auto path = dir / "data" / "geargate" / "analytics.jsonl";
    {
        // The inner scope destroys the service and its sink before a second one opens the same
        // file, as two runs of the game would.
        Analytics analytics;
        analytics.log.SetSink(std::make_unique<FileEventSink>(path.string()));
        analytics.ProgressionEvent(ProgressionStatus::Start, "Level_4");
        analytics.ProgressionEvent(ProgressionStatus::Fail, "Level_4");
        analytics.DesignEvent("HighStarRated");
        analytics.DesignEvent("GoldMultiplierRewardedClaimed", 2.5);
        analytics.LogEvent("ad_impression", {{"ad_platform", "Stand-in"}, {"value", 0.01}});
    }
    {
        Analytics again;  // a second run appends
        again.log.SetSink(std::make_unique<FileEventSink>(path.string()));
        again.ProgressionEvent(ProgressionStatus::Complete, "Level_5");
    }
    const auto events = ParseLines(ReadLines(path));
    // Five events from the first run and one from the second: a sink that emptied the file on
    // opening would leave only one.
    ASSERT_EQ(events.size(), 6u);
    for (const Json& e : events) EXPECT_TRUE(e.contains("time"));
    EXPECT_EQ(events[0]["type"], "progression");
    EXPECT_EQ(events[0]["status"], "Start");
    EXPECT_EQ(events[0]["name"], "Level_4");
    EXPECT_EQ(events[1]["status"], "Fail");
    EXPECT_EQ(events[2]["name"], "HighStarRated");
    // An event made without a number has no value field at all, rather than a zero.
    EXPECT_FALSE(events[2].contains("value"));
    EXPECT_EQ(events[3]["value"], 2.5);
    EXPECT_EQ(events[4]["source"], "events");
    EXPECT_EQ(events[4]["parameters"]["value"], 0.01);
    EXPECT_EQ(events[5]["status"], "Complete");
}

TEST_F(EventLogTest, NoSecretIsEverWritten) {
    const auto analyticsPath = dir / "analytics.jsonl";
    const auto attributionPath = dir / "attribution.jsonl";
    // The first three become known through Initialize and Start, the last through AddSecret. That
    // has to happen before the events below are logged.
    const std::vector<std::string> secrets = {"game-key-123", "secret-key-456", "app-token-789",
                                              "rewarded-unit-42"};
    {
        Scene scene;
        Services& services = scene.System<Services>();
        services.analytics.log.SetSink(std::make_unique<FileEventSink>(analyticsPath.string()));
        services.attribution.log.SetSink(std::make_unique<FileEventSink>(attributionPath.string()));
        services.AddSecret("rewarded-unit-42");

        services.analytics.Initialize("game-key-123", "secret-key-456");
        services.attribution.Start("app-token-789", AttributionEnvironment::Production);
        // Places secrets as a whole value, twice inside a longer text, as a key and in nested
        // values. The app token was given to attribution, so masking in the analytics log must
        // also cover the other service's secrets.
        services.analytics.LogEvent("custom_ad_impression",
                                    {{"ad_unit_name", "rewarded-unit-42"},
                                     {"note", "unit rewarded-unit-42 and again rewarded-unit-42"},
                                     {"rewarded-unit-42", {"app-token-789", "game-key-123"}}});
        services.attribution.TrackAdRevenue(
            {"stand-in-source", 0.02, "USD", "Stand-in", "rewarded-unit-42", "nitro"});
        services.attribution.TrackEvent("token", {{"key", "secret-key-456"}});
    }
    const auto analyticsLines = ReadLines(analyticsPath);
    const auto attributionLines = ReadLines(attributionPath);
    // Starting a service writes a line too: analytics has that one and the impression, attribution
    // has its start, the revenue and the event.
    EXPECT_EQ(analyticsLines.size(), 2u);
    EXPECT_EQ(attributionLines.size(), 3u);
    std::string all;
    for (const auto& l : analyticsLines) all += l + "\n";
    for (const auto& l : attributionLines) all += l + "\n";
    // Searches the raw text instead of parsed fields, so a secret in a key or nested value is
    // found as well.
    for (const std::string& s : secrets) EXPECT_EQ(all.find(s), std::string::npos) << s << " in\n" << all;

    const auto events = ParseLines(attributionLines);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["adUnit"], "***");
    EXPECT_EQ(events[1]["placement"], "nitro");
    EXPECT_EQ(events[1]["network"], "Stand-in");
}

TEST_F(EventLogTest, AttributionNeedsAStartWithAToken) {
    Attribution attribution;
    attribution.TrackEvent("early");
    attribution.Start("", AttributionEnvironment::Sandbox);
    // Still refused, because the empty token did not start the service. With no sink set, any
    // event it had accepted would show up in Take.
    attribution.TrackAdRevenue({});
    EXPECT_FALSE(attribution.started());
    EXPECT_TRUE(attribution.log.Take().empty());
    EXPECT_EQ(logs.Lines(), (std::vector<std::string>{"Attribution: not started; event dropped",
                                                      "Attribution: no app token; not started",
                                                      "Attribution: not started; ad revenue dropped"}));

    attribution.Start("app-token-1", AttributionEnvironment::Sandbox);
    attribution.TrackEvent("abc123", {{"value", "3"}});
    const auto events = attribution.log.Take();
    // Only the start and the new event: what was refused earlier was dropped, not queued for
    // later.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["environment"], "Sandbox");
    EXPECT_EQ(events[1]["token"], "abc123");
    EXPECT_EQ(events[1]["parameters"], (Json{{"value", "3"}}));
    EXPECT_TRUE(attribution.log.Take().empty()) << "taken events are gone";
}

TEST_F(EventLogTest, BadTextAndAnUnwritableFileNeverCrash) {
    Analytics analytics;
    // The bytes FF and FE never occur in UTF-8, and the JSON library's dump throws on such text by
    // default, so the log has to repair the text before keeping it.
    analytics.DesignEvent(std::string("bad \xff\xfe utf-8"));
    const auto kept = analytics.log.Take();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NO_THROW((void)kept[0].dump());

    std::filesystem::create_directories(dir);
    // A plain file stands where the sink's path needs a folder, so the event file can be neither
    // created nor opened.
    std::ofstream(dir / "plain-file") << "x";
    analytics.log.SetSink(std::make_unique<FileEventSink>((dir / "plain-file" / "analytics.jsonl").string()));
    analytics.DesignEvent("one");
    analytics.DesignEvent("two");
    const auto lines = logs.Lines();
    // Two events but one message: the failure is reported once, not for each event.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot write"), std::string::npos);
}

}  // namespace
