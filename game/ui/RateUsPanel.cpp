/*
 * Two level-load handlers drive the prompt: SetReviewStatus marks it due once the day index
 * reaches reviewLevel, and CheckReviewStatus, on a load after a won race, uses it up and shows the
 * panel. A star tap then sets the rating and unlocks the rate button. Its click swaps the panel to
 * the thanks and, for a high rating, locks the back button for a while and raises OnStartReview.
 * Hiding the panel early undoes that lock.
 */
#include "game/ui/RateUsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

namespace game {

namespace {

// Null without a game or a level manager; both level-load handlers then do nothing.
LevelManager* Levels() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->levelManager.Get() : nullptr;
}

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

}  // namespace

bool RateUsPanel::ReadChecked() { return engine::Preferences::GetInt(IsReviewChecked, 0) == 1; }

void RateUsPanel::Awake() {
    for (size_t i = 0; i < starButtons.size(); ++i) {
        // A copy for each button, so every listener keeps its own number: index 0 reports 1 star,
        // index 4 reports 5.
        const int stars = static_cast<int>(i) + 1;
        if (starButtons[i])
            starButtons[i]->onClick.AddListener(*this, [this, stars] { OnClickedStar(stars); });
    }
    rateButton->onClick.AddListener(*this, [this] { OnClickedRateButton(); });
    backButton->onClick.AddListener(*this, [this] { gameObject().SetActive(false); });
    // Read before SetRateButton can swap in the off picture, which would otherwise be kept as the
    // button's own.
    if (const engine::Image* image = rateButton->GetComponent<engine::Image>())
        rateButtonSprite_ = image->sprite;
    SetRateButton(rateButton->interactable);
    SetPanel(true);
}

void RateUsPanel::Start() {
    _isChecked = ReadChecked();
    setStatus_ = LevelManager::OnLevelLoaded.Connect([this] { SetReviewStatus(); });
    checkStatus_ = LevelManager::OnLevelLoaded.Connect([this] { CheckReviewStatus(); });
    // Comes last, once both handlers are connected. Hiding does not drop the connections, so level
    // loads still reach the hidden panel.
    gameObject().SetActive(false);
}

void RateUsPanel::OnDisable() {
    // Hidden during the hold (its routine ends with it): the button must not stay locked.
    if (holding_) RestoreBackButton();
}

bool RateUsPanel::IsReview() {
    _isChecked = ReadChecked();
    return _isChecked ? false : _isReviewStarted;
}

void RateUsPanel::OnShowPanel() { gameObject().SetActive(true); }

void RateUsPanel::SetReviewStatus() {
    LevelManager* levels = Levels();
    // With reviewLevel 3, index 3 (day 4) is the first to qualify. The flag stays set until the
    // prompt triggers, so a lost race only puts the prompt off.
    if (!_isChecked && levels && levels->GetLoopingLevelIndex() >= reviewLevel) _isReviewStarted = true;
}

void RateUsPanel::CheckReviewStatus() {
    LevelManager* levels = Levels();
    if (!levels || !levels->lastRaceWon || _isChecked || !_isReviewStarted) return;
    // Flags and store change before anything is shown, so neither a later load nor a restart can
    // trigger the prompt again.
    _isReviewStarted = false;
    _isChecked = true;
    engine::Preferences::SetInt(IsReviewChecked, 1);
    if (isActive)
        gameObject().SetActive(true);
    else
        OnStartReview.Invoke();
}

void RateUsPanel::SetPanel(bool showButtons) {
    for (const engine::Ref<engine::Button>& star : starButtons) Show(star.Get(), showButtons);
    Show(rateButton.Get(), showButtons);
    Show(tapOnStarsText.Get(), showButtons);
    Show(thankYouText.Get(), !showButtons);
}

void RateUsPanel::OnClickedStar(int starAmount) {
    _currentStarRating = starAmount;
    for (size_t i = 0; i < starButtons.size(); ++i) {
        engine::Image* image = starButtons[i] ? starButtons[i]->GetComponent<engine::Image>() : nullptr;
        // A rating of 3 lights indices 0 to 2 and unlights the rest, so a lower second tap also
        // corrects the row.
        if (image)
            image->sprite = static_cast<int>(i) < _currentStarRating ? lightStarSprite : unlightStarSprite;
    }
    SetRateButton(true);
}

void RateUsPanel::SetRateButton(bool on) {
    rateButton->interactable = on;
    engine::Image* image = rateButton->GetComponent<engine::Image>();
    if (image && !rateButtonOffSprite.empty()) image->sprite = on ? rateButtonSprite_ : rateButtonOffSprite;
    if (engine::Text* label = rateButton->gameObject().GetComponentInChildren<engine::Text>())
        label->color.a = on ? 1.0f : kOffLabelAlpha;
}

void RateUsPanel::OnClickedRateButton() {
    SetPanel(false);
    const bool high = _currentStarRating > 3;
    scene().System<engine::Services>().analytics.DesignEvent(high ? "HighStarRated" : "LowStarRated");
    // SetPanel leaves the back button alone, so after a low rating the player can close the panel
    // at once.
    if (!high) return;
    DeactivateBackButtonForDuration(kBackButtonHoldSeconds);
    OnStartReview.Invoke();
}

void RateUsPanel::DeactivateBackButtonForDuration(float duration) {
    // A second hold keeps the label of the first: restoring must not bring "Loading..." back.
    if (!holding_) heldLabel_ = backButtonText->text;
    holding_ = true;
    backButton->interactable = false;
    backButtonText->text = "Loading...";
    // Ends an earlier hold, whose timer would unlock the button before the new duration is over.
    // It stops every routine of this component, so one added later would end here too.
    StopAllCoroutines();
    StartCoroutine(HoldBackButton(duration));
}

engine::Routine RateUsPanel::HoldBackButton(float duration) {
    // Real time, so the hold also runs out while the time scale is 0.
    co_await engine::WaitForSecondsRealtime{duration};
    RestoreBackButton();
}

void RateUsPanel::RestoreBackButton() {
    // Reached from the timer or from OnDisable, whichever comes first; once this is false,
    // OnDisable has nothing left to restore.
    holding_ = false;
    backButtonText->text = heldLabel_;
    backButton->interactable = true;
}

void RateUsPanel::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("starButtons", starButtons);
    refs.Required("rateButton", rateButton);
    refs.Required("backButton", backButton);
    refs.Required("thankYouText", thankYouText);
    refs.Required("tapOnStarsText", tapOnStarsText);
    refs.Required("backButtonText", backButtonText);
}

}  // namespace game
