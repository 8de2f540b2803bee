#include "game/progression/EconomyManager.h"

#include <string>

#include "engine/core/Math.h"
#include "engine/core/ReferenceList.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/ModelTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/progression/UpgradeUI.h"
#include "game/ui/AudioManager.h"

namespace game {
namespace {

constexpr const char* kMoneyKey = "money";

std::string Dollars(float value) { return "$" + engine::FormatNumber(value, "F0"); }

void PlaySound(GeneralAudioTypes type) {
    if (GameManager::Instance) GameManager::Instance->audioManager->PlaySound(type);
}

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
    const engine::Vector3 panel = MoneyPanel->transform().localPosition;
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
}

void EconomyManager::AddMoneyEndPanel(float amount) {
    EarningMoneyText->text = Dollars(amount);
    amountAdded = amount;
    if (EarnMoneySeq.IsActive())
        EarnMoneySeq.Restart();
    else
        EarnMoney();  // no label to fly: the award still lands
}

void EconomyManager::SpendMoney(float amount) {
    const float old = money;
    money = old - amount;
    if (money <= 0.0f) money = 0.0f;
    SpendingMoneyText->text = Dollars(amount);
    SpendMoneySeq.Restart();
    CountTo(old, money, false);
    engine::Preferences::SetFloat(kMoneyKey, money);
    UpdateUpgradeViews();
    PlaySound(GeneralAudioTypes::SpendSound);
}

void EconomyManager::EndSpendingAnimation() {
    SpendingMoneyText->text.clear();
    SpendingMoneyText->color.a = 1.0f;
    engine::Vector3& position = SpendingMoneyText->transform().localPosition;
    position.y = firstYSpendingMoney;
    position.z = 0.0f;
}

void EconomyManager::EarnMoney() {
    const float old = money;
    money = old + amountAdded;
    CountTo(old, money, true);
    engine::Preferences::SetFloat(kMoneyKey, money);
    PlaySound(GeneralAudioTypes::EarnMoneySound);
}

void EconomyManager::ActivateEnding() {
    EarningMoneyText->text.clear();
    EarningMoneyText->transform().SetPosition(engine::Vec3::zero);
    Invoke("LoadNextLevelDelayed", 0.5f, [] {
        if (GameManager::Instance) GameManager::Instance->levelManager->NextLevelClicked();
    });
    UpdateUpgradeViews();
}

void EconomyManager::ShowMoney(float value) { MoneyText->text = Dollars(value); }

void EconomyManager::CountTo(float from, float to, bool thenEnding) {
    engine::TweenHandle count = engine::Tween::Float(from, to, 0.5f, [this](float v) {
                                    ShowMoney(v);
                                }).SetEase(engine::Ease::OutSine);
    count.SetTarget(*this);
    if (thenEnding) count.OnComplete([this] { ActivateEnding(); });
}

void EconomyManager::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("MoneyText", MoneyText);
    refs.Required("MoneyPanel", MoneyPanel);
    refs.Required("SpendingMoneyText", SpendingMoneyText);
    refs.Required("EarningMoneyText", EarningMoneyText);
}

}  // namespace game
