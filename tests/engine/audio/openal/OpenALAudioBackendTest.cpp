/*
 * Measures what the OpenAL backend really renders. A loopback device writes samples to memory, and
 * the tests derive pitch from zero crossings or autocorrelation and loudness from the peak. Sound
 * advances as samples are rendered, so each test changes a voice, renders a little to get past the
 * transition, then renders the stretch it measures. The last tests drive the device through a
 * scene's audio source and open a device that does not exist.
 */
#include "engine/audio/openal/OpenALAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/assets/GameSounds.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// The sine has an amplitude of 0.5, which the expected peaks below are based on.
std::shared_ptr<AudioClip> SineClip(double hz, double seconds) {
    auto clip = std::make_shared<AudioClip>("sine", static_cast<float>(seconds));
    clip->frequency = kRate;
    clip->samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] =
            static_cast<float>(0.5 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / kRate));
    return clip;
}

// A device that plays into memory, so that what a voice sounds like can be measured.
class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = OpenALAudioBackend::OpenLoopback(kRate);
        // Skipping in SetUp also keeps the test body from running, so the tests can use backend
        // without a check.
        if (!backend) GTEST_SKIP() << "this OpenAL has no loopback device";
    }
    std::vector<float> Render(double seconds) {
        std::vector<float> out(static_cast<size_t>(seconds * kRate));
        backend->RenderLoopback(out.data(), static_cast<int>(out.size()));
        return out;
    }
    // The frequency heard, from the upward zero crossings; 0 for silence.
    static double Frequency(const std::vector<float>& s) {
        // Counts upward crossings and ignores steps of 0.0001 or less, so faint noise around zero
        // is not taken for a tone.
        int crossings = 0;
        size_t first = 0, last = 0;
        for (size_t i = 1; i < s.size(); ++i)
            if (s[i - 1] < 0.0f && s[i] >= 0.0f && std::fabs(s[i] - s[i - 1]) > 1e-4f) {
                if (crossings++ == 0) first = i;
                last = i;
            }
        // N crossings span N - 1 periods. At 441 Hz a period is 100 samples, so 88 crossings lie
        // 8700 samples apart and give 87 x 44100 / 8700 = 441. Fewer than two crossings span no
        // period.
        return crossings < 2
                   ? 0.0
                   : (crossings - 1) * static_cast<double>(kRate) / static_cast<double>(last - first);
    }
    static float Peak(const std::vector<float>& s) {
        float p = 0.0f;
        for (float v : s) p = std::max(p, std::fabs(v));
        return p;
    }
    std::unique_ptr<OpenALAudioBackend> backend;
};

TEST_F(LoopbackTest, PitchAndGainFollowTheVoiceWhilePlaying) {
    const VoiceId voice = backend->Start(SineClip(441.0, 2.0), {1.0f, 1.0f, true}, 0.0);
    // Start returns 0 when it has no voice to give.
    ASSERT_NE(voice, 0u);
    Render(0.05);  // past the resampler's start
    EXPECT_NEAR(Frequency(Render(0.2)), 441.0, 5.0);
    // Pitch 2 plays the samples twice as fast, so 441 Hz is heard as 882.
    backend->Apply(voice, {1.0f, 2.0f, true}, 0.0);
    Render(0.05);
    EXPECT_NEAR(Frequency(Render(0.2)), 882.0, 10.0);
    backend->Apply(voice, {0.25f, 0.5f, true}, 0.0);
    Render(0.05);
    const auto quiet = Render(0.2);
    EXPECT_NEAR(Frequency(quiet), 220.5, 4.0);
    // The clip's 0.5 amplitude times the gain of 0.25.
    EXPECT_NEAR(Peak(quiet), 0.125f, 0.03f);
    // A pitch of 0 holds the voice still and silent rather than failing.
    backend->Apply(voice, {1.0f, 0.0f, true}, 0.0);
    Render(0.05);
    EXPECT_LT(Peak(Render(0.1)), 0.01f);
    // Held at pitch 0 the voice still counts as playing, unlike a paused one.
    EXPECT_TRUE(backend->IsPlaying(voice, 0.0));
}

