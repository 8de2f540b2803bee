#pragma once
// One upgrade button: name, icon, cost and amount, greyed out while it cannot be paid, and
// turned into a free advert button when an advert can pay for it. It re-checks every second.
//
// Scene: canvasGroup, nameText, upgradeImage, upgradeTypeIcon, upgradeButton, costText,
// levelText, fakeBlueUpgradeButton, blueButton and grayButton (sprite names). linkedUpgrade
// and rewardedButton are set by the view itself.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Upgrade;

class UpgradeView : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> upgradeImage;
    // Money or advert icon.
    engine::Ref<engine::Image> upgradeTypeIcon;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Text> costText;
    // Shows the amount.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> fakeBlueUpgradeButton;
    std::string blueButton;
    std::string grayButton;
    // The next click pays with an advert.
    bool rewardedButton = false;
    engine::Ref<Upgrade> linkedUpgrade;

    static constexpr engine::Color kAffordableColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kTooDearColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color kFreeColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr float kGreyedAlpha = 0.9f;

    // Links the upgrade, rewires the button and starts the check every second.
    void Initialize(Upgrade& upgrade);
    // Texts and affordability; leaves the icon and rewardedButton as they are.
    void UpdateView();
    // Affordable, free through an advert, or neither.
    void ControlButtonState();
    // Both of the above, for a balance that has just changed.
    void Refresh();
    // A view shown again (the upgrade offer's) may have missed balance changes while hidden.
    void OnEnable() override;
    // Pays with money only when the balance covers the cost at this moment: another view may
    // have spent it since this one was last checked.
    void OnUpgradeButtonClick();

private:
    void SetInteractable(bool interactable, float alpha);
    float Balance() const;

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
