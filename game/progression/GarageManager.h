#pragma once
// The car collection: owned cars, the selected car, the unlock progress, and the garage
// screen of podiums. Cars are addressed by podium position everywhere; unlockable index k
// means the car on podium k + 1 (the first car is never unlockable).
//
// Scene: see game/core/README.md.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerInterfaces.h"
#include "game/progression/PodiumCarSelector.h"

namespace game {

class GarageManager : public engine::Component, public IGarageManager {
public:
    // From the garage button to the exit button; runner input ignores touches meanwhile.
    bool IsInGarage = false;
    engine::Ref<engine::GameObject> GarageScene;
    // Optional: the garage's interface, shown from the garage button to the exit button.
    engine::Ref<engine::GameObject> GarageUI;
    engine::Ref<engine::Button> GarageButton;
    engine::Ref<engine::Button> ExitGarageButton;
    engine::Ref<engine::Button> RightButton;
    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> PurchaseButton;
    engine::Ref<engine::Button> SelectCarButton;
    // Carries all podiums; moved sideways.
    engine::Ref<engine::Transform> CarSlider;
    engine::Ref<engine::GameObject> SelectedText;
    engine::Ref<engine::GameObject> NotAvailableText;
    engine::Ref<engine::GameObject> OwnedText;
    engine::Ref<engine::GameObject> NotEnoughMoneyText;
    engine::Ref<engine::Text> CarPriceText;
    engine::Ref<engine::Text> CarNameText;
    engine::Ref<engine::Text> tierText;
    engine::Ref<engine::Image> GarageFadePanel;
    // In podium order, the cheapest and most common car first.
    std::vector<engine::Ref<PodiumCarSelector>> CarPodiumsList;
    engine::Ref<engine::GameObject> CarPropertiesBar;
    engine::Ref<engine::Image> TopSpeedFill;
    engine::Ref<engine::Image> AccelerationFill;
    engine::Ref<engine::Image> HandlingFill;
    engine::Ref<engine::Text> TopSpeedValueText;
    engine::Ref<engine::Text> AccelerationValueText;
    engine::Ref<engine::Text> HandlingValueText;
    engine::Ref<engine::Text> PlayerStatsText;
    // One entry per podium: 1 owned, 0 not.
    std::vector<int> ownedCars;
    // The podium in view, and the car the player drives.
    int currentShowingCarID = 0;
    int SelectedCarID = 0;
    engine::Ref<engine::GameObject> SlideToDriveTutorObj;
    // Podium spacing along the slider.
    float MoveDistance = 0.0f;
    engine::Color TierBColor = engine::Color::white;
    engine::Color TierAColor = engine::Color::white;
    engine::Color TierSColor = engine::Color::white;
    engine::Color TierSPlusColor = engine::Color::white;
    // Sprite names indexed by PodiumCars value.
    std::vector<std::string> UnlockableCarSprites;
    // Built at load: entry k is the picture of the car on podium k + 1.
    std::vector<std::string> UnlockableCarSpritesRelated;
    // Cars unlocked beyond the first, and the progress towards the next, 0 to 1.
    int unlockCounter = 0;
    float unlockFillAmount = 0.0f;
    // The badge on the garage button announcing a newly unlocked car.
    engine::Ref<engine::GameObject> UnlockedSign;
    bool UnlockedSignActive = false;

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.5f;

    // Wires the garage buttons, loads the saved garage and shows the badge when it is due.
    void Initialize() override;
    // The space bar opens the garage too.
    void Update() override;
    void LoadGarageData();
    // The podium's unique name, which names the car's upgrade record.
    std::string GetCarNameByID(int id) const override;
    std::string GetCarSpriteByIndex(int index) const;
    // The entries of offeringList, in order, whose car (podium k + 1) is not owned.
    std::vector<int> GetAvailableOfferings(const std::vector<int>& offeringList) const;
    void AddToUnlockableSpriteList(int id);
    // The next car in podium order becomes owned and selected; the unlock bar starts again.
    void SetCarAvailable() override;

    // The garage screen.
    void GarageButtonClicked();
    void SetSelectedCarPos();
    // The slider's local X that puts podium currentShowingCarID in view (podium p stands at
    // local X MoveDistance x p); for opening and for every move.
    float SliderX() const;
    // The buttons, labels and bars for the podium in view.
    void ActivateButtons();
    void SetCarPropBars();
    void CheckMovementButtons();
    void DisableAllButtons();
    void RightButtonClicked();
    void LeftButtonClicked();
    void SelectCarButtonClicked();
    void PurchaseButtonClicked();
    void ExitGarageButtonClicked();
    // Hands the selected podium's (or podium id's) figures and tier to the drag race car.
    void SetDragVehicleProperties() override;
    void SetDragVehicleProperties(int id);

    int podiumCount() const { return static_cast<int>(CarPodiumsList.size()); }
    bool IsOwned(int id) const;

private:
    void StoreOwnedCars() const;
    void GarageEntered();
    void GarageExited();
    void Move(int step);
    PodiumCarSelector* Podium(int id) const;

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;

public:
    // IGarageManager
    bool GetIsInGarage() const override { return IsInGarage; }
    engine::Button* GetGarageButton() const override { return GarageButton.Get(); }
    int GetSelectedCarID() const override { return SelectedCarID; }
    const CarProperties* GetPodiumCarProperties(int id) const override;
    const std::string* GetPodiumTierLetter(int id) const override;
    const std::vector<std::string>& GetUnlockableCarSpritesRelated() const override {
        return UnlockableCarSpritesRelated;
    }
    int GetUnlockCounter() const override { return unlockCounter; }
    float GetUnlockFillAmount() const override { return unlockFillAmount; }
    void SetUnlockFillAmount(float fill) override { unlockFillAmount = fill; }
    engine::GameObject* GetUnlockedSign() const override { return UnlockedSign.Get(); }
    bool GetUnlockedSignActive() const override { return UnlockedSignActive; }
};

}  // namespace game
