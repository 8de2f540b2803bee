#pragma once
// The player's money: one balance, saved under "money", shown as "$" and a whole number.
// Pickups add silently; a spend counts the counter down under a drifting label; an award is
// credited and saved at once, then flies a label into the counter, counts it up and moves the
// game to the next level.
//
// An award that arrives while another is still flying or counting joins it: both are added and
// the game moves on once.
//
// Scene: money (the starting balance of a new player), MoneyText, MoneyPanel,
// SpendingMoneyText, EarningMoneyText; nextLevelClicked (optional).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerInterfaces.h"

namespace game {

class EconomyManager : public engine::Component, public IEconomyManager {
public:
    float money = 0.0f;
    engine::Ref<engine::Text> MoneyText;
    // The counter's panel; award labels fly to it.
    engine::Ref<engine::RectTransform> MoneyPanel;
    engine::Ref<engine::Text> SpendingMoneyText;
    engine::Ref<engine::Text> EarningMoneyText;
    // Built once, kept paused and replayed from the start for each spend or award.
    engine::TweenSequence SpendMoneySeq;
    engine::TweenSequence EarnMoneySeq;
    // The move to the next level after an award has landed. Empty: the game manager's level
    // manager's NextLevelClicked.
    std::function<void()> nextLevelClicked;

private:
    float firstYSpendingMoney = 0.0f;
    // The award shown on the flying label.
    float amountAdded = 0.0f;
    // An award's label is on its way to the counter.
    bool awardFlying = false;
    // The value the counter shows now.
    float shownMoney = 0.0f;
    // The counter counting up to an award; its end moves the game on.
    engine::TweenHandle earnCount;

public:
    // Loads the balance, or stores the starting balance on a first start; builds the two
    // animations.
    void Initialize() override;
    // A pickup: in memory until the next spend or award saves it.
    void AddMoney(float amount) override;
    void ShowMoneyPanel(bool shown) override;
    // The end-of-level award: balance and store at once, in one batch with the level manager's
    // RewardPaid; the counter follows when the label lands.
    void AddMoneyEndPanel(float amount);
    // Never below 0; saved at once, the counter follows.
    void SpendMoney(float amount);
    void AddTestMoney() { AddMoney(5000.0f); }

    void EndSpendingAnimation();
    void EarnMoney();
    void ActivateEnding();

private:
    void ShowMoney(float value);
    engine::TweenHandle CountTo(float from, float to);

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
