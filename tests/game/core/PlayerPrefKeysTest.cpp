/*
 * Checks how the reward-multiplier claim is read from the preference store and written to it.
 */
#include "game/core/PlayerPrefKeys.h"

#include <optional>

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace game {
namespace {

using engine::Preferences;

TEST(PlayerPrefKeysTest, RewardMultiplierClaimIsAFlag) {
    prefs_testing::ScopedPrefStore store;
    const std::string key(PlayerPrefKeys::DidClaimRewardMultiplier);
    struct Case {
        std::optional<int> stored;
        bool want;
    };
    // Just a stored 1 reads as claimed: 2 gives false, so the getter does not treat a nonzero
    // integer as true.
    const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        Preferences::DeleteAll();
        if (c.stored) Preferences::SetInt(key, *c.stored);
        EXPECT_EQ(PlayerPrefKeys::GetDidClaimRewardMultiplier(), c.want);
    }

    PlayerPrefKeys::SetDidClaimRewardMultiplier(true);
    // Read from the store itself, so that the typed integer is checked; clearing the flag writes 0
    // and keeps the key.
    EXPECT_EQ(Preferences::Store().Get(key), engine::PrefValue{1});
    PlayerPrefKeys::SetDidClaimRewardMultiplier(false);
    EXPECT_EQ(Preferences::Store().Get(key), engine::PrefValue{0});
}

}  // namespace
}  // namespace game
