/*
 * Feeds JSON text to the remote config client through a temporary file and checks what comes out.
 * A test that wants values calls UseSource, then Create, then lets Settled run frames until the
 * static ready flag rises. Results show in three places: the static fields of RemoteConfigValues,
 * the announced list filled by the finished event, and the captured log. The flags and values are
 * static, so they outlive a scene, and a repeated run inside one test begins with app.Restart.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/RemoteConfigValues.h"
#include "tests/game/sdk/SdkTestScene.h"
#include "tests/support/LogCapture.h"

using namespace ZephlinSDK;
using testing_support::LogCapture;
using testing_support::SdkTestScene;

namespace {

// Log lines are compared whole, prefix included, so these texts have to match the output exactly.
const char* const kUnavailableLine =
    "Error: Remote config: not all dependencies of the cloud services could be resolved: Unavailable";
const char* const kCollectedLine = "Remote config: data collected";
const char* const kNotCollectedLine =
    "Warning: Remote config: no data collected; the defaults or earlier values apply";

class RemoteConfigTest : public testing::Test {
protected:
    // The error_code overload keeps the destructor from throwing, also when no source was written
    // and path_ is empty.
    ~RemoteConfigTest() override {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }

    // A source file holding text; the client reads it on a worker thread.
    void UseSource(const std::string& text) {
        // The process id keeps parallel test runs apart. The counter gives a second source in the
        // same test a new path, so a file the worker may be reading is not overwritten.
        path_ = std::filesystem::temp_directory_path() /
                ("geargate-remote-" + std::to_string(getpid()) + "-" + std::to_string(++files_) + ".json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the client learns the path.
        std::ofstream(path_) << text;
        // Works on a copy of the current options so that everything but the source stays as it
        // was.
        auto options = app.services().remoteConfig.options();
        options.source = path_.string();
        app.services().remoteConfig.Configure(options);
    }

    RemoteConfig* Create() {
        RemoteConfig* rc = nullptr;
        app.scene().Build("RemoteConfig", [&](engine::GameObject& root) {
            auto* values = root.AddComponent<RemoteConfigValues>();
            rc = root.AddComponent<RemoteConfig>();
            rc->remoteConfigValues = values;
        });
        // Connected after the build, so announcements made from here on are recorded. A repeated
        // Create replaces the former connection; otherwise one result would be recorded twice.
        finished_ =
            RemoteConfig::OnRemoteConfigFinished.Connect([this](bool ok) { announced.push_back(ok); });
        return rc;
    }

    // Returns at once if the flag is already up, so the flag must be down before a wait means
    // anything. Gives up after 3000 frames, which is 50 s of engine time, and then returns false.
    bool Settled() {
        return app.RunUntil([] { return RemoteConfig::isRemoteReady; });
    }

    SdkTestScene app;
    LogCapture log;
    std::vector<bool> announced;

private:
    std::filesystem::path path_;
    int files_ = 0;
    // Declared last and so destroyed first: the callback writes to announced and must be gone
    // before that vector is.
    engine::ScopedConnection finished_;
};

TEST_F(RemoteConfigTest, SourceValuesReachTheValueFieldsAndAreAnnouncedOnce) {
    struct Case {
        const char* name;
        const char* source;
        int interCooldown;
        float drag, gate, speed;
        bool fetched = true;
    };
    // Keys left out are expected as 0, the default. 4294967341 is 2^32 + 45, so a wrapped
    // conversion would show up as 45; 1e39 is above the float maximum of about 3.4e38 and would
    // become infinite. The limits differ by key: 100 is accepted for the gate, while -100 is
    // refused for the speed.
    const Case cases[] = {
        {"all keys",
         R"({"interCooldown":45,"dragRaceDifficultyAdjustment":12.5,)"
         R"("runnerGatePowerAdjustment":-1.5,"runnerSpeedAdjustment":2})",
         45, 12.5f, -1.5f, 2.0f},
        {"unknown to the server keeps the default", R"({"runnerSpeedAdjustment":3,"other":1})", 0, 0, 0,
         3.0f},
        // Out of range (or not a number at all) keeps the default rather than a wrapped or
        // infinite value.
        {"int beyond 32 bits: default", R"({"interCooldown":4294967341})", 0, 0, 0, 0},
        {"int far out: default", R"({"interCooldown":1e300,"dragRaceDifficultyAdjustment":-101})", 0, 0, 0,
         0},
        {"negative speed: default", R"({"runnerSpeedAdjustment":-100,"runnerGatePowerAdjustment":100})", 0, 0,
         100.0f, 0},
        {"nan and inf: default",
         R"({"interCooldown":"nan","runnerGatePowerAdjustment":"inf",)"
         R"("dragRaceDifficultyAdjustment":1e39})",
         0, 0, 0, 0},
        {"malformed answer: defaults", R"({"interCooldown":)", 0, 0, 0, 0, false},
        {"not an object: defaults", "[1,2]", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.Restart();
        announced.clear();
        // Reading the lines also takes them out, so the counts below belong to this case alone.
        log.Lines();
        UseSource(c.source);
        Create();
        ASSERT_TRUE(Settled());
        // A few more frames give a wrongly repeated announcement the chance to appear.
        app.Frames(3);
        EXPECT_EQ(RemoteConfigValues::interCooldown, c.interCooldown);
        EXPECT_FLOAT_EQ(RemoteConfigValues::dragRaceDifficultyAdjustment, c.drag);
        EXPECT_FLOAT_EQ(RemoteConfigValues::runnerGatePowerAdjustment, c.gate);
        EXPECT_FLOAT_EQ(RemoteConfigValues::runnerSpeedAdjustment, c.speed);
        // A failed fetch still activates what the client holds, and that counts as settled.
        EXPECT_EQ(announced, std::vector<bool>{true});
        EXPECT_TRUE(RemoteConfig::isInit);
        EXPECT_TRUE(RemoteConfig::isServicesReady);
        // A failure is logged as one, never as data collected.
        const std::vector<std::string> lines = log.Lines();
        // True for exactly one occurrence, so a success line logged twice fails the fetched cases
        // too.
        auto has = [&](const char* line) { return std::count(lines.begin(), lines.end(), line) == 1; };
        EXPECT_EQ(has(kCollectedLine), c.fetched);
        EXPECT_EQ(has(kNotCollectedLine), !c.fetched);
    }
}

TEST_F(RemoteConfigTest, UnavailableServicesAnnounceFalseOnceAndTheTimeOutDoesNothing) {
    Create();  // no source configured
    app.Frames(2);
    const auto lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kUnavailableLine), 1);
    EXPECT_EQ(announced, std::vector<bool>{false});
    EXPECT_FALSE(RemoteConfig::isRemoteReady);
    EXPECT_FALSE(RemoteConfig::isServicesReady);

    // The result has already been announced, so the time-out must leave the flag down, log nothing
    // and announce nothing.
    RemoteConfig::SetTimeOut();
    app.Frames(2);
    EXPECT_EQ(announced, std::vector<bool>{false});
    EXPECT_FALSE(RemoteConfig::isTimeOut);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(RemoteConfigValues::interCooldown, 0);
}

TEST_F(RemoteConfigTest, TimeOutBeforeTheAnswerAnnouncesFalseAndLaterValuesApplySilently) {
    UseSource(R"({"interCooldown":30,"runnerSpeedAdjustment":1.5})");
    Create();
    // The loading screen gives up before the answer: the fetch has not even started, so the
    // test does not race the worker thread.
    ASSERT_FALSE(RemoteConfig::isRemoteReady);
    // Announces within the call: the list is checked with no frame run in between.
    RemoteConfig::SetTimeOut();
    EXPECT_EQ(announced, std::vector<bool>{false});
    EXPECT_TRUE(RemoteConfig::isTimeOut);
    EXPECT_TRUE(log.Contains("Timeout"));

    // The late answer still raises the ready flag and fills the fields, but the listeners have had
    // their false and get no second call.
    ASSERT_TRUE(Settled());
    EXPECT_EQ(RemoteConfigValues::interCooldown, 30);
    EXPECT_FLOAT_EQ(RemoteConfigValues::runnerSpeedAdjustment, 1.5f);
    EXPECT_EQ(announced, std::vector<bool>{false});
    EXPECT_FALSE(log.Contains(kCollectedLine));
}

TEST_F(RemoteConfigTest, ForcedReloadIsAnnouncedAgain) {
    UseSource(R"({"interCooldown":5})");
    RemoteConfig* rc = Create();
    ASSERT_TRUE(Settled());
    UseSource(R"({"interCooldown":7})");
    rc->LoadForNoConnection();
    // The reload lowers the flag at once. Were it still up, the next Settled would return
    // immediately and the old value 5 would be read.
    EXPECT_FALSE(RemoteConfig::isRemoteReady);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(RemoteConfigValues::interCooldown, 7);
    EXPECT_EQ(announced, (std::vector<bool>{true, true}));
}

TEST_F(RemoteConfigTest, ANewRunStartsUnannouncedWithZeroValues) {
    UseSource(R"({"interCooldown":9})");
    Create();
    ASSERT_TRUE(Settled());
    ASSERT_EQ(RemoteConfigValues::interCooldown, 9);

    app.Restart();
    announced.clear();
    Create();  // the new run has no source
    // Checked before any frame of the new run, so the reset must be complete by the time Create
    // returns.
    EXPECT_FALSE(RemoteConfig::isInit);
    EXPECT_FALSE(RemoteConfig::isRemoteReady);
    EXPECT_EQ(RemoteConfigValues::interCooldown, 0);
    app.Frames(1);
    EXPECT_EQ(announced, std::vector<bool>{false});
}

}  // namespace
