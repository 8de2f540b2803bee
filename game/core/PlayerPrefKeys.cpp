/*
 * Reads and writes the reward-claimed flag and the day-end state in the preference store. A
 * missing DayEnd key stands for Playing, so that state is never written as a number.
 */
#include "game/core/PlayerPrefKeys.h"

#include "engine/prefs/PrefEncoding.h"
#include "engine/prefs/Preferences.h"

namespace game {

bool PlayerPrefKeys::GetDidClaimRewardMultiplier() {
    return engine::PrefEncoding::GetFlag(DidClaimRewardMultiplier);
}

void PlayerPrefKeys::SetDidClaimRewardMultiplier(bool didClaim) {
    engine::PrefEncoding::SetFlag(DidClaimRewardMultiplier, didClaim);
}

PlayerPrefKeys::DayEndState PlayerPrefKeys::GetDayEnd() {
    // The store's rules keep the value within the enumeration.
    const int stored = engine::Preferences::GetInt(DayEnd);
    // Anything outside 1 to 3 becomes Playing, so the cast never yields a value without an
    // enumerator.
    return stored >= 1 && stored <= 3 ? static_cast<DayEndState>(stored) : DayEndState::Playing;
}

void PlayerPrefKeys::SetDayEnd(DayEndState state) {
    if (state == DayEndState::Playing)
        engine::Preferences::DeleteKey(DayEnd);
    else
        engine::Preferences::SetInt(DayEnd, static_cast<int>(state));
}

}  // namespace game
