/*
 * Exercises the host-facing services of a scene: haptics, in-app review, reachability and opening
 * web pages. The haptics and review tests take their service from a Scene and read its effects
 * through a LogCapture, and review callbacks arrive only as frames are run, so those tests step
 * the scene between checks. The web page tests go through process-wide state, a replaceable opener
 * in one and the PATH variable in the other, and put it back afterwards.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "engine/services/WebPage.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

namespace {

TEST(HapticsTest, PulsesAreConsoleLinesByKindName) {
    testing_support::LogCapture logs;
    Scene scene;
    Haptics& haptics = scene.System<Services>().haptics();
    for (HapticKind kind :
         {HapticKind::Success, HapticKind::Failure, HapticKind::LightImpact, HapticKind::MediumImpact})
        haptics.Pulse(kind);
    EXPECT_EQ(logs.Lines(),
              (Lines{"Haptic: Success", "Haptic: Failure", "Haptic: LightImpact", "Haptic: MediumImpact"}));
}

TEST(InAppReviewTest, RequestThenLaunchAnswerInLaterFrames) {
    testing_support::LogCapture logs;
    Scene scene;
    InAppReview& review = scene.System<Services>().review;
    Lines steps;
    // Launching from inside the request callback needs two frames in all. The request answers in
    // frame one, and the launch it queues there waits for frame two instead of completing in the
    // same pass.
    review.RequestReviewFlow([&](ReviewError error, const ReviewInfo& info) {
        steps.push_back(error == ReviewError::None ? "requested" : "request failed");
        review.LaunchReviewFlow(info, [&] { steps.push_back("launched"); });
    });
    EXPECT_TRUE(steps.empty());
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(steps, (Lines{"requested"}));
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(steps, (Lines{"requested", "launched"}));
    EXPECT_TRUE(logs.Contains("In-app review: rating dialog shown (simulated)"));

    // The failure still arrives through the callback in a later frame, so a caller needs just one
    // path for both outcomes.
    review.requestFails = true;
    std::optional<ReviewError> failed;
    review.RequestReviewFlow([&](ReviewError error, const ReviewInfo&) { failed = error; });
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(failed, ReviewError::Unavailable);
}

// A host with a screen: the launch completes only when the player closes the dialog, and a
// second launch while it is open does not open another one.
TEST(InAppReviewTest, DialogHoldsTheLaunchUntilThePlayerClosesIt) {
    testing_support::LogCapture logs;
    Scene scene;
    InAppReview& review = scene.System<Services>().review;
    review.showsDialog = true;
    Lines steps;
    review.CloseDialog();  // none open: nothing
    // This completion stays pending while the dialog is open; running frames does not release it.
    review.LaunchReviewFlow({1}, [&] { steps.push_back("first done"); });
    scene.Frame(1.0f / 60.0f);
    EXPECT_TRUE(review.dialogOpen());
    review.LaunchReviewFlow({2}, [&] { steps.push_back("second done"); });
    for (int i = 0; i < 30; ++i) scene.Frame(1.0f / 60.0f);
    // The second launch completes although its dialog never appeared, so its caller is not left
    // waiting. The launch count stays at 1 because it counts dialogs opened, not calls made.
    EXPECT_EQ(steps, (Lines{"second done"}));
    EXPECT_EQ(review.launchCount(), 1);
    EXPECT_TRUE(logs.Contains("In-app review: rating dialog shown"));
    EXPECT_FALSE(logs.Contains("In-app review: rating dialog shown (simulated)"));

    review.CloseDialog();
    EXPECT_FALSE(review.dialogOpen());
    // Closing clears the open flag at once, but the held callback runs in the next frame, not
    // inside CloseDialog.
    EXPECT_EQ(steps, (Lines{"second done"}));
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(steps, (Lines{"second done", "first done"}));
}

TEST(ReachabilityTest, OverrideWinsOverTheHostUntilCleared) {
    // With no host check supplied, the answer is online.
    Reachability headless;
    EXPECT_TRUE(headless.IsOnline());
    headless.SetOverride(false);
    EXPECT_FALSE(headless.IsOnline());
    headless.SetOverride(std::nullopt);
    EXPECT_TRUE(headless.IsOnline());

    bool hostOnline = false;
    // The check is called at the time of the question, not once at construction: hostOnline is
    // captured by reference, and its later change to true shows up in the last expectation.
    Reachability host([&] { return hostOnline; });
    EXPECT_FALSE(host.IsOnline());
    host.SetOverride(true);
    EXPECT_TRUE(host.IsOnline());
    host.SetOverride(std::nullopt);
    hostOnline = true;
    EXPECT_TRUE(host.IsOnline());
}

// Swaps the process-wide opener for one that records addresses. The lambda captures the fixture,
// so TearDown has to restore the previous opener before the fixture goes away.
struct WebPageTest : ::testing::Test {
    Lines opened;
    WebPage::Opener previous;
    void SetUp() override {
        previous = WebPage::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { WebPage::SetOpener(previous); }
};

TEST_F(WebPageTest, OnlyHttpAndHttpsAddressesReachTheOpener) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme is matched without regard to case, and a bare scheme, a space, a line break or
    // anything in front of the scheme is refused.
    const Case cases[] = {
        {"https://geargate.example/privacy-policy", true},
        {"http://127.0.0.1:8000/", true},
        {"HTTPS://GEARGATE.EXAMPLE/", true},
        {"https://", false},
        {"", false},
        {"ftp://geargate.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://geargate.example/a b", false},
        {"https://geargate.example/\nrm", false},
        {"-https://geargate.example/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        EXPECT_EQ(WebPage::Open(c.url), c.opens);
        // An accepted address reaches the opener unchanged, upper case included; a refused one
        // does not reach it at all.
        EXPECT_EQ(opened, c.opens ? Lines{c.url} : Lines{});
    }
}

// The system browser is started with the address as one argument and no shell: a fake
// xdg-open on PATH records its arguments.
TEST(WebPageSpawnTest, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
    const auto dir = std::filesystem::temp_directory_path() / ("geargate-spawn-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto record = dir / "argv.txt";
    const auto injected = dir / "injected";
    {
        std::ofstream script(dir / "xdg-open");
        // The script prints the argument count and then each argument, all followed by a bar. It
        // writes to a temporary name and renames it, so the polling loop below cannot read a
        // half-written record.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << (dir / "argv.tmp").string() << "\"\nmv \""
               << (dir / "argv.tmp").string() << "\" \"" << record.string() << "\"\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    // The fake's directory goes first so that it is found before a real xdg-open; the old PATH
    // stays behind it because the script itself needs mv.
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

    // Shell words that a shell would run; spaces are refused outright.
    const std::string tricky = "https://geargate.example/?q=1;touch${IFS}" + injected.string() + "&x=`id`";
    EXPECT_FALSE(WebPage::SpawnSystemBrowser("https://geargate.example/a;touch " + injected.string()));
    EXPECT_TRUE(WebPage::SpawnSystemBrowser(tricky));
    setenv("PATH", savedPath.c_str(), 1);

    std::string argv;
    // The script runs in another process and may finish after the call returns, so this polls for
    // up to 1000 x 10 ms, about ten seconds.
    for (int i = 0; i < 1000 && argv.empty(); ++i) {
        std::this_thread::sleep_for(10ms);
        std::ifstream in(record);
        std::getline(in, argv);
    }
    // A count of 1 shows that the semicolon, the variable and the backquotes all arrived as plain
    // text within a single argument.
    EXPECT_EQ(argv, "1|" + tricky + "|");
    EXPECT_FALSE(std::filesystem::exists(injected));
    std::filesystem::remove_all(dir);
}

}  // namespace
