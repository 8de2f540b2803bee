/*
 * Builds a small scene with the game manager, the audio manager, the settings panel and the
 * quality drop-down over a store in memory, and drives it through its buttons. A test may fill the
 * store first, then calls Create, which also runs the first frame, and only then uses the panel.
 * Results are read from the static flags, the stored values, the sprites, the listener volume and
 * the recorded pulses. Quit followed by Create plays a restart on the same store. Flags, render
 * quality, time scale and page opener are shared by the whole process, so what one test leaves
 * there can reach the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/config/GameSetup.h"
#include "engine/config/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderQuality.h"
#include "engine/services/Services.h"
#include "engine/services/WebPage.h"
#include "engine/ui/Dropdown.h"
#include "game/core/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GraphicQualityController.h"
#include "game/ui/SettingsPanel.h"
#include "tests/support/LogCapture.h"

using namespace game;
using engine::HapticKind;
using engine::Preferences;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The scene takes ownership of this object, so the pulses go into a vector that the test holds by
// reference. The list can still be read after the scene has gone.
class RecordingHaptics : public engine::Haptics {
public:
    explicit RecordingHaptics(std::vector<HapticKind>& pulses) : pulses_(pulses) {}
    void Pulse(HapticKind kind) override { pulses_.push_back(kind); }

private:
    std::vector<HapticKind>& pulses_;
};

// The game manager with its audio manager, the settings panel and the quality drop-down, as
// the scene builds them, over a store that the test may fill first.
class SettingsScene {
public:
    // The store is swapped here and not in Create, so that a test can write values before the
    // components read them. The store that was installed before is kept for the destructor.
    SettingsScene() : previousStore_(Preferences::Install(std::make_unique<engine::MemoryPrefStore>())) {}
    ~SettingsScene() {
        // The scene goes first, while its own store is still installed, so that nothing it does on
        // the way out reaches the previous one.
        scene_.reset();
        Preferences::Install(std::move(previousStore_));
        // The flags are static and would otherwise stay on for the next test.
        GameManager::IsVibrationEnabled = GameManager::IsAudioEnabled = false;
    }

    void Create() {
        scene_ = std::make_unique<engine::Scene>();
        engine::Scene& s = *scene_;
        // Installed before any component is built, so a pulse sent during the start would be
        // recorded too. The first test relies on this when it expects none.
        s.System<engine::Services>().SetHaptics(std::make_unique<RecordingHaptics>(pulses));
        s.Build("GameManager", [&](engine::GameObject& root) {
            auto* gm = root.AddComponent<GameManager>();
            audio = root.AddComponent<AudioManager>();
            audio->audioSource =
                s.CreateGameObject("audioSource", &root.transform())->AddComponent<engine::AudioSource>();
            audio->buttonSound = std::make_shared<engine::AudioClip>("button", 0.2f);
            gm->audioManager = audio;
        });
        s.Build("SettingsPanel", [&](engine::GameObject& root) {
            auto child = [&](const char* name, engine::Transform* parent) {
                // A null parent stands for the panel's root.
                return s.CreateGameObject(name, parent ? parent : &root.transform());
            };
            panel = root.AddComponent<SettingsPanel>();
            // The references are fields of the panel, filled in place. The background image sits
            // on the button itself and the icon on a child, which is why Shown reads two sprites.
            auto toggle = [&](const char* name, const char* icon, engine::Ref<engine::Button>& button,
                              engine::Ref<engine::Image>& image) {
                engine::GameObject* b = child(name, nullptr);
                b->AddComponent<engine::Image>();
                button = b->AddComponent<engine::Button>();
                image = child(icon, &b->transform())->AddComponent<engine::Image>();
            };
            toggle("vibrationButton", "vibrationButtonImage", panel->vibrationButton,
                   panel->vibrationButtonImage);
            toggle("audioButton", "audioButtonImage", panel->audioButton, panel->audioButtonImage);
            panel->privacyPolicyButton =
                child("privacyPolicyButton", nullptr)->AddComponent<engine::Button>();
            panel->backButton = child("backButton", nullptr)->AddComponent<engine::Button>();
            panel->vibrationOnSprite = "vibration_on";
            panel->vibrationOffSprite = "vibration_off";
            panel->audioOnSprite = "audio_on";
            panel->audioOffSprite = "audio_off";
            panel->buttonActive = "button_active";
            panel->buttonDeactive = "button_deactive";
        });
        s.Build("GraphicQuality", [&](engine::GameObject& root) {
            dropdown = root.AddComponent<engine::Dropdown>();
            // The order matters, because the position is the stored value: 0 is Low, 1 is Mid and
            // 2 is High.
            dropdown->options = {"Low", "Mid", "High"};
            quality = root.AddComponent<GraphicQualityController>();
            quality->dropdown = dropdown;
        });
        // The first frame completes the start: afterwards the settings have been read and the
        // panel has hidden itself.
        scene_->Frame(kFrame);
    }

    engine::Scene& scene() { return *scene_; }
    // Ends the run; the store stays for the next Create.
    void Quit() { scene_.reset(); }
    float listenerVolume() { return scene_->System<engine::AudioSystem>().listenerVolume(); }
    // The toggle's icon and background sprites.
    std::pair<std::string, std::string> Shown(const engine::Ref<engine::Button>& button,
                                              const engine::Ref<engine::Image>& icon) {
        // The icon comes first and the background second, so sound turned on gives audio_on and
        // button_active.
        return {icon->sprite, button->GetComponent<engine::Image>()->sprite};
    }
    // The optional tells a key that was never written from one that holds 0.
    std::optional<engine::PrefValue> Stored(std::string_view key) { return Preferences::Store().Get(key); }
    int ButtonSounds() {
        int n = 0;
        // The cast is not checked at run time, so it holds only while the scene runs on the null
        // backend. The name compared is the one given to the clip in Create.
        for (const auto& v :
             static_cast<engine::NullAudioBackend&>(scene_->System<engine::AudioSystem>().backend()).Voices())
            n += v.clip == "button" ? 1 : 0;
        return n;
    }

    std::vector<HapticKind> pulses;
    // These point into the scene. They are null before the first Create, and after Quit they must
    // not be used until Create has filled them again.
    SettingsPanel* panel = nullptr;
    AudioManager* audio = nullptr;
    engine::Dropdown* dropdown = nullptr;
    GraphicQualityController* quality = nullptr;

private:
    std::unique_ptr<engine::PrefStore> previousStore_;
    std::unique_ptr<engine::Scene> scene_;
};

TEST(SettingsPanelTest, FirstStartTurnsBothOnAndStoresThemButOnlyReadsQuality) {
    SettingsScene s;
    std::vector<GraphicQuality> announced;
    // Connected before Create, because the quality is announced during the start.
    auto c = GraphicQualityController::OnGraphicQualitySet.Connect(
        [&](GraphicQuality q) { announced.push_back(q); });
    s.Create();
    EXPECT_TRUE(GameManager::IsVibrationEnabled);
    EXPECT_TRUE(GameManager::IsAudioEnabled);
    EXPECT_EQ(s.Stored("IsVibrationEnabled"), engine::PrefValue{1});
    EXPECT_EQ(s.Stored("IsAudioEnabled"), engine::PrefValue{1});
    // Unlike the two flags, the default quality is not written: Mid is used and announced, but the
    // key stays absent.
    EXPECT_EQ(s.Stored("Quality"), std::nullopt);
    EXPECT_EQ(s.quality->graphicQuality, GraphicQuality::Mid);
    EXPECT_EQ(s.dropdown->value(), 1);
    EXPECT_EQ(announced, std::vector<GraphicQuality>{GraphicQuality::Mid});
    EXPECT_EQ(s.Shown(s.panel->vibrationButton, s.panel->vibrationButtonImage),
              (std::pair<std::string, std::string>{"vibration_on", "button_active"}));
    EXPECT_EQ(s.Shown(s.panel->audioButton, s.panel->audioButtonImage),
              (std::pair<std::string, std::string>{"audio_on", "button_active"}));
    EXPECT_EQ(s.listenerVolume(), 1.0f);
    EXPECT_FALSE(s.panel->gameObject().activeSelf());  // hidden once loaded
    EXPECT_TRUE(s.pulses.empty());
}

TEST(SettingsPanelTest, StoredSettingsAreReadByTheFlagRule) {
    struct Case {
        const char* name;
        int stored;
        bool on;
    };
    // Only 1 counts as on. The 2 is there to tell this rule from one that takes any value but 0.
    const Case cases[] = {{"1 is on", 1, true}, {"0 is off", 0, false}, {"2 is off", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene object brings an empty store, so no case sees the values of the one before.
        SettingsScene s;
        Preferences::SetInt("IsAudioEnabled", c.stored);
        Preferences::SetInt("IsVibrationEnabled", c.stored);
        Preferences::SetInt("Quality", 2);
        s.Create();
        EXPECT_EQ(GameManager::IsAudioEnabled, c.on);
        EXPECT_EQ(GameManager::IsVibrationEnabled, c.on);
        EXPECT_EQ(s.Stored("IsAudioEnabled"), engine::PrefValue{c.stored});  // read, not rewritten
        EXPECT_EQ(s.listenerVolume(), c.on ? 1.0f : 0.0f);
        EXPECT_EQ(s.Shown(s.panel->audioButton, s.panel->audioButtonImage).first,
                  c.on ? "audio_on" : "audio_off");
        EXPECT_EQ(s.quality->graphicQuality, GraphicQuality::High);
        EXPECT_EQ(s.dropdown->value(), 2);
    }
}

TEST(SettingsPanelTest, SoundToggleMutesTheListenerAndStoresTheFlag) {
    SettingsScene s;
    s.Create();
    int changed = 0;
    auto c = SettingsPanel::OnAudioSettingChanged.Connect([&] { ++changed; });
    // The panel hid itself during the start, so it is opened first, as a player would find it.
    s.panel->ShowPanel();

    // Both flags are on after a first start, so this press turns the sound off and the next one
    // turns it on again.
    s.panel->audioButton->Press();
    EXPECT_FALSE(GameManager::IsAudioEnabled);
    EXPECT_EQ(s.listenerVolume(), 0.0f);
    EXPECT_EQ(s.Stored("IsAudioEnabled"), engine::PrefValue{0});
    EXPECT_EQ(s.Shown(s.panel->audioButton, s.panel->audioButtonImage),
              (std::pair<std::string, std::string>{"audio_off", "button_deactive"}));

    s.panel->audioButton->Press();
    EXPECT_TRUE(GameManager::IsAudioEnabled);
    EXPECT_EQ(s.listenerVolume(), 1.0f);
    EXPECT_EQ(s.Stored("IsAudioEnabled"), engine::PrefValue{1});
    // One announcement for each press, whichever way the toggle goes.
    EXPECT_EQ(changed, 2);
    // A frame runs before the count, so that a click from the presses would have had its chance to
    // start.
    s.scene().Frame(kFrame);
    EXPECT_EQ(s.ButtonSounds(), 0);  // toggles play no click
    EXPECT_TRUE(s.pulses.empty());
}

TEST(SettingsPanelTest, VibrationTurnedOnSendsOneLightPulseAndOffSendsNone) {
    SettingsScene s;
    s.Create();
    s.panel->ShowPanel();

    // Vibration is on after the start, so the first press turns it off, and the pulse is already
    // held back for that press.
    s.panel->vibrationButton->Press();
    EXPECT_FALSE(GameManager::IsVibrationEnabled);
    EXPECT_EQ(s.Stored("IsVibrationEnabled"), engine::PrefValue{0});
    EXPECT_TRUE(s.pulses.empty());
    s.panel->HidePanel();  // its light pulse is held back too
    EXPECT_TRUE(s.pulses.empty());

    s.panel->ShowPanel();
    s.panel->vibrationButton->Press();
    EXPECT_TRUE(GameManager::IsVibrationEnabled);
    EXPECT_EQ(s.Stored("IsVibrationEnabled"), engine::PrefValue{1});
    // One pulse in the whole test: the flag is already on when the press sends it, and opening the
    // panel adds none.
    EXPECT_EQ(s.pulses, std::vector<HapticKind>{HapticKind::LightImpact});
    EXPECT_EQ(s.Shown(s.panel->vibrationButton, s.panel->vibrationButtonImage),
              (std::pair<std::string, std::string>{"vibration_on", "button_active"}));
}

TEST(SettingsPanelTest, PanelPausesTheGameUntilTheBackButton) {
    SettingsScene s;
    s.Create();
    s.panel->ShowPanel();
    EXPECT_TRUE(s.panel->gameObject().activeSelf());
    // Opening stops the game time, so whatever runs on scaled time waits until the panel closes.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);

    s.panel->backButton->Press();
    EXPECT_FALSE(s.panel->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // The single pulse belongs to the back button, since opening the panel sends none.
    EXPECT_EQ(s.pulses, std::vector<HapticKind>{HapticKind::LightImpact});
    s.scene().Frame(kFrame);
    EXPECT_EQ(s.ButtonSounds(), 1);
}

TEST(SettingsPanelTest, PrivacyPolicyButtonOpensThePageFromTheSettings) {
    engine::Settings settings;
    // An empty result means that the text was loaded without an error.
    ASSERT_EQ(
        settings.LoadText(R"({"privacy_policy_url":"https://geargate.example/privacy-policy"})", "", "", {}),
        std::nullopt);
    std::vector<std::string> opened;
    // The opener is shared by the process and this one refers to a local list. The previous one is
    // therefore kept and put back before the list goes out of scope.
    auto previous = engine::WebPage::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    SettingsScene s;
    s.Create();
    // The panel exists only after Create, so the address is handed over here. It goes from the
    // JSON text through the game config to the panel, and the press passes it on unchanged.
    s.panel->privacyPolicyUrl = engine::MakeGameConfig(settings, "").privacyPolicyUrl;
    s.panel->ShowPanel();
    s.panel->privacyPolicyButton->Press();
    EXPECT_EQ(opened, std::vector<std::string>{"https://geargate.example/privacy-policy"});
    engine::WebPage::SetOpener(previous);
}

TEST(GraphicQualityControllerTest, ChoiceIsStoredAndAnnounced) {
    SettingsScene s;
    s.Create();
    std::vector<GraphicQuality> announced;
    // Connected after Create, so the Mid announced at the start is not in the list and only the
    // choice is.
    auto c = GraphicQualityController::OnGraphicQualitySet.Connect(
        [&](GraphicQuality q) { announced.push_back(q); });
    s.dropdown->SetValue(0);
    EXPECT_EQ(s.Stored("Quality"), engine::PrefValue{0});
    EXPECT_EQ(s.quality->graphicQuality, GraphicQuality::Low);
    EXPECT_EQ(announced, std::vector<GraphicQuality>{GraphicQuality::Low});
}

TEST(GraphicQualityControllerTest, ChoiceDrivesTheRendererNowAndFromTheNextStart) {
    SettingsScene s;
    s.Create();
    EXPECT_EQ(engine::RenderQuality::level, engine::QualityLevel::Mid);
    s.dropdown->SetValue(0);
    EXPECT_EQ(engine::RenderQuality::level, engine::QualityLevel::Low);
    s.dropdown->SetValue(2);
    EXPECT_EQ(engine::RenderQuality::level, engine::QualityLevel::High);

    // Without the scene the level falls back to Mid. The High after the next Create can therefore
    // come only from the stored 2 and not from a level left behind.
    s.Quit();
    EXPECT_EQ(engine::RenderQuality::level, engine::QualityLevel::Mid) << "no level outlives its scene";
    s.Create();
    EXPECT_EQ(engine::RenderQuality::level, engine::QualityLevel::High);
    EXPECT_EQ(s.dropdown->value(), 2);
    EXPECT_EQ(s.Stored("Quality"), engine::PrefValue{2});
}

TEST(GraphicQualityControllerTest, StoredLevelOutOfRangeFallsBackToMidWithOneLine) {
    // Captures from before the start, so the comparison below covers all of its log: the fallback
    // line and nothing else.
    testing_support::LogCapture log;
    SettingsScene s;
    Preferences::SetInt("Quality", 7);
    s.Create();
    EXPECT_EQ(s.quality->graphicQuality, GraphicQuality::Mid);
    EXPECT_EQ(s.dropdown->value(), 1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Quality 7 is not a quality level; using Mid"});
    // The fallback applies to this run only; the stored 7 is left as it was.
    EXPECT_EQ(s.Stored("Quality"), engine::PrefValue{7});
}

}  // namespace
