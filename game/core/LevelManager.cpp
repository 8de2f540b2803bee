/*
 * Runs each day through a stored state: Playing while the level is raced, Won or Lost once
 * StoreResult has run, Paid after RewardPaid, and Playing again through AdvanceDay. StoreResult
 * writes the outcome before the end panel opens; the panel then only replays it from endOfDay_,
 * the snapshot both share. That is what lets a restart resume at the right point: Initialize
 * finishes a Paid day, ResumeEndOfDay reopens a Won or Lost one. Initialize must come first, since
 * it loads the counters and caches the garage manager that the end-of-day methods use.
 */
#include "game/core/LevelManager.h"

#include "game/core/PlayerPrefKeys.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/Services.h"
#include "engine/tween/ModelTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerInterfaces.h"
#include "game/core/NetworkConnectionController.h"

namespace game {
namespace {

using engine::Preferences;
using DayEndState = PlayerPrefKeys::DayEndState;

// A win fills the unlock bar by this much; four fill it.
constexpr float kFillPerWin = 0.25f;

// A stored index may be anything: wrap it into [0, count) without going negative.
int Wrap(int index, int count) {
    // An empty list gives 0 instead of a division by zero, so callers must still check for
    // emptiness before indexing. With 5 entries, 7 becomes 2; -1 leaves a remainder of -1 and
    // becomes 4.
    if (count <= 0) return 0;
    const int r = index % count;
    return r < 0 ? r + count : r;
}

// Silent when no GameManager is alive, so a race can run without the game around it.
void PlaySound(GeneralAudioTypes type) {
    if (GameManager::Instance) GameManager::Instance->audioManager.As<IAudioManager>()->PlaySound(type);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Returns a reference, so the empty case needs a string that outlives the call; hence the static
// one.
const std::string& PickLine(const std::vector<std::string>& lines) {
    static const std::string none;
    if (lines.empty()) return none;
    return lines[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))];
}

}  // namespace

// The counters are read before anything else because AdvanceDay increments and stores them;
// advancing first would overwrite the saved progress with values counted from zero.
void LevelManager::Initialize() {
    currentLevelIndex = Preferences::GetInt(PlayerPrefKeys::CurrentLevelIndex);
    loopingLevelIndex = Preferences::GetInt(PlayerPrefKeys::LoopingLevelIndex);
    bossCounter = Preferences::GetInt(PlayerPrefKeys::BossCounter);
    // The list may be shorter than when the index was stored: with 5 records, a stored 7 builds
    // record 2.
    currentLevelIndex = Wrap(currentLevelIndex, static_cast<int>(levelData.size()));
    // The last day's reward is paid and only the interstitial stood before the next day.
    const bool advanced = PlayerPrefKeys::GetDayEnd() == DayEndState::Paid;
    if (advanced) AdvanceDay();
    // Set after AdvanceDay, so that the debug index is not what that call stores. It is not
    // wrapped here; LoadLevelNew replaces an index out of range with 0.
    if (forceDebugLevel) currentLevelIndex = debugLevelIndex;
    garageManager = GameManager::Instance->garageManager;
    EndButton->onClick.AddListener(*this, [this] { NextLevelClicked(); });
    UpgradeOfferContinueButton->onClick.AddListener(*this, [this] { DeactivateUpgradePanel(); });
    LoadLevelNew();
    GameManager::Instance->uiManager.As<IUIManager>()->UpdateLevelText();
    // Makes the same offer LoadNextLevel would have made had the game not been closed on a Paid
    // day. A plain restart in the middle of a day leaves advanced false and so does not repeat the
    // offer.
    if (advanced && loopingLevelIndex % 3 == 0)
        GameManager::Instance->carOfferManager.As<ICarOfferManager>()->OfferRandomCar();
}