TEST_F(LoopbackTest, OneShotEndsAfterItsLengthAtItsPitchAndFreesItsVoice) {
    // At pitch 2 the 0.2 s clip lasts 0.1 s, so the check at 0.05 s falls halfway through.
    const VoiceId voice = backend->Start(SineClip(300.0, 0.2), {1.0f, 2.0f, false}, 0.0);
    ASSERT_NE(voice, 0u);
    Render(0.05);
    EXPECT_TRUE(backend->IsPlaying(voice, 0.0));
    Render(0.1);  // 0.15 s at pitch 2 is past the 0.2 s clip
    backend->Update(0.0);
    EXPECT_FALSE(backend->IsPlaying(voice, 0.0));
    EXPECT_LT(Peak(Render(0.05)), 0.01f);
    // Every voice ended gives its source back: a full pool of new voices still starts.
    auto clip = SineClip(300.0, 1.0);
    // Nothing is rendered inside the loop, so no voice can end and make room for another.
    for (size_t i = 0; i < OpenALAudioBackend::kMaxVoices; ++i)
        EXPECT_NE(backend->Start(clip, {0.01f, 1.0f, false}, 0.0), 0u) << i;
    // One more than the pool holds is refused with 0.
    EXPECT_EQ(backend->Start(clip, {0.01f, 1.0f, false}, 0.0), 0u);
}

TEST_F(LoopbackTest, PausedVoiceIsSilentAndNotPlayingThenResumes) {
    const VoiceId voice = backend->Start(SineClip(441.0, 1.0), {1.0f, 1.0f, true}, 0.0);
    backend->SetPaused(voice, true, 0.0);
    EXPECT_FALSE(backend->IsPlaying(voice, 0.0));
    // The clip loops, so silence here comes from the pause and not from reaching the end.
    EXPECT_LT(Peak(Render(0.1)), 0.01f);
    backend->SetPaused(voice, false, 0.0);
    EXPECT_TRUE(backend->IsPlaying(voice, 0.0));
    Render(0.05);
    EXPECT_NEAR(Frequency(Render(0.2)), 441.0, 5.0);
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice, 0.0));
}

// The game's path: an audio source on the scene plays the synthesized engine loop, and a
// pitch written to the source (as a tween does) raises the note heard.
TEST_F(LoopbackTest, SourcePitchRaisesTheEngineNote) {
    // The scene takes ownership below and leaves the fixture's backend null, so this plain pointer
    // is kept for rendering.
    OpenALAudioBackend* device = backend.get();
    Scene scene;
    // Game time is shared by all scenes, so it is reset before this one runs.
    Time::Reset();
    scene.System<AudioSystem>().SetBackend(std::move(backend));
    GameObject* car = scene.CreateGameObject("car");
    AudioSource* engine = car->AddComponent<AudioSource>();
    engine->clip = game::GameSounds().Get("engineSound");
    engine->loop = true;
    engine->Play();
    // A frame runs after Play, and again after the pitch is written, before the sound is measured.
    scene.Frame(1.0f / 60.0f);
    // Stands in for the fixture's Render, which goes through the backend that has been moved away.
    auto render = [&](double seconds) {
        std::vector<float> out(static_cast<size_t>(seconds * kRate));
        device->RenderLoopback(out.data(), static_cast<int>(out.size()));
        return out;
    };
    // The strongest period in the sound, by autocorrelation over 5 to 25 ms.
    auto period = [](const std::vector<float>& s) {
        size_t best = 0;
        double bestSum = -1e30;
        // Lags run from 220 to 1101 samples. A sound also matches itself at multiples of its
        // period, but a longer lag adds up fewer products, which favours the shortest match.
        for (size_t lag = kRate / 200; lag < kRate / 40; ++lag) {
            double sum = 0.0;
            for (size_t i = 0; i + lag < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i + lag];
            if (sum > bestSum) bestSum = sum, best = lag;
        }
        return static_cast<double>(best);
    };
    render(0.05);
    // 441 samples, a 100 Hz note.
    EXPECT_NEAR(period(render(0.2)), kRate / 100.0, 3.0);
    engine->pitch = 0.5f;
    scene.Frame(1.0f / 60.0f);
    render(0.05);
    // Half the pitch doubles the period to 882 samples, and the tolerance doubles with it.
    EXPECT_NEAR(period(render(0.2)), kRate / 50.0, 6.0);
    EXPECT_TRUE(engine->isPlaying());
}

TEST(OpenALAudioBackendTest, NoDeviceFallsBackToTheNullBackendWithOneLine) {
    testing_support::LogCapture log;
    auto backend = OpenALAudioBackend::CreateOrNull("no such sound device");
    // The cast gives null for any other kind of backend, so this proves which one was returned.
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    const auto lines = log.Lines();
    // Guards the index below, and holds the fallback to a single log line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "sound: no device; playing silently");
}

}  // namespace
}  // namespace engine
