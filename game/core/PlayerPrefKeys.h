#pragma once
#include <string_view>

namespace game {

// Every key of the preference store the game writes; a key is written nowhere else.
class PlayerPrefKeys {
public:
    static constexpr std::string_view DidClaimRewardMultiplier = "DidClaimRewardMultiplier";
    // The level records: the day, the record in play and the boss count.
    static constexpr std::string_view CurrentLevelIndex = "CurrentLevelIndex";
    static constexpr std::string_view LoopingLevelIndex = "LoopingLevelIndex";
    static constexpr std::string_view BossCounter = "BossCounter";
    static constexpr std::string_view TotalWinCount = "TotalWinCount";
    // Where the end of the current day stands (DayEndState below); absent while the day is played.
    static constexpr std::string_view DayEnd = "DayEnd";
    static constexpr std::string_view Money = "money";
    // The garage.
    static constexpr std::string_view SelectedCarID = "selectedCarID";
    static constexpr std::string_view UnlockCounter = "unlockCounter";
    static constexpr std::string_view OwnedCars = "ownedCars";
    static constexpr std::string_view UnlockFillAmount = "unlockFillAmount";
    static constexpr std::string_view UnlockedSign = "unlockedSign";
    // A car's upgrade levels are stored under its unique name followed by this.
    static constexpr std::string_view UpgradesSuffix = "_upgrades";
    // The settings panel.
    static constexpr std::string_view IsVibrationEnabled = "IsVibrationEnabled";
    static constexpr std::string_view IsAudioEnabled = "IsAudioEnabled";
    static constexpr std::string_view Quality = "Quality";
    // The rating prompt: 1 once it has been shown (absent: 0).
    static constexpr std::string_view IsReviewChecked = "IsReviewChecked";
    // Adverts.
    static constexpr std::string_view NoAds = "NoAds";
    static constexpr std::string_view AppOpenPlaytime = "App_Open_Playtime";
    static constexpr std::string_view AppOpenLastAppOpen = "App_Open_LastAppOpen";
    static constexpr std::string_view AppOpenSessionCount = "App_Open_SessionCount";
    // The drag race lessons: their presence means done (ints, written as 1).
    static constexpr std::string_view DragRaceShiftTutorialDone = "DragRaceShiftTutorialDone";
    static constexpr std::string_view DragRaceNosTutorialDone = "DragRaceNosTutorialDone";

    // A flag: true exactly when the stored int (absent: 0) is 1.
    static bool GetDidClaimRewardMultiplier();
    static void SetDidClaimRewardMultiplier(bool didClaim);

    // The day's end, stored as an int: the race's result and all it earns are stored and the
    // reward waits (Won, Lost), then the reward is paid and the next day waits (Paid). Each step
    // is written in the batch of what it stands for, so that a restart knows where to resume.
    enum class DayEndState { Playing = 0, Won = 1, Lost = 2, Paid = 3 };
    static DayEndState GetDayEnd();
    // Playing deletes the key.
    static void SetDayEnd(DayEndState state);
};

}  // namespace game
