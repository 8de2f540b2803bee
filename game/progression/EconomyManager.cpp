/*
 * Holds the balance and makes the counter on screen follow it. The field money changes at once,
 * while shownMoney trails behind as the counter runs, so a new count can start from what the
 * player sees. An award passes through AddMoneyEndPanel, the flying label, EarnMoney and
 * ActivateEnding, which schedules the next level. Initialize has to run first, because it builds
 * the two sequences that spending and awards replay.
 */
#include "game/progression/EconomyManager.h"

#include <string>

#include "engine/core/Math.h"
#include "engine/core/ReferenceList.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/ModelTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/progression/UpgradeManager.h"
#include "game/progression/UpgradeUI.h"

namespace game {
namespace {

constexpr std::string_view kMoneyKey = PlayerPrefKeys::Money;

std::string Dollars(float value) { return "$" + engine::FormatNumber(value, "F0"); }

void PlaySound(GeneralAudioTypes type) { Feedback().PlaySound(type); }

void UpdateUpgradeViews() {
    if (GameManager::Instance) GameManager::Instance->upgradeManager->upgradeUI->UpdateViews();
}

engine::TweenHandle FadeText(engine::Text& label, float alpha, float duration) {
    return engine::ModelTween::Fade(label, alpha, duration);
}

}  // namespace

void EconomyManager::Initialize() {
    if (engine::Preferences::HasKey(kMoneyKey))
        money = engine::Preferences::GetFloat(kMoneyKey);
    else
        engine::Preferences::SetFloat(kMoneyKey, money);
    ShowMoney(money);

    engine::Transform& spending = SpendingMoneyText->transform();
    // The resting height is remembered because the animation moves the label 80 units down, and
    // EndSpendingAnimation has to put it back.
    firstYSpendingMoney = spending.localPosition.y;
    SpendMoneySeq = engine::Tween::Sequence()
                        .Append(engine::Tween::LocalMoveY(spending, firstYSpendingMoney - 80.0f, 1.0f))
                        .Join(FadeText(*SpendingMoneyText, 0.0f, 1.0f))
                        .OnComplete([this] { EndSpendingAnimation(); })
                        .SetEase(engine::Ease::OutSine)
                        .SetAutoKill(false)
                        .SetTarget(*this);
    SpendMoneySeq.Pause();
    engine::Transform& earning = EarningMoneyText->transform();
    // The flight's target is read once, here; a panel moved later does not change where the label
    // lands.
    const engine::Vector3 panel = MoneyPanel->transform().localPosition;
    // The label punches, holds for 0.7 seconds, flies for 0.5 and fades for 0.2. Only then does
    // EarnMoney start the counter.
    EarnMoneySeq = engine::Tween::Sequence()
                       .Append(engine::Tween::PunchScale(earning, {1.1f, 1.1f, 1.1f}, 0.2f, 3, 1.0f))
                       .AppendInterval(0.7f)
                       .Append(engine::Tween::LocalMove(earning, panel, 0.5f))
                       .Append(FadeText(*EarningMoneyText, 0.0f, 0.2f))
                       .OnComplete([this] { EarnMoney(); })
                       .SetAutoKill(false)
                       .SetTarget(*this);
    EarnMoneySeq.Pause();
}

void EconomyManager::AddMoney(float amount) {
    money += amount;
    ShowMoney(money);
    UpdateUpgradeViews();
}

void EconomyManager::AddMoneyEndPanel(float amount) {
    {
        // Credited at once, with the day's end marked paid: a restart from here on goes to the
        // next day with the award kept, whatever the animation had shown.
        engine::PrefBatch batch;
        money += amount;
        engine::Preferences::SetFloat(kMoneyKey, money);
        if (GameManager::Instance && GameManager::Instance->levelManager)
            GameManager::Instance->levelManager->RewardPaid();
    }
    UpdateUpgradeViews();        // the buttons read the new balance in this frame
    if (earnCount.IsActive()) {  // the last award is counting up: this one joins the count
        earnCount.Kill();
        // The old count is replaced by one that runs from the value on screen to the new balance,
        // so a single count is left to call ActivateEnding.
        earnCount = CountTo(shownMoney, money).OnComplete([this] { ActivateEnding(); });
        return;
    }
    // If 100 is in flight and 50 arrives, the label changes to $150; with nothing in flight the
    // sum starts afresh.
    amountAdded = awardFlying ? amountAdded + amount : amount;
    if (EarningMoneyText) EarningMoneyText->text = Dollars(amountAdded);
    if (awardFlying) return;  // the flying label carries both
    awardFlying = true;
    if (EarnMoneySeq.IsActive())
        EarnMoneySeq.Restart();
    else
        EarnMoney();  // no label to fly: the award still lands
}

void EconomyManager::SpendMoney(float amount) {
    const float old = money;
    money = old - amount;
    // Spending 50 from a balance of 30 leaves 0, though the label still shows the full $50.
    if (money <= 0.0f) money = 0.0f;
    SpendingMoneyText->text = Dollars(amount);
    SpendMoneySeq.Restart();
    // This count gets no completion step, so spending never moves the game on.
    CountTo(old, money);
    engine::Preferences::SetFloat(kMoneyKey, money);
    UpdateUpgradeViews();
    PlaySound(GeneralAudioTypes::SpendSound);
}

// Empties the label first and then makes it opaque again at its resting place, ready for the next
// replay without showing the old amount.
void EconomyManager::EndSpendingAnimation() {
    SpendingMoneyText->text.clear();
    SpendingMoneyText->color.a = 1.0f;
    engine::Vector3& position = SpendingMoneyText->transform().localPosition;
    position.y = firstYSpendingMoney;
    position.z = 0.0f;
}

// Adds nothing to the balance, which AddMoneyEndPanel has already credited; only the display
// catches up. With awardFlying cleared and earnCount running, a further award takes the counting
// branch there.
void EconomyManager::EarnMoney() {
    awardFlying = false;
    amountAdded = 0.0f;
    earnCount.Kill();
    earnCount = CountTo(shownMoney, money).OnComplete([this] { ActivateEnding(); });
    PlaySound(GeneralAudioTypes::EarnMoneySound);
}

void EconomyManager::ActivateEnding() {
    if (EarningMoneyText) {
        EarningMoneyText->text.clear();
        EarningMoneyText->transform().SetPosition(engine::Vec3::zero);
    }
    CancelInvoke("LoadNextLevelDelayed");  // one move on, however many awards led to it
    Invoke("LoadNextLevelDelayed", 0.5f, [this] {
        // The callback is looked up when the half second is over, so one assigned during the wait
        // is still used.
        if (nextLevelClicked)
            nextLevelClicked();
        else if (GameManager::Instance && GameManager::Instance->levelManager)
            GameManager::Instance->levelManager->NextLevelClicked();
    });
    UpdateUpgradeViews();
}

void EconomyManager::ShowMoney(float value) {
    // Recorded even when there is no text to write to, since later counts start from it.
    shownMoney = value;
    if (MoneyText) MoneyText->text = Dollars(value);
}

engine::TweenHandle EconomyManager::CountTo(float from, float to) {
    // Every step goes through ShowMoney, so a count that is cut short leaves shownMoney at the
    // last value displayed. The handle is returned so that the caller can add its own completion
    // step.
    engine::TweenHandle count = engine::Tween::Float(from, to, 0.5f, [this](float v) {
                                    ShowMoney(v);
                                }).SetEase(engine::Ease::OutSine);
    count.SetTarget(*this);
    return count;
}

void EconomyManager::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("MoneyText", MoneyText);
    refs.Required("MoneyPanel", MoneyPanel);
    refs.Required("SpendingMoneyText", SpendingMoneyText);
    refs.Required("EarningMoneyText", EarningMoneyText);
}

void EconomyManager::ShowMoneyPanel(bool shown) {
    if (MoneyPanel) MoneyPanel->gameObject().SetActive(shown);
}

}  // namespace game