// Acts only on Won and Lost. Paid never needs the panel again, because Initialize has already
// moved on to the next day. The snapshot taken here has fills and unlocked false, so
// ActivateEndPanel goes straight to StartEarningMoney and the bar does not grow a second time for
// the same win.
void LevelManager::ResumeEndOfDay() {
    const DayEndState state = PlayerPrefKeys::GetDayEnd();
    if (state != DayEndState::Won && state != DayEndState::Lost) return;
    const bool won = state == DayEndState::Won;
    IsPlayerWon = won;
    lastRaceWon = won;
    EndText->text = PickLine(won ? WinTexts : LoseTexts);
    EndText->color = won ? WinColor : LoseColor;
    // The bar shows what is stored; the unlock, if any, is already the garage's.
    endOfDay_ = TakeEndOfDay();
    // The level behind the panel waits at its start, its main-screen interface hidden as a run
    // would hide it.
    GameManager& game = *GameManager::Instance;
    game.RunnerLevelStarted();
    game.uiManager.As<IUIManager>()->HideHandSlider();
    game.upgradeManager.As<IUpgradeManager>()->GetUpgradeUI().As<IUpgradeUI>()->FadeOutUpgradeCanvas();
    garageManager.As<IGarageManager>()->GetGarageButton()->gameObject().SetActive(false);
    ActivateEndPanel();
}

// Replaces the current level with a fresh copy of the record at currentLevelIndex. The index is
// neither advanced nor stored here, so calling this alone rebuilds the same day.
void LevelManager::LoadLevelNew() {
    GameManager& game = *GameManager::Instance;
    game.connectionController->CheckConnection();
    if (currentLevel) {
        currentLevel->gameObject().SetActive(false);
        scene().Destroy(&currentLevel->gameObject());
        // Cleared before the build, so that a failed build leaves currentLevel null instead of
        // pointing at the level just destroyed.
        currentLevel = nullptr;
    }
    game.upgradeManager.As<IUpgradeManager>()->GetUpgradeUI().As<IUpgradeUI>()->FadeInUpgradeCanvas();

    // Catches a debug index out of range and an empty list. With an empty list the index becomes 0
    // but no level is built; the level text, the city and the signal below are still handled.
    if (currentLevelIndex < 0 || currentLevelIndex >= static_cast<int>(levelData.size())) {
        engine::Debug::LogError("No level record " + std::to_string(currentLevelIndex) + " among " +
                                std::to_string(levelData.size()) + "; building record 0");
        currentLevelIndex = 0;
    }
    if (!levelData.empty()) {
        const LevelData& data = levelData[static_cast<size_t>(currentLevelIndex)];
        engine::GameObject* copy = scene().Instantiate(data.targetLevelPrefab);
        Level* level = copy ? copy->GetComponent<Level>() : nullptr;
        if (level) {
            currentLevel = level;
            // The layout has to come first: Initialize readies the gate groups that it creates.
            level->InitializeWithSettings(data, gateGroupPrefab);
            level->Initialize();
        } else if (copy) {
            // A copy without a Level component would stay in the scene with nothing referring to
            // it, so it is destroyed.
            engine::Debug::LogError("Level template " + data.targetLevelPrefab + " has no Level");
            scene().Destroy(copy);
        }
    }
    game.uiManager.As<IUIManager>()->UpdateLevelText();

    // IsBossRace is still the previous level's here: the new level's drag race picks its
    // opponent only when it starts.
    const int cities = static_cast<int>(cityList.size());
    // With 4 cities and 5 bosses beaten, the city is 1, or 2 when IsBossRace is set. With 3 beaten
    // and the flag set the sum is 4, past the list, and EnableCityAndSky shows city 0.
    EnableCityAndSky(Wrap(bossCounter, cities) + (IsBossRace ? 1 : 0));
    // Raised even when no level could be built, so a listener has to check currentLevel before
    // using it.
    if (OnLevelLoaded.listenerCount() > 0) OnLevelLoaded.Invoke();
}

// The day must advance before the build, since LoadLevelNew reads the new index. The car offer
// comes on every third day count: 3, 6, 9 and so on.
void LevelManager::LoadNextLevel() {
    AdvanceDay();
    LoadLevelNew();
    GameManager::Instance->uiManager.As<IUIManager>()->UpdateLevelText();
    if (loopingLevelIndex % 3 == 0)
        GameManager::Instance->carOfferManager.As<ICarOfferManager>()->OfferRandomCar();
}

