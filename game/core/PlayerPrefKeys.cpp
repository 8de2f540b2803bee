/*
 * Reads and writes the one flag key that has its own accessors, leaving its encoding to
 * PrefEncoding.
 */
#include "game/core/PlayerPrefKeys.h"

#include "engine/prefs/PrefEncoding.h"

namespace game {

bool PlayerPrefKeys::GetDidClaimRewardMultiplier() {
    return engine::PrefEncoding::GetFlag(DidClaimRewardMultiplier);
}

void PlayerPrefKeys::SetDidClaimRewardMultiplier(bool didClaim) {
    engine::PrefEncoding::SetFlag(DidClaimRewardMultiplier, didClaim);
}

}  // namespace game
