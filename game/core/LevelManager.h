#pragma once
// Decides which level template is built, builds it, counts the days and picks the city.
// Templates cycle; the day count grows without end.
//
// Scene: see game/core/README.md.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"
#include "game/core/LevelData.h"

namespace game {

class GarageManager;
class RewardMultiplier;

class LevelManager : public engine::Component {
public:
    // Build debugLevelIndex at start-up (not stored) and drive debugCarIndex.
    bool forceDebugLevel = false;
    int debugLevelIndex = 0;
    int debugCarIndex = 0;
    // The level records in play order.
    std::vector<LevelData> levelData;
    // Prefab name of the gate group handed to the layout.
    std::string gateGroupPrefab;
    // The level built last.
    engine::Ref<Level> currentLevel;

private:
    // Index into levelData of the current level.
    int currentLevelIndex = 0;
    // Levels finished since the first start: the day number minus one.
    int loopingLevelIndex = 0;

public:
    // Prefab names used by the layout.
    std::string nitroPrefab;
    std::string brickWallPrefab;
    std::vector<engine::Ref<engine::GameObject>> cityList;
    // Sky colour per city, same order.
    std::vector<engine::Color> colorList;
    // Its "_MiddleColor" takes the city's colour.
    std::shared_ptr<engine::Material> skyMaterial;
    engine::Ref<engine::GameObject> UpgradeOfferPanel;
    engine::Ref<engine::Button> UpgradeOfferContinueButton;
    engine::Ref<engine::RectTransform> EndPanel;
    engine::Ref<engine::Text> EndText;
    engine::Ref<engine::Button> EndButton;
    std::vector<std::string> WinTexts;
    std::vector<std::string> LoseTexts;
    // The reward bar of the end panel; its payout moves the game on.
    engine::Ref<RewardMultiplier> rewardMultiplier;
    engine::Ref<engine::Text> CarUnlockedText;
    engine::Color WinColor = engine::Color::white;
    engine::Color LoseColor = engine::Color::white;
    engine::Ref<engine::Image> UnlockImage;
    engine::Ref<engine::Image> UnlockImageFill;
    engine::Ref<engine::Text> unlockPercentageText;

private:
    engine::Ref<GarageManager> garageManager;

public:
    bool IsPlayerWon = false;
    bool lastRaceWon = false;
    engine::Ref<engine::GameObject> ComingSoontext;
    // Boss races won.
    int bossCounter = 0;
    // Set by the level's drag race set-up when it picks its opponent.
    bool IsBossRace = false;

    // Raised after every level is built.
    static inline engine::Signal<> OnLevelLoaded;

    static constexpr const char* kMiddleColor = "_MiddleColor";
    // The end panel's base reward, before the money upgrade's multiplier.
    static constexpr float kWonReward = 200.0f;
    static constexpr float kLostReward = 150.0f;

    // Loads the counters, wires the end-of-level buttons and builds the first level; when the
    // store says the last day's reward is paid, that level is the next day's.
    void Initialize();
    // After the game's start: when the store says a finished race's reward waits, the end panel
    // opens again with it.
    void ResumeEndOfDay();
    // Builds the level of the current index.
    void LoadLevelNew();
    // Advances the counters, stores them and builds the next level.
    void LoadNextLevel();
    int GetLoopingLevelIndex() const { return loopingLevelIndex; }
    int GetCurrentLevelIndex() const { return currentLevelIndex; }
    // Shows one city and colours the sky; an index past the list means city 0.
    void EnableCityAndSky(int cityIndex);

    // End of a level, in the order the player sees it.
    void PlayerWonRace();
    void PlayerLostRace();
    void ActivateUpgradePanel();
    void DeactivateUpgradePanel();
    void ActivateEndPanel();
    void ActivateEndButton();
    // Wins only: a quarter more of the unlock bar over 1 s, then StartEarningMoney.
    void StartUnlockProgress();
    // Keeps the bar's fill, unlocks the car when it is full, then AddMoneyFunc.
    void StartEarningMoney();
    void AddMoneyFunc();
    // The interstitial advert, then NextLevel.
    void NextLevelClicked();
    void NextLevel();
    // The end-of-level award is being stored: called inside its batch, so that the money and the
    // fact that it is paid reach the store together.
    void RewardPaid();

private:
    // What the end panel shows of the day just finished, taken before its result is stored.
    struct EndOfDay {
        // A car remains to unlock: its picture at unlockIndex and its bar from fillBefore.
        bool carLeft = false;
        int unlockIndex = 0;
        float fillBefore = 0.0f;
        // The bar fills by a quarter now (a win, not a restart's resumed panel).
        bool fills = false;
        bool unlocked = false;
    };
    EndOfDay endOfDay_;

    // The moment the race has its result: the win, the boss, the unlock bar and any unlock, and
    // that the day is finished with its reward waiting, in one batch.
    void StoreResult(bool won);
    EndOfDay TakeEndOfDay() const;
    // Both day counters one up, stored in one batch with the day's end cleared.
    void AdvanceDay();
    void ShowUnlockPercentage(float fill);

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
