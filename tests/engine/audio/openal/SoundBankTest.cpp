#include "engine/audio/openal/SoundBank.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(SoundBankTest, SameNameSameClipAndUnknownNameLogs) {
    SoundBank bank({{"beep", synth::Render(0.1, [](double t, uint32_t) { return synth::Sine(440, t); })}});
    auto clip = bank.Get("beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, bank.Get("beep"));
    EXPECT_FLOAT_EQ(clip->length, 0.1f);
    testing_support::LogCapture log;
    EXPECT_EQ(bank.Get("hornSound"), nullptr);
    EXPECT_TRUE(log.Contains("Warning: sound: no clip named hornSound"));
}

}  // namespace
}  // namespace engine
