// The host's frame under a full-screen advert: the game is held (no updates, no game time),
// its sound muted and touches go to the advert's close button; it all comes back on close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/AdvertPause.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/ui/AdvertOverlay.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the game: its count grows only when the scene runs its updates, which shows
// whether the game was held.
struct Counter final : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// Builds a scene with a counter, a sound volume and the host's pause around it, and counts the
// rewarded adverts' rewards and closings. The connections are declared last, so they go before the
// scene whose adverts they listen to.
class AdvertPauseTest : public testing::Test {
protected:
    AdvertPauseTest() {
        Screen::width = 1080;
        Screen::height = 1920;
        // Input state is shared by the whole process, so it is reset both before and after each
        // test.
        InputHost::Reset();
        counter = scene.CreateGameObject("game")->AddComponent<Counter>();
        // Neither 0 nor 1, so a restored volume can be told from one merely reset to full.
        scene.System<AudioSystem>().SetListenerVolume(0.8f);
        ads().SetSettings({1.0f, 0.0f, /*advertLength=*/2.0f});
        watched =
            ads().Events(AdFormat::Rewarded).rewardReceived.Connect([this](const AdInfo&, const AdReward&) {
                ++rewards;
            });
        hidden = ads().Events(AdFormat::Rewarded).hidden.Connect([this](const AdInfo&) { ++closed; });
    }
    ~AdvertPauseTest() override { InputHost::Reset(); }

    AdNetwork& ads() { return scene.System<Services>().ads; }
    // The touches must be handed to the input host before the pause runs its frame, which is the
    // one that should see them.
    void Frame(std::vector<Touch> touches = {}) {
        InputFrame in;
        in.touches = std::move(touches);
        InputHost::BeginFrame(in);
        pause.Frame(kFrame);
    }
    // The touch is already in its Ended phase, so a single frame holds a complete tap.
    static Touch Tap(Vector2 at) { return Touch{0, at, {0, 0}, TouchPhase::Ended}; }

    Scene scene;
    AdvertPause pause{scene};
    Counter* counter = nullptr;
    int rewards = 0, closed = 0;
    ScopedConnection watched, hidden;
};

TEST_F(AdvertPauseTest, GameIsHeldUnderTheAdvertAndResumesWhenItCloses) {
    struct Case {
        const char* name;
        AdViewer viewer;
        float tapAfter;  // seconds on screen before a tap on the close button; < 0: no tap
        int rewards;
    };
    const Case cases[] = {
        {"watched to the end", AdViewer::Watch, -1.0f, 1},
        {"closed early by its button", AdViewer::Person, 1.0f, 0},
        {"closed by its button after the end", AdViewer::Person, 2.5f, 1},
    };
    // y counts up from the bottom, so the button's centre is 90 pixels in from the top right
    // corner.
    const Vector2 closeButton{1080 - 90, 1920 - 90}, elsewhere{540, 900};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rewards = closed = 0;
        ads().SetViewer(c.viewer);
        Frame();
        const int updates = counter->updates;
        const double time = Time::time;
        ASSERT_TRUE(ads().ShowTestAdvert(AdFormat::Rewarded));

        int held = 0;
        // The limit of 600 frames, 10 s, ends the loop even if the advert never closes.
        for (int i = 0; i < 600 && ads().showing(); ++i, ++held) {
            // A tap after 1 s falls near frame 60, halfway through the 2 s advert; one after 2.5 s
            // falls near frame 150, past its end, when the reward is already earned. All other
            // frames tap elsewhere, which must not close it.
            const bool tap = c.tapAfter >= 0.0f && i == static_cast<int>(c.tapAfter / kFrame);
            Frame({Tap(tap ? closeButton : elsewhere)});
            // This frame may have closed the advert, and the checks below hold only while it is
            // up.
            if (!ads().showing()) break;
            EXPECT_TRUE(pause.holding());
            EXPECT_EQ(scene.System<AudioSystem>().listenerVolume(), 0.0f) << "sound muted";
            EXPECT_EQ(AdvertOverlay::Of(scene).formatText(), "REWARDED AD");
        }
        // Makes sure the checks inside the loop really ran for more than half a second.
        EXPECT_GT(held, 30);
        EXPECT_EQ(counter->updates, updates) << "no game update under the advert";
        EXPECT_EQ(Time::time, time) << "game time stood still";
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(scene.System<AudioSystem>().listenerVolume(), 0.8f);
        EXPECT_EQ(AdvertOverlay::Of(scene).formatText(), "");
        Frame();
        EXPECT_EQ(counter->updates, updates + 1) << "the game runs again";
        EXPECT_FALSE(pause.holding());
    }
}

TEST_F(AdvertPauseTest, OverlayCountsDownAndShowsTheCloseButtonWhenTheAdvertMayClose) {
    ads().SetViewer(AdViewer::Person);
    ads().SetSettings({1.0f, 0.0f, /*advertLength=*/5.0f});
    struct Step {
        float at;  // seconds since the advert came on screen
        const char* countdown;
        bool closable;
    };
    // The countdown rounds up: at 0.5 s, 4.5 s are left and it reads "5"; at 3.5 s, 1.5 s are left
    // and it reads "2". Sampling at half seconds keeps the rounding error of the summed frames
    // away from the changes.
    const Step steps[] = {{0.5f, "5", false}, {2.5f, "3", false}, {3.5f, "2", true}, {5.5f, "", true}};
    ASSERT_TRUE(ads().ShowTestAdvert(AdFormat::Interstitial));
    Frame();  // on screen: the countdown starts with the next frame
    float shown = 0.0f;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // The elapsed time carries over between the steps, so each one plays only the frames since
        // the last.
        for (; shown < s.at; shown += kFrame) Frame();
        const AdvertOverlay& overlay = AdvertOverlay::Of(scene);
        EXPECT_EQ(overlay.formatText(), "INTERSTITIAL AD");
        EXPECT_EQ(overlay.countdownText(), s.countdown);
        EXPECT_EQ(overlay.view().closable, s.closable);
        EXPECT_EQ(overlay.rewardText(), "");
    }
    ASSERT_NE(ads().showing(), nullptr) << "a person's advert waits for its close button";
}

}  // namespace
}  // namespace engine
