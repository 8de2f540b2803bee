#include "game/assets/GameSounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using engine::SoundBank;

// Every clip is heard, stays in range and fits its use: loops repeat without a click and
// feedback sounds are short.
TEST(GameSoundsTest, EveryClipIsAudibleInRangeAndFitsItsUse) {
    const SoundBank& bank = GameSounds();
    for (const std::string& name : GameSoundNames()) {
        SCOPED_TRACE(name);
        auto clip = bank.Get(name);
        ASSERT_TRUE(clip);
        clip->Load();
        EXPECT_EQ(clip->samples.size(),
                  static_cast<size_t>(std::lround(clip->length * SoundBank::kFrequency)));
        EXPECT_EQ(clip->frequency, SoundBank::kFrequency);
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->samples.size())), 0.05) << "nearly silent";
        if (IsLoopSound(name)) {
            // The step across the seam is no larger than the steps inside the clip.
            float maxStep = 0.0f;
            for (size_t i = 1; i < clip->samples.size(); ++i)
                maxStep = std::max(maxStep, std::fabs(clip->samples[i] - clip->samples[i - 1]));
            EXPECT_LE(std::fabs(clip->samples.front() - clip->samples.back()), maxStep);
        } else {
            EXPECT_LE(clip->length, 2.0f);
            // One-shots start and end quietly, with no click.
            EXPECT_LT(std::fabs(clip->samples.front()), 0.05f);
            EXPECT_LT(std::fabs(clip->samples.back()), 0.05f);
        }
    }
}

// The engine loop is the sound whose pitch the game moves: it must have a clear fundamental,
// so that a higher playback rate is heard as a higher engine note. Its autocorrelation peaks
// at the 100 Hz period.
TEST(GameSoundsTest, EngineLoopHasAClearFundamental) {
    auto clip = GameSounds().Get("engineSound");
    clip->Load();
    const auto& s = clip->samples;
    auto correlation = [&](size_t lag) {
        double sum = 0.0;
        for (size_t i = 0; i + lag < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i + lag];
        return sum;
    };
    const size_t period = SoundBank::kFrequency / 100;
    EXPECT_GT(correlation(period), 0.5 * correlation(0));
    EXPECT_LT(correlation(period / 2), correlation(period));
}

}  // namespace
}  // namespace game
