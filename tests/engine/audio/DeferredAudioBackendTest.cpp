// Sound on a backend opened at the first gesture: what sounds at the moment it opens moves over
// and plays there at once; what ended or was stopped before does not.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/DeferredAudioBackend.h"

namespace engine {
namespace {

auto Clip(const char* name, float seconds) { return std::make_shared<const AudioClip>(name, seconds); }

struct Deferred {
    NullAudioBackend* inner = nullptr;
    int opens = 0;
    DeferredAudioBackend backend{[this] {
        ++opens;
        auto b = std::make_unique<NullAudioBackend>();
        inner = b.get();
        return b;
    }};
    std::vector<std::string> Sounding() const {
        std::vector<std::string> names;
        for (const auto& v : inner->Voices()) names.push_back(v.clip + (v.paused ? " paused" : ""));
        return names;
    }
};

TEST(DeferredAudioBackendTest, OpeningHandsOverWhatStillSounds) {
    Deferred d;
    VoiceSettings loop;
    loop.loop = true;
    const VoiceId engine = d.backend.Start(Clip("engine", 1.0f), loop, 0.0);
    const VoiceId music = d.backend.Start(Clip("music", 1.0f), loop, 0.0);
    d.backend.Start(Clip("coin", 0.5f), {}, 0.0);  // over by the gesture
    const VoiceId horn = d.backend.Start(Clip("horn", 5.0f), {}, 0.5);
    const VoiceId stopped = d.backend.Start(Clip("stopped", 5.0f), {}, 0.0);
    d.backend.Stop(stopped);
    d.backend.SetPaused(music, true, 0.5);
    d.backend.Update(1.0);
    EXPECT_EQ(d.opens, 0);
    EXPECT_TRUE(d.backend.IsPlaying(engine, 1.0));

    d.backend.Open(2.0);
    d.backend.Open(3.0);
    EXPECT_EQ(d.opens, 1);
    EXPECT_EQ(d.Sounding(), (std::vector<std::string>{"engine", "music paused", "horn"}));
    EXPECT_TRUE(d.backend.IsPlaying(engine, 2.0));
    EXPECT_TRUE(d.backend.IsPlaying(horn, 2.0));
    EXPECT_FALSE(d.backend.IsPlaying(music, 2.0));

    // The voices answer to the ids the game holds, on the backend now in use.
    d.backend.SetPaused(music, false, 2.0);
    VoiceSettings quiet = loop;
    quiet.gain = 0.25f;
    d.backend.Apply(engine, quiet, 2.0);
    EXPECT_EQ(d.inner->Voices()[0].gain, 0.25f);
    EXPECT_TRUE(d.backend.IsPlaying(music, 2.0));
    const VoiceId later = d.backend.Start(Clip("later", 1.0f), {}, 2.0);
    EXPECT_NE(later, engine);
    d.backend.Stop(engine);
    EXPECT_FALSE(d.backend.IsPlaying(engine, 2.0));
    EXPECT_EQ(d.Sounding(), (std::vector<std::string>{"music", "horn", "later"}));
}

TEST(DeferredAudioBackendTest, WithoutADeviceItKeepsTimeSilently) {
    DeferredAudioBackend backend([] { return std::unique_ptr<AudioBackend>(); });
    const VoiceId v = backend.Start(Clip("horn", 1.0f), {}, 0.0);
    backend.Open(0.5);
    EXPECT_TRUE(backend.IsPlaying(v, 0.5));
    backend.Update(1.5);
    EXPECT_FALSE(backend.IsPlaying(v, 1.5));
    EXPECT_EQ(backend.Start(Clip("empty", 0.0f), {}, 2.0), 0u);
}

}  // namespace
}  // namespace engine
