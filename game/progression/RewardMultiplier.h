#pragma once
// The end-of-level reward: a pointer swings without end over a row of multiplier slots; a claim
// pays the base reward times the slot under the pointer, a skip the base alone. The first claim
// of the installation is free, every later one is paid for by a rewarded advert. This panel only
// decides the amount: the economy's end-of-level award credits it and moves the game on.
//
// One payout per opening, and the panel closes with it. An advert that cannot be shown or is
// closed before its reward pays nothing and leaves the panel swinging, so that skip or another
// claim remains; a callback of an earlier opening is ignored.
//
// Scene: arrow (its Z rotation is the swing angle), rewardedIcon, freeText, multiplierText,
// claimButton, skipButton, skipButtonText, claimButtonText, items (slot labels in slot order),
// goldEarned (outside the panel: it counts up after the panel has closed), rewardMultipliers (at
// least kSlotCount values, checked with the content), rotateAngle (x: rest and start of the
// swing, y: its other end; degrees).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerInterfaces.h"
#include "game/progression/RewardMultiplierItem.h"

namespace game {

class RewardMultiplier : public engine::Component, public IRewardMultiplier {
public:
    engine::Ref<engine::Image> arrow;
    // Shown on the claim button when a claim needs an advert.
    engine::Ref<engine::Image> rewardedIcon;
    // Shown on the claim button while the claim is free.
    engine::Ref<engine::Text> freeText;
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Text> skipButtonText;
    // What a claim would pay now, as a whole number.
    engine::Ref<engine::Text> claimButtonText;
    std::vector<engine::Ref<RewardMultiplierItem>> items;
    engine::Ref<engine::Text> goldEarned;
    // The pointer reaches indices 0 to kSlotCount - 1.
    std::vector<float> rewardMultipliers;
    engine::Vector2 rotateAngle{0.0f, 0.0f};

    static constexpr int kSlotCount = 5;

private:
    float _originalGold = 100.0f;
    float _multiplier = 0.0f;
    engine::TweenHandle _arrowTween;

public:
    // Writes the slot labels and wires the two buttons.
    void Start() override;

    // Opens the panel with the level's base reward; called once per level end.
    void AnimateOpen(float moneyToAdd) override;
    // The same opening with the base reward kept.
    void AnimateOpen();
    // Starts the swing, stopping any earlier one.
    void AnimateArrow();
    void FillData();
    void RotateAngle(int angle);
    // One step of the swing at angle degrees: the pointer, the slot under it (beyond 50 degrees
    // the last one holds), the multiplier label and the claim button's payout.
    void PointAt(float angle);
    // The multiplier label and the claim's payout for a multiplier.
    void WriteLabels(float multiplier);

    void ClaimReward();
    void ClaimGoldReward();
    // Counts goldEarned from originalGold up to reward over 0.5 s.
    void ShowGold(float originalGold, float reward);
    void SkipReward();
    // Stops the swing and hides the panel.
    void ReturnMenu();

    float CurrentMultiplier() const { return _multiplier; }
    float OriginalGold() const { return _originalGold; }

private:
    void Open();
    // Hands the amount to the economy and closes; false when this opening has paid already.
    bool Payout(float amount);
    // A claim: the multiplied reward, its count-up, and the claimed flag.
    void PayMultiplied();
    void SetArrowAngle(float degrees);
    void PressFeedback();

    // The scales every opening scales in to, taken at the first: a later opening may come while
    // a scale-in still runs.
    bool scalesTaken_ = false;
    engine::Vector3 panelScale_{1.0f, 1.0f, 1.0f};
    engine::Vector3 claimScale_{1.0f, 1.0f, 1.0f};
    // Counts openings, so that an advert's callback finds out whether its opening is still on.
    int opening_ = 0;
    bool paid_ = false;
    bool waitingForAdvert_ = false;
    engine::TweenHandle skipDelay_;
    engine::TweenHandle countUp_;
};

}  // namespace game