// The two counters part ways when the records run out: with 5 records, going on from record 4 at
// day count 4 gives record 0 at day count 5. The event uses the day count, so its level names do
// not repeat when the templates do. PlayerWonRace and PlayerLostRace report under the same number,
// as the count stays put until the next call.
void LevelManager::AdvanceDay() {
    ++currentLevelIndex;
    ++loopingLevelIndex;
    scene().System<engine::Services>().analytics.ProgressionEvent(
        engine::ProgressionStatus::Start, "Level_" + std::to_string(loopingLevelIndex));
    currentLevelIndex = Wrap(currentLevelIndex, static_cast<int>(levelData.size()));
    // The day and the level record in play advance together, and the day's end is over.
    engine::PrefBatch batch;
    Preferences::SetInt(PlayerPrefKeys::LoopingLevelIndex, loopingLevelIndex);
    Preferences::SetInt(PlayerPrefKeys::CurrentLevelIndex, currentLevelIndex);
    PlayerPrefKeys::SetDayEnd(DayEndState::Playing);
}

// Hides every city before showing one, so the result does not depend on which was visible before.
void LevelManager::EnableCityAndSky(int cityIndex) {
    for (const engine::Ref<engine::GameObject>& city : cityList) Show(city, false);
    if (cityList.empty()) return;
    if (cityIndex < 0 || cityIndex >= static_cast<int>(cityList.size())) cityIndex = 0;
    Show(cityList[static_cast<size_t>(cityIndex)], true);
    // colorList may be shorter than cityList; a city without a colour keeps the sky as it was.
    if (cityIndex < static_cast<int>(colorList.size()))
        skyMaterial->SetColor(kMiddleColor, colorList[static_cast<size_t>(cityIndex)]);
}

// Stores the result and prepares the panel's text, but opens nothing. IsPlayerWon is not set here,
// yet ActivateEndPanel chooses its sound and reward by it, so it has to be set before the panel
// opens.
void LevelManager::PlayerWonRace() {
    StoreResult(true);
    EndText->text = PickLine(WinTexts);
    EndText->color = WinColor;
    scene().System<engine::Services>().analytics.ProgressionEvent(
        engine::ProgressionStatus::Complete, "Level_" + std::to_string(loopingLevelIndex));
}

void LevelManager::PlayerLostRace() {
    StoreResult(false);
    EndText->text = PickLine(LoseTexts);
    EndText->color = LoseColor;
    scene().System<engine::Services>().analytics.ProgressionEvent(
        engine::ProgressionStatus::Fail, "Level_" + std::to_string(loopingLevelIndex));
}

// Has to run before the unlock, which empties the bar and would leave no old fill to animate from.
// Without a garage manager the defaults stand: no car left, nothing to fill. An unlock counter
// beyond the last picture means every car is already unlocked.
LevelManager::EndOfDay LevelManager::TakeEndOfDay() const {
    EndOfDay day;
    if (!garageManager) return day;  // a race without the game around it
    const IGarageManager& garage = *garageManager.As<IGarageManager>();
    day.unlockIndex = garage.GetUnlockCounter();
    day.carLeft = day.unlockIndex >= 0 &&
                  day.unlockIndex < static_cast<int>(garage.GetUnlockableCarSpritesRelated().size());
    day.fillBefore = garage.GetUnlockFillAmount();
    return day;
}

