/*
 * Checks how a bank of named clips answers lookups and fills them with samples. A bank is built
 * from finished audio or from recipes; Get finds a clip by name, and Load or LoadNext turns a
 * recipe into samples. The second test follows two clips from lookup to filled buffer while
 * counting recipe runs.
 */
#include "engine/audio/openal/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>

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

// A clip from a recipe has its length at once and its samples only once made, by the first
// Load or LoadNext; the recipe runs once.
TEST(SoundBankTest, RecipeClipsAreMadeOnceOnFirstUse) {
    // Both recipes capture this counter by reference, so it totals the runs for the two clips and
    // shows whether a lookup alone makes samples.
    int made = 0;
    auto recipe = [&made](double seconds) {
        return SoundBank::Recipe{seconds, [&made, seconds] {
                                     ++made;
                                     return synth::Render(
                                         seconds, [](double t, uint32_t) { return synth::Sine(440, t); });
                                 }};
    };
    SoundBank bank(std::map<std::string, SoundBank::Recipe, std::less<>>{{"beep", recipe(0.1)},
                                                                         {"chirp", recipe(0.05)}});
    auto beep = bank.Get("beep");
    ASSERT_TRUE(beep);
    EXPECT_FLOAT_EQ(beep->length, 0.1f);
    EXPECT_TRUE(beep->samples.empty());
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(beep->Load());
    // Rounded, not cut off: 0.1 has no exact binary form, and a product just below a whole number
    // would lose a sample.
    EXPECT_EQ(beep->samples.size(), static_cast<size_t>(std::lround(0.1 * SoundBank::kFrequency)));
    EXPECT_FALSE(beep->Load());
    EXPECT_TRUE(bank.LoadNext());  // chirp, the one left
    EXPECT_FALSE(bank.LoadNext());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(bank.Get("chirp")->samples.size(),
              static_cast<size_t>(std::lround(0.05 * SoundBank::kFrequency)));
}

}  // namespace
}  // namespace engine
