/*
 * Plays clips on a scene whose null backend keeps a list of voices, then steps the scene by hand
 * and checks isPlaying on the sources against the position and gain of those voices. Clips are
 * only a name and a length, so the expected times come from arithmetic: length divided by pitch.
 * The listener's volume and the time scale are static and outlive a scene, so tests set them with
 * care.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

struct AudioScene {
    // The cast is unchecked: it holds only while the scene's audio system uses the null backend.
    // The scene owns the backend, so the pointer is valid as long as this struct lives.
    AudioScene() { backend = &static_cast<NullAudioBackend&>(scene.System<AudioSystem>().backend()); }
    AudioSource* Source(const char* name) {
        return scene.CreateGameObject(name)->AddComponent<AudioSource>();
    }
    static std::shared_ptr<AudioClip> Clip(const char* name, float length) {
        return std::make_shared<AudioClip>(name, length);
    }
    void Run(float seconds) {
        // Steps in frames of 0.01 s. Rounding keeps a product that falls just below a whole number
        // from losing a frame: 0.97 s is 97 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 100.0f)); ++i) scene.Frame(0.01f);
    }

    Scene scene;
    NullAudioBackend* backend;
};

TEST(AudioSourceTest, PlayingEndsWhenTheClipWouldHaveEndedOnUnscaledTime) {
    struct Case {
        const char* name;
        float length, pitch, timeScale;
        bool loop;
        float endsAfter;  // seconds; < 0: still playing after 10 s
    };
    // The end is length / pitch: 0.4 s at pitch 0.5 lasts 0.8 s. The paused case has time scale 0
    // and still ends after 1 s, since audio runs on unscaled time.
    const Case cases[] = {
        {"pitch 1", 1.0f, 1.0f, 1.0f, false, 1.0f},   {"pitch 2", 1.0f, 2.0f, 1.0f, false, 0.5f},
        {"pitch 0.5", 0.4f, 0.5f, 1.0f, false, 0.8f}, {"game paused", 1.0f, 1.0f, 0.0f, false, 1.0f},
        {"looping", 0.3f, 1.0f, 1.0f, true, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioScene a;
        AudioSource* s = a.Source("EngineAudioSource");
        s->clip = AudioScene::Clip("engine", c.length);
        s->pitch = c.pitch;
        s->loop = c.loop;
        Time::timeScale = c.timeScale;
        s->Play();
        if (c.endsAfter < 0) {
            a.Run(10.0f);
            EXPECT_TRUE(s->isPlaying());
            continue;
        }
        // Leaves 0.03 s on either side of the end, so that frame rounding cannot decide the
        // result. A clip due at 0.5 s must play at 0.47 and be over at 0.53.
        a.Run(c.endsAfter - 0.03f);
        EXPECT_TRUE(s->isPlaying());
        a.Run(0.06f);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_TRUE(a.backend->Voices().empty());
    }
}

TEST(AudioSourceTest, PitchChangedMidwayCountsFromTheChange) {
    AudioScene a;
    AudioSource* s = a.Source("EngineAudioSource");
    s->clip = AudioScene::Clip("engine", 1.0f);
    s->Play();
    a.Run(0.5f);
    s->pitch = 0.5f;  // the other half now takes a second
    // The end moves to 0.5 + 0.5 / 0.5 = 1.5 s, checked at 1.45 and 1.55. Applying the new pitch
    // to the whole clip would give 2 s instead.
    a.Run(0.95f);
    EXPECT_TRUE(s->isPlaying());
    a.Run(0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSourceTest, OneShotOverlaysABusySourceWithoutInterruptingIt) {
    AudioScene a;
    AudioSource* s = a.Source("audioSource");
    s->clip = AudioScene::Clip("engine", 2.0f);
    s->volume = 0.8f;
    s->Play();
    a.Run(0.5f);
    s->PlayOneShot(AudioScene::Clip("shift", 0.3f), 0.5f);
    s->PlayOneShot(AudioScene::Clip("shift", 0.3f));
    a.Run(0.01f);
    auto voices = a.backend->Voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(voices[0].clip, "engine");
    EXPECT_NEAR(voices[0].position, 0.51, 1e-3);  // the main clip played on
    // A one-shot's gain is the source's volume times its own: 0.8 * 0.5 = 0.4, and 0.8 when no
    // scale is given.
    EXPECT_FLOAT_EQ(voices[1].gain, 0.4f);
    EXPECT_FLOAT_EQ(voices[2].gain, 0.8f);

    // At 0.81 s both one-shots, started at 0.5 s and 0.3 s long, are over. The next run reaches
    // 2.01 s, just past the main clip's 2 s.
    a.Run(0.3f);
    ASSERT_EQ(a.backend->Voices().size(), 1u);
    EXPECT_TRUE(s->isPlaying());
    a.Run(1.2f);
    EXPECT_FALSE(s->isPlaying());

    // A one-shot alone keeps an idle source busy until it ends; Stop ends it at once.
    s->PlayOneShot(AudioScene::Clip("button", 0.2f));
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(a.backend->Voices().empty());
}

TEST(AudioListenerTest, VolumeZeroSilencesEverySourceWithoutStoppingIt) {
    AudioScene a;
    AudioSource* drift = a.Source("audioSourceDrift");
    drift->clip = AudioScene::Clip("drift", 1.0f);
    drift->loop = true;
    drift->volume = 0.1f;
    drift->Play();
    AudioSource* main = a.Source("audioSource");
    main->PlayOneShot(AudioScene::Clip("button", 5.0f), 0.5f);

    AudioListener::SetVolume(0.0f);
    for (const auto& v : a.backend->Voices()) EXPECT_EQ(v.gain, 0.0f) << v.clip;
    // Started while the listener is silent, this one must be silent too, yet come back at its own
    // full volume once the listener does.
    main->PlayOneShot(AudioScene::Clip("coin", 5.0f));
    a.Run(0.1f);
    for (const auto& v : a.backend->Voices()) EXPECT_EQ(v.gain, 0.0f) << v.clip;
    EXPECT_TRUE(drift->isPlaying());
    EXPECT_TRUE(main->isPlaying());

    AudioListener::SetVolume(1.0f);
    std::vector<float> gains;
    for (const auto& v : a.backend->Voices()) gains.push_back(v.gain);
    // The gains follow the order in which the voices started: drift, button, coin. The clips of 5
    // s are long enough to be still playing here.
    EXPECT_EQ(gains, (std::vector<float>{0.1f, 0.5f, 1.0f}));

    // Set to zero first, so that the full volume read below can only come from the new scene.
    AudioListener::SetVolume(0.0f);
    AudioScene next;  // a new scene starts with the listener at full volume
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST(AudioSourceTest, OnlyAnActiveEnabledSourcePlays) {
    AudioScene a;
    testing_support::LogCapture log;
    AudioSource* s = a.Source("audioSourceBackup");
    s->clip = AudioScene::Clip("engine", 5.0f);
    s->gameObject().SetActive(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // Play on an inactive object starts nothing and logs one line.
    EXPECT_EQ(log.Lines().size(), 1u);

    s->gameObject().SetActive(true);
    s->Play();
    s->PlayOneShot(AudioScene::Clip("shift", 5.0f));
    // Disabling the source ends its main clip and its one-shot together.
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(a.backend->Voices().empty());

    // Set before enabling, because it is the enabling that starts the clip here without a call to
    // Play.
    s->playOnAwake = true;
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Twice the clip's length passes while it is paused. That it still plays after UnPause shows
    // that its position stood still.
    a.Run(10.0f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
}

}  // namespace