// Takes one result per day: once the state has left Playing, further calls change nothing, so a
// win cannot fill the bar or count a boss twice. The batch covers the counters, the fill, the
// unlock and the day's state, so a restart does not find a filled bar on a day still marked as
// Playing.
void LevelManager::StoreResult(bool won) {
    if (PlayerPrefKeys::GetDayEnd() != DayEndState::Playing) {
        engine::Debug::Log("The day's result is stored already");
        return;
    }
    endOfDay_ = TakeEndOfDay();
    engine::PrefBatch batch;
    GameManager* game = GameManager::Instance.Get();
    // Counted for every win, even with no car left to unlock, unlike bossCounter and the bar
    // below.
    if (won && game && game->bossProgressionController)
        game->bossProgressionController.As<IBossProgressionController>()->CountWin();
    // With every car unlocked a win fills nothing and beats no boss.
    if (won && endOfDay_.carLeft) {
        IGarageManager& garage = *garageManager.As<IGarageManager>();
        endOfDay_.fills = true;
        if (IsBossRace) {
            ++bossCounter;
            Preferences::SetInt(PlayerPrefKeys::BossCounter, bossCounter);
        }
        // From 0.5 the bar goes to 0.75; from 0.75 it reaches 1 and unlocks the car. The cap keeps
        // an uneven stored value such as 0.9 from ending at 1.15. The fill is written before
        // SetCarAvailable because the unlock empties the bar; in the other order the full value
        // would overwrite the emptied one.
        const float fill = std::min(1.0f, endOfDay_.fillBefore + kFillPerWin);
        garage.SetUnlockFillAmount(fill);
        Preferences::SetFloat(PlayerPrefKeys::UnlockFillAmount, fill);
        if (fill >= 1.0f) {
            garage.SetCarAvailable();
            endOfDay_.unlocked = true;
        }
    }
    PlayerPrefKeys::SetDayEnd(won ? DayEndState::Won : DayEndState::Lost);
}

void LevelManager::ActivateUpgradePanel() { Show(UpgradeOfferPanel, true); }

// Continues the end of the day: the end panel opens only after the upgrade offer is dismissed.
void LevelManager::DeactivateUpgradePanel() {
    Show(UpgradeOfferPanel, false);
    ActivateEndPanel();
}

// Shows what StoreResult stored; writes nothing.
void LevelManager::ActivateEndPanel() {
    rewardMultiplier.As<engine::Component>()->gameObject().SetActive(false);
    const IGarageManager& garage = *garageManager.As<IGarageManager>();
    const std::vector<std::string>& sprites = garage.GetUnlockableCarSpritesRelated();
    EndPanel->gameObject().SetActive(true);
    // unlockIndex dates from before the result was stored, so a car unlocked by this very win is
    // still the one pictured. The bar likewise starts from the old fill and StartUnlockProgress
    // adds the new quarter.
    if (endOfDay_.carLeft && endOfDay_.unlockIndex < static_cast<int>(sprites.size())) {
        const std::string& picture = sprites[static_cast<size_t>(endOfDay_.unlockIndex)];
        UnlockImage->gameObject().SetActive(true);
        Show(ComingSoontext, false);
        UnlockImage->sprite = picture;
        UnlockImageFill->sprite = picture;
        UnlockImageFill->SetFillAmount(endOfDay_.fillBefore);
        ShowUnlockPercentage(endOfDay_.fillBefore);
        PlaySound(IsPlayerWon ? GeneralAudioTypes::RaceWonSound : GeneralAudioTypes::RaceLostSound);
        // A resumed panel shows the bar as stored, without the quarter it already holds.
        if (IsPlayerWon && endOfDay_.fills)
            Invoke("StartUnlockProgress", 0.8f, [this] { StartUnlockProgress(); });
        else
            Invoke("StartEarningMoney", 0.8f, [this] { StartEarningMoney(); });
    } else {
        UnlockImage->gameObject().SetActive(false);
        Show(ComingSoontext, true);
        Invoke("AddMoneyFunc", 1.0f, [this] { AddMoneyFunc(); });
    }
    // The base is scaled by the money upgrade: at a multiplier of 1.5 a win offers 300 and a loss
    // 225.
    const float reward = IsPlayerWon ? kWonReward : kLostReward;
    GameManager& game = *GameManager::Instance;
    rewardMultiplier.As<IRewardMultiplier>()->AnimateOpen(
        reward * game.upgradeManager.As<IUpgradeManager>()->GetCurrentMoneyMultiplier());
    game.bossProgressionController.As<IBossProgressionController>()->SetProgress(IsPlayerWon);
}

void LevelManager::ActivateEndButton() { EndButton->gameObject().SetActive(true); }

// Purely visual, as StoreResult has already saved the new fill. The percentage is read from the
// image on each update, so text and bar stay in step under the easing.
void LevelManager::StartUnlockProgress() {
    engine::Image* fill = UnlockImageFill.Get();
    engine::ModelTween::FillAmount(*fill, fill->fillAmount() + kFillPerWin, 1.0f)
        .SetEase(engine::Ease::OutSine)
        .OnUpdate([this, fill] { ShowUnlockPercentage(fill->fillAmount()); })
        .OnComplete([this] { StartEarningMoney(); });
}

