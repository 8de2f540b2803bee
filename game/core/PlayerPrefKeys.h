#pragma once
#include <string_view>

namespace game {

class PlayerPrefKeys {
public:
    static constexpr std::string_view DidClaimRewardMultiplier = "DidClaimRewardMultiplier";
    // Races won since the first start (an int).
    static constexpr std::string_view TotalWinCount = "TotalWinCount";
    // The drag race lessons: their presence means done (ints, written as 1).
    static constexpr std::string_view DragRaceShiftTutorialDone = "DragRaceShiftTutorialDone";
    static constexpr std::string_view DragRaceNosTutorialDone = "DragRaceNosTutorialDone";

    // A flag: true exactly when the stored int (absent: 0) is 1.
    static bool GetDidClaimRewardMultiplier();
    static void SetDidClaimRewardMultiplier(bool didClaim);
};

}  // namespace game
