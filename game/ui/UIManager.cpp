#include "game/ui/UIManager.h"

#include <string>

#include "engine/core/Math.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/runner/HandSlideController.h"
#include "game/ui/AudioManager.h"
#include "game/ui/HapticManager.h"
#include "game/ui/SettingsPanel.h"

namespace game {
namespace {

void ButtonFeedback() {
    HapticManager::Haptic(engine::HapticKind::LightImpact);
    if (GameManager::Instance && GameManager::Instance->audioManager)
        GameManager::Instance->audioManager->PlaySound(GeneralAudioTypes::ButtonSound);
}

}  // namespace

void UIManager::Start() {
    if (driftTimeText) driftTimeText->transform().localScale = engine::Vec3::zero;
    if (moneyCollectionTimeText) moneyCollectionTimeText->transform().localScale = engine::Vec3::zero;
    if (SettingsButton) SettingsButton->onClick.AddListener(*this, [this] { SettingsButtonClicked(); });
    if (CarOfferDeclineButton)
        CarOfferDeclineButton->onClick.AddListener(*this, [this] { HideCarOfferPanel(); });
}

void UIManager::UpdateLevelText() {
    if (!levelText) return;
    const int looping = GameManager::Instance->levelManager->GetLoopingLevelIndex();
    levelText->text = "DAY " + std::to_string(looping + 1);
}

void UIManager::ShowHandSlider() {
    if (handSlide) handSlide->ShowCanvasGroup();
}

void UIManager::HideHandSlider() {
    if (handSlide) handSlide->HideCanvasGroup();
}

void UIManager::SettingsButtonClicked() {
    if (settingsPanel) settingsPanel->ShowPanel();
    ButtonFeedback();
}

void UIManager::HideCarOfferPanel() {
    ButtonFeedback();
    if (CarOfferPanel) CarOfferPanel->SetActive(false);
}

}  // namespace game
