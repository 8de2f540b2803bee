#include "game/progression/RewardMultiplier.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/Services.h"
#include "engine/tween/ModelTweens.h"
#include "engine/tween/Tween.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/progression/EconomyManager.h"
#include "game/sdk/ZephlinSDKManager.h"

namespace game {
namespace {

constexpr const char* kRewardedClaimEvent = "GoldMultiplierRewardedClaimed";

// The slot under the pointer at angle degrees (upper bounds inclusive; slot 0 is on the side of
// positive angles), or -1 beyond the row.
int SlotAt(float angle) {
    // For example, 12 gives slot 2, 30 gives slot 1, -30 gives slot 3, 45 gives slot 0 and 55
    // gives -1.
    const float a = std::fabs(angle);
    if (a <= 12.0f) return 2;
    if (a <= 40.0f) return angle > 0.0f ? 1 : 3;
    if (a <= 50.0f) return angle > 0.0f ? 0 : 4;
    return -1;
}

// The economy gets the exact product; the labels show its whole part.
std::string WholePart(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

}  // namespace

void RewardMultiplier::Start() {
    // Stops at the shorter list, so extra items keep their own label and extra multipliers get
    // none.
    for (size_t i = 0; i < items.size() && i < rewardMultipliers.size(); ++i)
        if (items[i]) items[i]->SetMultiplier(rewardMultipliers[i]);
    if (skipButton) skipButton->onClick.AddListener(*this, [this] { SkipReward(); });
    if (claimButton) claimButton->onClick.AddListener(*this, [this] { ClaimReward(); });
}

void RewardMultiplier::AnimateOpen(float moneyToAdd) {
    engine::Debug::Log("Panel Ac");
    _originalGold = moneyToAdd;
    Open();
}

// Without an amount, the panel pays on whatever gold the last AnimateOpen(float) or FillData left.
void RewardMultiplier::AnimateOpen() { Open(); }

void RewardMultiplier::Open() {
    ++opening_;
    paid_ = false;
    waitingForAdvert_ = false;
    if (!scalesTaken_) {
        panelScale_ = transform().localScale;
        if (claimButton) claimScale_ = claimButton->transform().localScale;
        scalesTaken_ = true;
    }
    gameObject().SetActive(true);

    const bool claimed = PlayerPrefKeys::GetDidClaimRewardMultiplier();
    if (rewardedIcon) rewardedIcon->SetEnabled(claimed);
    if (freeText) freeText->SetEnabled(!claimed);
    if (goldEarned) goldEarned->text.clear();
    countUp_.Kill();

    // The pointer rests until the scale-in ends; an earlier swing or scale-in must not move it.
    // A claim before the swing starts pays the first slot, never a product with nothing.
    _arrowTween.Kill();
    if (!rewardMultipliers.empty()) _multiplier = rewardMultipliers[0];
    SetArrowAngle(rotateAngle.x);
    // The labels read this level's payout at once, not the last one's until the swing starts.
    const int resting = SlotAt(rotateAngle.x);
    // Beyond 50 degrees no slot is picked and the swing starts from the first slot's value.
    if (!rewardMultipliers.empty())
        WriteLabels(resting >= 0 && resting < static_cast<int>(rewardMultipliers.size())
                        ? rewardMultipliers[static_cast<size_t>(resting)]
                        : rewardMultipliers[0]);
    engine::Transform& panel = transform();
    engine::Tween::KillTarget(panel);
    panel.localScale = engine::Vec3::zero;
    engine::Tween::Scale(panel, panelScale_, 0.4f).SetEase(engine::Ease::OutBack).OnComplete([this] {
        AnimateArrow();
    });

    if (claimButton) {
        engine::Transform& claim = claimButton->transform();
        engine::Tween::KillTarget(claim);
        claim.localScale = engine::Vec3::zero;
        engine::Tween::Scale(claim, claimScale_, 0.3f).SetDelay(0.4f);
        claimButton->interactable = true;
    }

    // For the first 2 s only the claim is offered.
    if (skipButton) skipButton->gameObject().SetActive(false);
    if (skipButtonText) {
        engine::Tween::KillTarget(*skipButtonText);
        skipButtonText->color.a = 0.0f;
    }
    skipDelay_.Kill();
    skipDelay_ = engine::Tween::DelayedCall(2.0f, [this] {
                     if (skipButton) skipButton->gameObject().SetActive(true);
                     if (skipButtonText) engine::ModelTween::Fade(*skipButtonText, 1.0f, 1.0f);
                 }).SetTarget(*this);
}

void RewardMultiplier::AnimateArrow() {
    _arrowTween.Kill();
    // Gives the claim a defined multiplier even if the swing starts at an angle beyond the row,
    // where PointAt picks no slot.
    if (!rewardMultipliers.empty()) _multiplier = rewardMultipliers[0];
    _arrowTween = engine::Tween::Float(rotateAngle.x, rotateAngle.y, 2.25f, [this](float v) { PointAt(v); })
                      .SetEase(engine::Ease::InOutSine)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetTarget(*this);
}

void RewardMultiplier::FillData() {
    _originalGold = 100.0f;
    if (goldEarned) goldEarned->text = WholePart(_originalGold);
}

void RewardMultiplier::RotateAngle(int angle) { SetArrowAngle(static_cast<float>(angle)); }

void RewardMultiplier::PointAt(float angle) {
    SetArrowAngle(angle);
    const int slot = SlotAt(angle);
    if (slot >= 0 && slot < static_cast<int>(rewardMultipliers.size()))
        _multiplier = rewardMultipliers[static_cast<size_t>(slot)];
    WriteLabels(_multiplier);
}

void RewardMultiplier::WriteLabels(float multiplier) {
    if (multiplierText) multiplierText->text = RewardMultiplierItem::MultiplierLabel(multiplier);
    if (claimButtonText) claimButtonText->text = WholePart(_originalGold * multiplier);
}

void RewardMultiplier::ClaimReward() {
    PressFeedback();
    // A repeated press still gives sound and haptics, but cannot start a second advert or payment.
    if (paid_ || waitingForAdvert_) return;

    if (!PlayerPrefKeys::GetDidClaimRewardMultiplier()) return PayMultiplied();

    ZephlinSDK::ZephlinSDKManager* sdk = ZephlinSDK::ZephlinSDKManager::Instance.Get();
    if (!sdk) return;  // no advert can pay for it: skip and a later claim stay
    // The swing runs on while the advert is up; the granted claim pays what the pointer shows then.
    waitingForAdvert_ = true;
    if (claimButton) claimButton->interactable = false;
    // The callbacks may arrive much later, so they go through this check. If the advert was
    // requested in opening 3 and the panel is now in opening 4, still() returns null and nothing
    // happens.
    const engine::Ref<RewardMultiplier> self(this);
    const int opening = opening_;
    auto still = [self, opening]() -> RewardMultiplier* {
        return self && self->opening_ == opening ? self.Get() : nullptr;
    };
    // Passed for two of the advert's outcomes: it makes the claim available again and leaves the
    // gold unpaid.
    auto noReward = [still] {
        if (RewardMultiplier* panel = still()) {
            panel->waitingForAdvert_ = false;
            if (panel->claimButton) panel->claimButton->interactable = true;
        }
    };
    sdk->ShowRewarded(
        noReward,
        [still] {
            if (RewardMultiplier* panel = still()) {
                panel->waitingForAdvert_ = false;
                panel->ClaimGoldReward();
            }
        },
        noReward);
}

void RewardMultiplier::ClaimGoldReward() {
    // The player can skip while the advert is up; a reward granted after that must neither pay
    // again nor send the event.
    if (paid_) return;
    scene().System<engine::Services>().analytics.DesignEvent(kRewardedClaimEvent);
    PayMultiplied();
}

void RewardMultiplier::ShowGold(float originalGold, float reward) {
    countUp_.Kill();
    if (!goldEarned) return;
    engine::Text* label = goldEarned.Get();
    countUp_ =
        engine::Tween::Float(originalGold, reward, 0.5f, [label](float v) { label->text = WholePart(v); })
            .SetEase(engine::Ease::Linear)
            .SetTarget(*label);
}

void RewardMultiplier::SkipReward() {
    // Leaves the claimed flag alone, so a player who skips keeps the free claim for a later
    // opening.
    Payout(_originalGold);
    PressFeedback();
}

void RewardMultiplier::ReturnMenu() {
    _arrowTween.Kill();
    // Otherwise the pending call would still show the skip button after the panel has closed.
    skipDelay_.Kill();
    gameObject().SetActive(false);
}

bool RewardMultiplier::Payout(float amount) {
    if (paid_) return false;
    // Set even when there is no economy to pay into: the panel closes and the call returns true,
    // so the claim counts as used.
    paid_ = true;
    if (GameManager::Instance && GameManager::Instance->economyManager)
        GameManager::Instance->economyManager->AddMoneyEndPanel(amount);
    else
        engine::Debug::LogError("No economy to take the end-of-level reward");
    ReturnMenu();
    return true;
}

void RewardMultiplier::PayMultiplied() {
    const float reward = _originalGold * _multiplier;
    {
        // The claim is used up only with its payout.
        engine::PrefBatch batch;
        if (!Payout(reward)) return;
        PlayerPrefKeys::SetDidClaimRewardMultiplier(true);
    }
    ShowGold(_originalGold, std::trunc(reward));
}

void RewardMultiplier::SetArrowAngle(float degrees) {
    if (arrow) arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void RewardMultiplier::PressFeedback() {
    Feedback().Haptic(engine::HapticKind::LightImpact);
    Feedback().PlaySound(GeneralAudioTypes::ButtonSound);
}

}  // namespace game
