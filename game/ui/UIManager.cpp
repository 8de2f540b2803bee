/*
 * Runs the runner's pop-up texts, the day label and the two advert offers. The pop-ups are shown
 * and hidden by scale, not by active state: tweens take a label between 0 and 1, and LateUpdate
 * forces it back to 0 when no run is going on. Both offers share one path: the accepting button
 * calls ShowRewardedThen, which asks the SDK for an advert and, on its callback, runs the member
 * function it was given. That function grants the reward and closes the panel.
 */
#include "game/ui/UIManager.h"

#include <string>

#include "engine/core/Math.h"
#include "engine/core/ReferenceList.h"
#include "engine/tween/Tween.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceVehicle.h"
#include "game/progression/CarOfferManager.h"
#include "game/progression/GarageManager.h"
#include "game/runner/HandSlideController.h"
#include "game/runner/PlayerController.h"
#include "game/sdk/ZephlinSDKManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/HapticManager.h"
#include "game/ui/SettingsPanel.h"

namespace game {
namespace {

// The pulse needs no game; the sound is skipped when there is none.
void ButtonFeedback() {
    HapticManager::Haptic(engine::HapticKind::LightImpact);
    if (GameManager::Instance) GameManager::Instance->audioManager->PlaySound(GeneralAudioTypes::ButtonSound);
}

}  // namespace

void UIManager::Start() {
    // Exactly zero is the resting state that LateUpdate tests for.
    driftTimeText->transform().localScale = engine::Vec3::zero;
    moneyCollectionTimeText->transform().localScale = engine::Vec3::zero;
    SettingsButton->onClick.AddListener(*this, [this] { SettingsButtonClicked(); });
    CarOfferDeclineButton->onClick.AddListener(*this, [this] { HideCarOfferPanel(); });
    CarOfferAcceptButton->onClick.AddListener(*this, [this] { CarOfferRewardButtonClick(); });
    if (NosRewardWatchButton)
        NosRewardWatchButton->onClick.AddListener(*this, [this] { NosRewardButtonClicked(); });
    if (NosRewardNoThanksButton)
        NosRewardNoThanksButton->onClick.AddListener(*this, [this] { HideNosRewardPanel(); });
}

void UIManager::LateUpdate() {
    GameManager* game = GameManager::Instance.Get();
    const Level* level = game && game->levelManager ? game->levelManager->currentLevel.Get() : nullptr;
    const PlayerController* car = level ? level->levelCar.Get() : nullptr;
    // A missing game, level or car counts as a finished run: car is then null and the labels are
    // cleared.
    if (car && !car->IsRunnerPhaseEnded()) return;
    for (engine::Text* label : {driftTimeText.Get(), moneyCollectionTimeText.Get()}) {
        if (!label || label->transform().localScale == engine::Vec3::zero) continue;
        // Without this, a tween still running would write the scale again on its next step and
        // bring the label back.
        engine::Tween::KillTarget(label->transform());
        label->transform().localScale = engine::Vec3::zero;
    }
}

void UIManager::ShowNosRewardPanel() {
    if (NosRewardPanel) NosRewardPanel->SetActive(true);
}

// A button's rewarded advert; the reward runs only if this manager still exists by then.
void UIManager::ShowRewardedThen(void (UIManager::*reward)()) {
    ButtonFeedback();
    ZephlinSDK::ZephlinSDKManager* sdk = ZephlinSDK::ZephlinSDKManager::Instance.Get();
    // Without an SDK no reward is given and the offer stays open; its decline button still closes
    // it.
    if (!sdk) return;
    sdk->ShowRewarded(
        nullptr,
        [self = engine::Ref<UIManager>(this), reward] {
            if (self) (self.Get()->*reward)();
        },
        nullptr);
}

void UIManager::NosRewardButtonClicked() { ShowRewardedThen(&UIManager::NosRewardSuccess); }

void UIManager::NosRewardSuccess() {
    GameManager* game = GameManager::Instance.Get();
    DragRaceManager* race = game ? game->dragRaceManager.Get() : nullptr;
    if (race && race->dragVehicle) race->dragVehicle->AddNosByReward();
    // Runs even when no race or vehicle was found, and goes through the full close because that
    // also clears isNosOffered; hiding the panel alone would leave the offer marked as open.
    HideNosRewardPanel();
}

void UIManager::HideNosRewardPanel() {
    ButtonFeedback();
    GameManager* game = GameManager::Instance.Get();
    if (game && game->dragRaceManager) game->dragRaceManager->isNosOffered = false;
    if (NosRewardPanel) NosRewardPanel->SetActive(false);
}

void UIManager::UpdateLevelText() {
    const int looping = GameManager::Instance->levelManager->GetLoopingLevelIndex();
    // The index is 0-based: index 0 reads "DAY 1".
    levelText->text = "DAY " + std::to_string(looping + 1);
}

void UIManager::ShowHandSlider() { handSlide->ShowCanvasGroup(); }

void UIManager::HideHandSlider() { handSlide->HideCanvasGroup(); }

void UIManager::ShowDriftTimeText() {
    engine::Tween::Scale(driftTimeText->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutElastic);
    // The delay counts from this call, so about 1.3 s remain once the 0.2 s growth is done.
    Invoke("HideDriftTimeText", 1.5f, [this] { HideDriftTimeText(); });
}

void UIManager::HideDriftTimeText() {
    engine::Tween::Scale(driftTimeText->transform(), 0.0f, 0.2f).SetEase(engine::Ease::InExpo);
}

void UIManager::ShowMoneyCollectionTimeText() {
    // Each section starts its own total; without the reset the next pickup would add to the last
    // section's money.
    moneyCollectionInMoneyPhase = 0.0f;
    moneyCollectionTimeText->text = "COLLECTED: $0";
    engine::Tween::Scale(moneyCollectionTimeText->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutElastic);
}

void UIManager::UpdateMoneyPhaseCollectionText(float money) {
    const float old = moneyCollectionInMoneyPhase;
    // The total jumps at once and only the text lags behind. With 100 collected and 50 added, the
    // text runs from 100 to 150; a pickup of 20 during that count starts its own from 150 to 170.
    moneyCollectionInMoneyPhase += money;
    engine::Text* label = moneyCollectionTimeText.Get();
    engine::Tween::Float(old, moneyCollectionInMoneyPhase, 0.5f,
                         [label](float v) { label->text = "COLLECTED: $" + engine::FormatNumber(v, "#"); })
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(*label);
}

void UIManager::HideMoneyCollectionTimeText() {
    // Longer than the 0.5 s count, so a last pickup's total is reached before the text starts to
    // shrink.
    Invoke("LateHideMoneyCollectionText", 1.0f, [this] { LateHideMoneyCollectionText(); });
}

void UIManager::LateHideMoneyCollectionText() {
    engine::Tween::Scale(moneyCollectionTimeText->transform(), 0.0f, 0.2f).SetEase(engine::Ease::InExpo);
}

void UIManager::SettingsButtonClicked() {
    settingsPanel->ShowPanel();
    ButtonFeedback();
}

void UIManager::ShowCarOffer(const std::string& carSprite) {
    if (CarOfferImage) CarOfferImage->sprite = carSprite;
    if (CarOfferPanel) CarOfferPanel->SetActive(true);
}

// Declining changes nothing but the panel: the level's car and the garage's drag vehicle stay as
// they are.
void UIManager::HideCarOfferPanel() {
    ButtonFeedback();
    CarOfferPanel->SetActive(false);
}

void UIManager::CarOfferRewardButtonClick() { ShowRewardedThen(&UIManager::RewardedCarAction); }

void UIManager::RewardedCarAction() {
    GameManager& game = *GameManager::Instance;
    // Car ids here are one above offeringID: an offeringID of 2 gives id 3. The level and the
    // garage get the same id, so the runner and the drag race use the same car.
    const int id = game.carOfferManager->offeringID + 1;
    if (Level* level = game.levelManager->currentLevel.Get()) level->ChangeLevelCar(id);
    game.garageManager->SetDragVehicleProperties(id);
    // Hidden directly, since HideCarOfferPanel would repeat the feedback already given at the
    // click.
    CarOfferPanel->SetActive(false);
}

// rateUsPanel and the three NosReward references are left out because a scene may lack them; the
// code above tests the NosReward ones before use. A new reference that is used untested belongs in
// this list.
void UIManager::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("handSlide", handSlide);
    refs.Required("levelText", levelText);
    refs.Required("driftTimeText", driftTimeText);
    refs.Required("moneyCollectionTimeText", moneyCollectionTimeText);
    refs.Required("settingsPanel", settingsPanel);
    refs.Required("SettingsButton", SettingsButton);
    refs.Required("CarOfferPanel", CarOfferPanel);
    refs.Required("CarOfferImage", CarOfferImage);
    refs.Required("CarOfferAcceptButton", CarOfferAcceptButton);
    refs.Required("CarOfferDeclineButton", CarOfferDeclineButton);
}

}  // namespace game
