#pragma once
#include <string_view>

namespace game {

class PlayerPrefKeys {
public:
    static constexpr std::string_view DidClaimRewardMultiplier = "DidClaimRewardMultiplier";
    // The garage's selected car: an index into the garage podiums (absent: 0).
    static constexpr std::string_view SelectedCarID = "selectedCarID";

    // A flag: true exactly when the stored int (absent: 0) is 1.
    static bool GetDidClaimRewardMultiplier();
    static void SetDidClaimRewardMultiplier(bool didClaim);
};

}  // namespace game
