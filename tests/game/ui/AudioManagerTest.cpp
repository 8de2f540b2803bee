/*
 * Checks that sound requests and vibration pulses reach the engine as they should. The fixture
 * builds a scene with an audio manager and three sources, and the tests send requests, run frames
 * and read the voices back from a null backend. The main and backup sources have different
 * volumes, so a voice's gain shows which of them played it. The haptics test works without the
 * fixture and puts a recording service into its own scene. Time scale and the vibration flag are
 * shared static state, so a test that changes one sets it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/HapticManager.h"

using namespace game;
using engine::HapticKind;

namespace {

// Sixty frames make one second, the length given to the test clips, so frame counts below can be
// read as times.
constexpr float kFrame = 1.0f / 60.0f;
// Volumes that tell the sources apart in the gains the backend sees.
constexpr float kMainVolume = 0.5f;
constexpr float kBackupVolume = 0.25f;

class AudioManagerTest : public testing::Test {
protected:
    // Sources and clips are assigned while the object is being built, before the first frame runs.
    // RaceWonSound gets no clip, which a case below relies on.
    AudioManagerTest() {
        // The cast is unchecked and holds only while the scene's audio system runs on the null
        // backend.
        backend = &static_cast<engine::NullAudioBackend&>(scene.System<engine::AudioSystem>().backend());
        scene.Build("GameManager", [&](engine::GameObject& root) {
            auto source = [&](const char* name) {
                return scene.CreateGameObject(name, &root.transform())->AddComponent<engine::AudioSource>();
            };
            audio = root.AddComponent<AudioManager>();
            audio->audioSource = source("audioSource");
            audio->audioSourceBackup = source("audioSourceBackup");
            audio->audioSourceDrift = source("audioSourceDrift");
            audio->audioSource->volume = kMainVolume;
            audio->audioSourceBackup->volume = kBackupVolume;
            audio->buttonSound = Clip("button");
            audio->collectSound = Clip("collect");
            audio->spendSound = Clip("spend");
            audio->driftSound = Clip("drift");
        });
        Frames(1);
    }

    static std::shared_ptr<engine::AudioClip> Clip(const char* name) {
        return std::make_shared<engine::AudioClip>(name, 1.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    // The one-shot voices as "clip@gain".
    std::vector<std::string> OneShots() const {
        std::vector<std::string> out;
        // The drift loop plays all the time, so it is left out. The gain is cut to four
        // characters, not rounded: 0.500000 becomes "0.50".
        for (const auto& v : backend->Voices())
            if (v.clip != "drift") out.push_back(v.clip + "@" + std::to_string(v.gain).substr(0, 4));
        return out;
    }

    // The backend and the manager live inside the scene, so the two raw pointers are valid only as
    // long as it is.
    engine::Scene scene;
    engine::NullAudioBackend* backend = nullptr;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, OneShotsGoToTheMainSourceAndOverlapOnTheBackup) {
    struct Case {
        const char* name;
        std::vector<GeneralAudioTypes> requests;
        std::vector<std::string> want;
    };
    // A value that matches no enumerator; the last case expects it to repeat the clip requested
    // before it.
    const auto kUnknown = static_cast<GeneralAudioTypes>(99);
    // While the main source is busy, further sounds go to the backup and overlap there: the third
    // request leaves the second one playing, and both show the backup's 0.25.
    const Case cases[] = {
        {"one sound", {GeneralAudioTypes::ButtonSound}, {"button@0.50"}},
        {"two in one frame",
         {GeneralAudioTypes::ButtonSound, GeneralAudioTypes::CollectSound},
         {"button@0.50", "collect@0.25"}},
        {"a third overlays on the backup",
         {GeneralAudioTypes::ButtonSound, GeneralAudioTypes::CollectSound, GeneralAudioTypes::SpendSound},
         {"button@0.50", "collect@0.25", "spend@0.25"}},
        {"missing clip plays nothing", {GeneralAudioTypes::RaceWonSound}, {}},
        {"unknown kind replays the last clip",
         {GeneralAudioTypes::SpendSound, kUnknown},
         {"spend@0.50", "spend@0.25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stopping both sources keeps the last case's voices out of the result and leaves the main
        // source free for the first request.
        audio->audioSource->Stop();
        audio->audioSourceBackup->Stop();
        for (GeneralAudioTypes t : c.requests) audio->PlaySound(t);
        Frames(1);
        EXPECT_EQ(OneShots(), c.want);
    }
}

TEST_F(AudioManagerTest, MainSourceIsUsedAgainOnceItsSoundHasEnded) {
    audio->PlaySound(GeneralAudioTypes::ButtonSound);
    // Seventy frames are about 1.17 seconds, so the one-second clip is over. The next sound then
    // shows the main source's gain of 0.50, and the button's voice is gone from the list.
    Frames(70);  // past the clip's second
    audio->PlaySound(GeneralAudioTypes::CollectSound);
    Frames(1);
    EXPECT_EQ(OneShots(), std::vector<std::string>{"collect@0.50"});
}

TEST_F(AudioManagerTest, DriftVolumeFadesInOverATenthOfASecondAndOutWithinThreeFrames) {
    engine::AudioSource& drift = *audio->audioSourceDrift;
    ASSERT_TRUE(drift.isPlaying());
    EXPECT_TRUE(drift.loop);
    EXPECT_FLOAT_EQ(drift.volume, 0.0f);

    audio->StartDriftSound();
    // Six frames are a tenth of a second and bring the volume to 0.05, half of the 0.1 it settles
    // at further down.
    Frames(6);
    EXPECT_NEAR(audio->driftVolume(), 0.05f, 1e-5f);
    EXPECT_NEAR(drift.volume, 0.05f, 1e-5f);

    engine::Time::timeScale = 0.0f;  // the game stopped: the volume holds
    Frames(10);
    EXPECT_NEAR(drift.volume, 0.05f, 1e-5f);
    // The time scale is static, so left at zero it would also freeze the fade-out below.
    engine::Time::timeScale = 1.0f;

    audio->EndDriftSound();
    Frames(3);
    // The comparison is exact, so the fade must stop on zero itself and not merely come near it or
    // pass below.
    EXPECT_EQ(audio->driftVolume(), 0.0f);
    EXPECT_EQ(drift.volume, 0.0f);

    audio->StartDriftSound();
    Frames(60);
    // After a full second the volume has long stopped rising. The two bounds together say that it
    // holds at 0.1 without going over, give or take a tiny rounding error below.
    EXPECT_LE(audio->driftVolume(), 0.1f);
    EXPECT_GE(audio->driftVolume(), 0.1f - 1e-5f);
    audio->EndDriftSound();
    Frames(10);
    EXPECT_EQ(drift.volume, 0.0f);
    EXPECT_TRUE(drift.isPlaying());  // silent, still looping
}

TEST_F(AudioManagerTest, MuteSetsTheListenerVolumeForEverySource) {
    // The argument means sound on, not mute: false silences the listener and true brings it back
    // to 1.
    audio->MuteAudio(false);
    EXPECT_EQ(scene.System<engine::AudioSystem>().listenerVolume(), 0.0f);
    audio->PlaySound(GeneralAudioTypes::ButtonSound);
    Frames(1);
    // A muted request still starts a voice, with gain 0.5 x 0 = 0, so muting changes loudness and
    // doesn't drop sounds.
    EXPECT_EQ(OneShots(), std::vector<std::string>{"button@0.00"});
    audio->MuteAudio(true);
    EXPECT_EQ(scene.System<engine::AudioSystem>().listenerVolume(), 1.0f);
}

TEST_F(AudioManagerTest, FeedbackPlaysOnTheGamesAudioManagerAndNothingWithoutOne) {
    Feedback().PlaySound(GeneralAudioTypes::ButtonSound);  // no game yet
    Frames(1);
    EXPECT_EQ(OneShots(), std::vector<std::string>{});

    GameManager* game = scene.CreateGameObject("game")->AddComponent<GameManager>();
    game->audioManager = audio;
    // Adding the component must have registered this game as the instance, because Feedback finds
    // the audio manager through it.
    ASSERT_EQ(GameManager::Instance.Get(), game);
    Feedback().PlaySound(GeneralAudioTypes::CollectSound);
    Frames(1);
    EXPECT_EQ(OneShots(), std::vector<std::string>{"collect@0.50"});
    Feedback().StartDriftSound();
    EXPECT_TRUE(audio->drifting);
    Feedback().EndDriftSound();
    EXPECT_FALSE(audio->drifting);

    game->audioManager = nullptr;
    Feedback().PlaySound(GeneralAudioTypes::SpendSound);
    Frames(1);
    // The spend sound is dropped without an audio manager. The collect voice is the earlier one,
    // still within its one-second clip.
    EXPECT_EQ(OneShots(), std::vector<std::string>{"collect@0.50"});
}

// Writes pulses to a vector held by the test, because the object itself is handed over to the
// services by unique_ptr.
class RecordingHaptics : public engine::Haptics {
public:
    explicit RecordingHaptics(std::vector<HapticKind>& pulses) : pulses_(pulses) {}
    void Pulse(HapticKind kind) override { pulses_.push_back(kind); }

private:
    std::vector<HapticKind>& pulses_;
};

TEST(HapticManagerTest, PulsesPassOnlyWhileVibrationIsEnabled) {
    engine::Scene scene;
    std::vector<HapticKind> pulses;
    scene.System<engine::Services>().SetHaptics(std::make_unique<RecordingHaptics>(pulses));
    const std::vector<HapticKind> all = {
        HapticKind::Selection,   HapticKind::Success,      HapticKind::Warning,    HapticKind::Failure,
        HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact};
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "vibration on" : "vibration off");
        pulses.clear();
        GameManager::IsVibrationEnabled = enabled;
        for (HapticKind kind : all) HapticManager::Haptic(kind);
        // With vibration on, the kinds must arrive complete and in the order sent; with it off,
        // nothing may arrive.
        EXPECT_EQ(pulses, enabled ? all : std::vector<HapticKind>{});
    }
    // The flag is static and was left on by the loop's last round, so it is cleared for the tests
    // that follow.
    GameManager::IsVibrationEnabled = false;
}

}  // namespace