// Reached directly after a loss or on a resumed panel, and through the bar's animation after a
// win. The unlock text grows only if this session's StoreResult unlocked a car; a resumed panel
// leaves the flag false.
void LevelManager::StartEarningMoney() {
    ShowUnlockPercentage(UnlockImageFill->fillAmount());
    if (endOfDay_.unlocked)
        engine::Tween::Scale(CarUnlockedText->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    Invoke("AddMoneyFunc", 1.0f, [this] { AddMoneyFunc(); });
}

void LevelManager::AddMoneyFunc() { engine::Debug::Log("CALLING ADD MONEY FUNC"); }

void LevelManager::NextLevelClicked() {
    IZephlinSDKManager* sdk =
        GameManager::Instance ? GameManager::Instance->zephlinSDKManager.As<IZephlinSDKManager>() : nullptr;
    // The callback holds a Ref, not a bare this, because the manager may be destroyed while the
    // advert is showing; in that case nothing happens when it ends. With no SDK set, the next
    // level follows at once.
    if (sdk)
        sdk->ShowInterAd([self = engine::Ref<LevelManager>(this)] {
            if (self) self->NextLevel();
        });
    else
        NextLevel();
}

// Clears the finished day and brings the main screen back before the next level is built.
// lastRaceWon is kept, so the last outcome can still be read after IsPlayerWon is reset.
void LevelManager::NextLevel() {
    IsPlayerWon = false;
    endOfDay_ = {};
    // Back to zero so that StartEarningMoney can grow the text again at the next unlock.
    CarUnlockedText->transform().localScale = engine::Vec3::zero;
    // A full bar was emptied by the unlock in the result's batch already.
    IGarageManager& garage = *garageManager.As<IGarageManager>();
    EndPanel->gameObject().SetActive(false);
    EndButton->gameObject().SetActive(false);
    GameManager::Instance->ActivateMainCanvas();
    garage.GetGarageButton()->gameObject().SetActive(true);
    LoadNextLevel();
}

// From here on a restart no longer reopens the end panel: ResumeEndOfDay ignores Paid, and
// Initialize advances the day instead.
void LevelManager::RewardPaid() { PlayerPrefKeys::SetDayEnd(DayEndState::Paid); }

// The sign goes in front and decimals are dropped: a fill of 0.75 reads "%75".
void LevelManager::ShowUnlockPercentage(float fill) {
    unlockPercentageText->text = "%" + engine::FormatNumber(fill * 100.0f, "F0");
}

// Lists what the code uses without a fallback, with the record's index in the name so that a
// faulty entry can be found. colorList, WinTexts and LoseTexts are left out: a short colour list
// keeps the old sky, and PickLine turns an empty list into an empty text.
void LevelManager::DescribeReferences(engine::ReferenceList& refs) const {
    for (size_t i = 0; i < levelData.size(); ++i)
        refs.RequiredPrefab("levelData[" + std::to_string(i) + "].targetLevelPrefab",
                            levelData[i].targetLevelPrefab);
    refs.RequiredPrefab("gateGroupPrefab", gateGroupPrefab);
    refs.RequiredPrefab("nitroPrefab", nitroPrefab);
    refs.RequiredPrefab("brickWallPrefab", brickWallPrefab);
    refs.Required("cityList", cityList);
    refs.Required("skyMaterial", skyMaterial);
    refs.Required("UpgradeOfferPanel", UpgradeOfferPanel);
    refs.Required("UpgradeOfferContinueButton", UpgradeOfferContinueButton);
    refs.Required("EndPanel", EndPanel);
    refs.Required("EndText", EndText);
    refs.Required("EndButton", EndButton);
    refs.Required("rewardMultiplier", rewardMultiplier);
    refs.Required("CarUnlockedText", CarUnlockedText);
    refs.Required("UnlockImage", UnlockImage);
    refs.Required("UnlockImageFill", UnlockImageFill);
    refs.Required("unlockPercentageText", unlockPercentageText);
    refs.Required("ComingSoontext", ComingSoontext);
}

}  // namespace game
