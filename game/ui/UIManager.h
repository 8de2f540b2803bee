#pragma once
// The heads-up texts and the offer panels of the main screen and the runner.
//
// Scene: handSlide, levelText, settingsPanel, SettingsButton, CarOfferPanel, CarOfferImage,
// CarOfferAcceptButton, CarOfferDeclineButton; optional: rateUsPanel, NosRewardPanel, NosRewardWatchButton,
// NosRewardNoThanksButton (the texts and buttons of the runner and the offers that are not listed here come
// with the runner and the offers).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerInterfaces.h"

namespace game {

class HandSlideController;
class RateUsPanel;
class SettingsPanel;

class UIManager : public engine::Component, public IUIManager {
public:
    engine::Ref<HandSlideController> handSlide;
    engine::Ref<engine::Text> driftTimeText;
    engine::Ref<engine::Text> moneyCollectionTimeText;
    // "DAY " and the day number.
    engine::Ref<engine::Text> levelText;
    // The rating prompt runs itself from the level loads; kept here for the scene's wiring.
    engine::Ref<RateUsPanel> rateUsPanel;
    engine::Ref<SettingsPanel> settingsPanel;
    engine::Ref<engine::Button> SettingsButton;
    engine::Ref<engine::GameObject> NosRewardPanel;
    engine::Ref<engine::Button> NosRewardWatchButton;
    engine::Ref<engine::Button> NosRewardNoThanksButton;
    engine::Ref<engine::GameObject> CarOfferPanel;
    // The offered car's picture, set by the car offer.
    engine::Ref<engine::Image> CarOfferImage;
    engine::Ref<engine::Button> CarOfferAcceptButton;
    engine::Ref<engine::Button> CarOfferDeclineButton;

    // Rests the two runner texts at scale zero and wires the buttons.
    void Start() override;
    // The runner's pop-ups belong to the run: once it is over (a money section that reaches the
    // runner's end, a drift pop-up still up) they go, so none stays over the race or the end.
    void LateUpdate() override;

    void UpdateLevelText() override;
    void ShowHandSlider();
    void HideHandSlider() override;
    // The drift pop-up: in at once, out 1.5 s after it appeared.
    void ShowDriftTimeText() override;
    void HideDriftTimeText();
    // The money-section counter "COLLECTED: $" and the money picked up in the section.
    void ShowMoneyCollectionTimeText() override;
    // Counts up to the new total over 0.5 s; overlapping counts end on the last total.
    void UpdateMoneyPhaseCollectionText(float money) override;
    // Out 1 s later.
    void HideMoneyCollectionTimeText() override;
    void LateHideMoneyCollectionText();
    void SettingsButtonClicked();
    // The nitro offer of a drag race started without nitro: watch an advert for three bottles,
    // or decline. Closing it either way lets the race's countdown go on.
    bool HasNosRewardPanel() const override { return static_cast<bool>(NosRewardPanel); }
    void ShowNosRewardPanel() override;
    void NosRewardButtonClicked();
    void NosRewardSuccess();
    void HideNosRewardPanel();
    // The car offer: decline, or watch an advert to drive the offered car for this level.
    void ShowCarOffer(const std::string& carSprite) override;
    void HideCarOfferPanel();
    void CarOfferRewardButtonClick();
    void RewardedCarAction();
    // The rating prompt shows itself when its level loads; nothing to do here.
    void TryShowRateUsPanel() {}

private:
    float moneyCollectionInMoneyPhase = 0.0f;
    void ShowRewardedThen(void (UIManager::*reward)());

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;

public:
    // IUIManager
    const engine::Ref<HandSlideController>& GetHandSlide() const override { return handSlide; }
};

}  // namespace game
