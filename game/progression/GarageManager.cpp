/*
 * Runs the garage: which cars are owned, which one is selected, and the screen for browsing them.
 * Ownership and selection are loaded from the preferences at Initialize and written back as they
 * change. The screen works on currentShowingCarID, which can differ from SelectedCarID until the
 * player presses select. Entering and leaving are split in two: the click starts a fade to a full
 * panel, and GarageEntered or GarageExited swaps the scene behind it. Car ids are positions in
 * CarPodiumsList, and Podium is the checked way from an id to its podium.
 */
#include "game/progression/GarageManager.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/ReferenceList.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefEncoding.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/ModelTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/CarTier.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceVehicle.h"
#include "game/progression/BossProgressionController.h"
#include "game/progression/EconomyManager.h"

namespace game {
namespace {

using engine::PrefEncoding;
using engine::Preferences;

constexpr std::string_view kSelectedCarID = PlayerPrefKeys::SelectedCarID;
constexpr std::string_view kUnlockCounter = PlayerPrefKeys::UnlockCounter;
constexpr std::string_view kOwnedCars = PlayerPrefKeys::OwnedCars;
constexpr std::string_view kUnlockFillAmount = PlayerPrefKeys::UnlockFillAmount;
constexpr std::string_view kUnlockedSign = PlayerPrefKeys::UnlockedSign;

// Switches a part on or off and skips an empty reference. A GameObject is switched directly, a
// component through the object it sits on.
template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
    if (!part) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        part->SetActive(shown);
    else
        part->gameObject().SetActive(shown);
}

void PressFeedback() {
    Feedback().Haptic(engine::HapticKind::LightImpact);
    Feedback().PlaySound(GeneralAudioTypes::ButtonSound);
}

void FadeGroup(engine::CanvasGroup& group, float alpha, float seconds) {
    engine::ModelTween::Fade(group, alpha, seconds);
}

// Hides the boss progress row while the garage is open and brings it back on leaving.
void FadeBossCanvas(float alpha) {
    if (!GameManager::Instance) return;
    BossProgressionController& boss = *GameManager::Instance->bossProgressionController;
    if (boss.canvasGroup) FadeGroup(*boss.canvasGroup, alpha, 0.2f);
}

void TweenFill(engine::Image& image, float to) {
    // OutBack runs a little past its target before settling, which gives the bars a small bounce.
    engine::ModelTween::FillAmount(image, to, 0.2f).SetEase(engine::Ease::OutBack);
}

}  // namespace

void GarageManager::Initialize() {
    // Ties a button to a member function and passes over a button that is not set.
    auto wire = [this](const engine::Ref<engine::Button>& button, void (GarageManager::*action)()) {
        if (button) button->onClick.AddListener(*this, [this, action] { (this->*action)(); });
    };
    wire(GarageButton, &GarageManager::GarageButtonClicked);
    wire(RightButton, &GarageManager::RightButtonClicked);
    wire(LeftButton, &GarageManager::LeftButtonClicked);
    wire(PurchaseButton, &GarageManager::PurchaseButtonClicked);
    wire(SelectCarButton, &GarageManager::SelectCarButtonClicked);
    wire(ExitGarageButton, &GarageManager::ExitGarageButtonClicked);
    LoadGarageData();
    UnlockedSignActive = PrefEncoding::GetFlag(kUnlockedSign);
    // The sign is only ever switched on here; with the flag clear it stays as the scene has it.
    if (UnlockedSignActive) UnlockedSign->SetActive(true);
}

// Reads the selection, the unlock counter and the owned list before the podiums are initialised,
// so their setup finds this data in place.
void GarageManager::LoadGarageData() {
    const int podiums = podiumCount();
    if (Preferences::HasKey(kSelectedCarID)) {
        SelectedCarID = Preferences::GetInt(kSelectedCarID);
    } else {
        SelectedCarID = 0;
        Preferences::SetInt(kSelectedCarID, 0);
    }
    // The selection is used as a podium index, so a stored id outside the list falls back to car
    // 0. Only the field is corrected; the stored value stays until the next selection is saved.
    if (SelectedCarID < 0 || SelectedCarID >= podiums) {
        engine::Debug::LogError("selectedCarID " + std::to_string(SelectedCarID) +
                                " is not a podium; driving car 0");
        SelectedCarID = 0;
    }
    unlockCounter = Preferences::GetInt(kUnlockCounter);

    ownedCars.assign(static_cast<size_t>(podiums), 0);
    if (Preferences::HasKey(kOwnedCars)) {
        const std::vector<int> stored = PrefEncoding::GetIntList(kOwnedCars);
        // A short (or unreadable) list keeps what it holds; the podiums it lacks follow
        // unlockCounter, as on a first start, so no unlocked car is lost.
        if (static_cast<int>(stored.size()) < podiums) {
            engine::Debug::LogError("ownedCars holds " + std::to_string(stored.size()) + " cars for " +
                                    std::to_string(podiums) + " podiums; the rest follow unlockCounter");
            // With three stored entries, five podiums and an unlockCounter of 3, podium 3 becomes
            // owned and podium 4 does not. The three stored entries are then copied over the
            // front.
            for (int i = static_cast<int>(stored.size()); i < podiums; ++i)
                ownedCars[static_cast<size_t>(i)] = i <= unlockCounter ? 1 : 0;
            std::copy(stored.begin(), stored.end(), ownedCars.begin());
        } else {
            // A list longer than the podium row is kept whole, so ownedCars may have more entries
            // than there are podiums.
            ownedCars = stored;
        }
    } else {
        // On a first start podiums 0 up to unlockCounter are owned: a counter of 2 with five
        // podiums gives 1, 1, 1, 0, 0. The list is stored at once, so later starts read it
        // instead.
        for (int i = 0; i < podiums; ++i) ownedCars[static_cast<size_t>(i)] = i <= unlockCounter ? 1 : 0;
        StoreOwnedCars();
    }

    unlockFillAmount = Preferences::GetFloat(kUnlockFillAmount);
    // The bar is kept as a fraction and shown as a whole percentage: 0.35 reads "%35".
    if (GameManager::Instance)
        GameManager::Instance->levelManager->unlockPercentageText->text =
            "%" + engine::FormatNumber(unlockFillAmount * 100.0f, "F0");

    // AddToUnlockableSpriteList only appends, so without this a second load would add to the old
    // list and shift its indexes.
    UnlockableCarSpritesRelated.clear();
    for (int p = 0; p < podiums; ++p) {
        PodiumCarSelector* podium = CarPodiumsList[static_cast<size_t>(p)].Get();
        // An empty slot is skipped but still uses up its number, so each PodiumId matches the
        // position in the list.
        if (!podium) continue;
        podium->PodiumId = p;
        podium->InitializePodium();
    }
}

// An id without a podium is logged and gives an empty name.
std::string GarageManager::GetCarNameByID(int id) const {
    if (id < 0 || id >= podiumCount() || !CarPodiumsList[static_cast<size_t>(id)]) {
        engine::Debug::LogError("No podium for car id " + std::to_string(id));
        return {};
    }
    return CarPodiumsList[static_cast<size_t>(id)]->carUniqueName;
}

// The index counts unlockable cars, not podiums. One outside the list gives an empty string
// without a log entry.
std::string GarageManager::GetCarSpriteByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(UnlockableCarSpritesRelated.size())) return {};
    return UnlockableCarSpritesRelated[static_cast<size_t>(index)];
}

// Entry k stands for podium k + 1, so podium 0 is never offered. With five podiums and podium 1
// owned, the list 0, 2, 5 gives just 2: entry 0 is owned and entry 5 lies past the last podium.
// The result holds k itself, not the podium id.
std::vector<int> GarageManager::GetAvailableOfferings(const std::vector<int>& offeringList) const {
    std::vector<int> available;
    for (int k : offeringList)
        if (k + 1 < podiumCount() && k >= 0 && !IsOwned(k + 1)) available.push_back(k);
    return available;
}

void GarageManager::AddToUnlockableSpriteList(int id) {
    // An id without a sprite still adds an empty string, so the entries after it keep their
    // positions.
    UnlockableCarSpritesRelated.push_back(id >= 0 && id < static_cast<int>(UnlockableCarSprites.size())
                                              ? UnlockableCarSprites[static_cast<size_t>(id)]
                                              : std::string());
}

// Unlocks the next car in order: the counter moves up one, the podium with that number becomes
// owned and the bar starts again from 0.
void GarageManager::SetCarAvailable() {
    // The unlock is saved as a whole: counter, bar, owned list, sign and selection.
    engine::PrefBatch batch;
    ++unlockCounter;
    Preferences::SetInt(kUnlockCounter, unlockCounter);
    unlockFillAmount = 0.0f;
    Preferences::SetFloat(kUnlockFillAmount, unlockFillAmount);
    if (unlockCounter >= 0) {
        // The list grows when the counter passes its end: with four entries and a counter of 4 it
        // becomes five long, and the new entry is set to owned.
        if (unlockCounter >= static_cast<int>(ownedCars.size()))
            ownedCars.resize(static_cast<size_t>(unlockCounter) + 1, 0);
        ownedCars[static_cast<size_t>(unlockCounter)] = 1;
    }
    StoreOwnedCars();
    UnlockedSignActive = true;
    PrefEncoding::SetFlag(kUnlockedSign, true);
    ++SelectedCarID;
    Preferences::SetInt(kSelectedCarID, SelectedCarID);
}

// An id outside the list counts as not owned, and so does any stored value other than 1.
bool GarageManager::IsOwned(int id) const {
    return id >= 0 && id < static_cast<int>(ownedCars.size()) && ownedCars[static_cast<size_t>(id)] == 1;
}

void GarageManager::StoreOwnedCars() const { PrefEncoding::SetIntList(kOwnedCars, ownedCars); }

// Gives null both for an id outside the row and for an empty slot, so callers need a single test.
PodiumCarSelector* GarageManager::Podium(int id) const {
    return id >= 0 && id < podiumCount() ? CarPodiumsList[static_cast<size_t>(id)].Get() : nullptr;
}

// The key stands for a tap on the garage button, so it works only where a tap would reach it:
// not while a panel or an advert covers it.
void GarageManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    if (scene().System<engine::EventSystem>().Reachable(*GarageButton)) GarageButtonClicked();
}

// Opens the garage. The panel starts to fade in while the labels and buttons are set up; the
// garage scene itself appears in GarageEntered, once the panel is opaque.
void GarageManager::GarageButtonClicked() {
    GarageFadePanel->gameObject().SetActive(true);
    engine::ModelTween::Fade(*GarageFadePanel, 1.0f, kFadeSeconds)
        .OnComplete([self = engine::Ref<GarageManager>(this)] {
            if (self) self->GarageEntered();
        });
    // Opening the garage counts as having seen the unlock, so the sign is cleared in the
    // preferences too and does not return at the next start.
    if (UnlockedSign->activeSelf()) {
        UnlockedSign->SetActive(false);
        UnlockedSignActive = false;
        PrefEncoding::SetFlag(kUnlockedSign, false);
    }
    // Has to come before ActivateButtons, which describes the car in currentShowingCarID.
    SetSelectedCarPos();
    Show(SlideToDriveTutorObj, false);
    Show(GarageButton, false);
    Show(ExitGarageButton, true);
    Show(GarageUI, true);
    ActivateButtons();
    // ActivateButtons returns early when the shown car has no podium; the arrows are still set
    // correctly by this call.
    CheckMovementButtons();
    if (GameManager::Instance) GameManager::Instance->EnterGarage();
    IsInGarage = true;
    FadeBossCanvas(0.0f);
    PressFeedback();
}

// Runs with the panel fully opaque, so the player does not see the garage scene being switched on.
void GarageManager::GarageEntered() {
    engine::Image* panel = GarageFadePanel.Get();
    engine::ModelTween::Fade(*panel, 0.0f, kFadeSeconds).OnComplete([panel] {
        // The panel is switched off after fading out, so that an invisible image does not stay in
        // front of the buttons.
        panel->gameObject().SetActive(false);
    });
    Show(GarageScene, true);
    // The garage is a view of its own: nothing of the main screen stays over it.
    if (GameManager::Instance) GameManager::Instance->HideMainCanvas();
}

void GarageManager::SetSelectedCarPos() {
    currentShowingCarID = SelectedCarID;
    // Set directly, without a tween, because the garage should open with the selected car already
    // in place.
    CarSlider->localPosition.x = SliderX();
    if (PodiumCarSelector* podium = Podium(SelectedCarID)) podium->RotatePodium();
}

// The row moves against the browsing direction: with a MoveDistance of 10, car 3 puts the slider
// at -30.
float GarageManager::SliderX() const { return -MoveDistance * static_cast<float>(currentShowingCarID); }

// Fills in the labels, bars and buttons for the car being shown. It is called on entering and
// again after each slide, and it undoes just the part of DisableAllButtons that applies to this
// car.
void GarageManager::ActivateButtons() {
    PodiumCarSelector* podium = Podium(currentShowingCarID);
    if (!podium) return;
    // Both arrows are shown first; CheckMovementButtons at the end hides the one that would lead
    // off the row.
    Show(RightButton, true);
    Show(LeftButton, true);
    Show(tierText, true);
    tierText->text = podium->tierLetter;
    // Any letter other than B, A or S gets the S plus colour.
    tierText->color = podium->tierLetter == CarTier::Tier_B   ? TierBColor
                      : podium->tierLetter == CarTier::Tier_A ? TierAColor
                      : podium->tierLetter == CarTier::Tier_S ? TierSColor
                                                              : TierSPlusColor;
    CarNameText->text = podium->CarName;
    Show(CarNameText, true);
    const bool owned = IsOwned(currentShowingCarID);
    // Exactly one of three states is shown: not available when the car is not owned, selected when
    // it is the current choice, and the select button when it is owned but not chosen.
    const bool selected = owned && currentShowingCarID == SelectedCarID;
    Show(NotAvailableText, !owned);
    Show(SelectedText, selected);
    Show(SelectCarButton, owned && !selected);
    PlayerStatsText->text =
        "%" + engine::FormatNumber(podium->rarityPercent) + " of the players have this car";
    SetCarPropBars();
    CheckMovementButtons();
}

void GarageManager::SetCarPropBars() {
    PodiumCarSelector* podium = Podium(currentShowingCarID);
    if (!podium) return;
    Show(CarPropertiesBar, true);
    const CarProperties& car = podium->carProperties;
    // Each bar shows the figure as a share of the maximum in CarProperties, so a car at half the
    // maximum top speed fills half the bar. The texts beside the bars show the plain figures.
    if (TopSpeedFill) TweenFill(*TopSpeedFill, car.TopSpeed / CarProperties::TopSpeedMax);
    if (AccelerationFill) TweenFill(*AccelerationFill, car.Acceleration / CarProperties::AccelerationMax);
    if (HandlingFill) TweenFill(*HandlingFill, car.Handling / CarProperties::HandlingMax);
    if (TopSpeedValueText) TopSpeedValueText->text = engine::FormatNumber(car.TopSpeed);
    if (AccelerationValueText) AccelerationValueText->text = engine::FormatNumber(car.Acceleration);
    if (HandlingValueText) HandlingValueText->text = engine::FormatNumber(car.Handling);
}

// Left is hidden at car 0 and right at the last car, which is number 4 in a row of five.
void GarageManager::CheckMovementButtons() {
    Show(LeftButton, currentShowingCarID != 0);
    Show(RightButton, currentShowingCarID + 1 != podiumCount());
}

// Clears the labels and buttons of the shown car while the row slides or the garage closes. The
// purchase button, price, owned and money texts are not brought back by ActivateButtons.
void GarageManager::DisableAllButtons() {
    Show(RightButton, false);
    Show(LeftButton, false);
    Show(PurchaseButton, false);
    Show(SelectCarButton, false);
    Show(SelectedText, false);
    Show(NotAvailableText, false);
    Show(OwnedText, false);
    Show(NotEnoughMoneyText, false);
    Show(CarPriceText, false);
    Show(CarNameText, false);
    Show(tierText, false);
    Show(CarPropertiesBar, false);
}

void GarageManager::RightButtonClicked() { Move(1); }

void GarageManager::LeftButtonClicked() { Move(-1); }

// Steps the view one car to the left or right. The selection is not touched, so browsing alone
// saves nothing.
void GarageManager::Move(int step) {
    const int next = currentShowingCarID + step;
    // Stops at either end of the row, or before an empty slot, while the current buttons are still
    // showing.
    if (!Podium(next)) return;
    DisableAllButtons();
    if (PodiumCarSelector* podium = Podium(currentShowingCarID)) podium->IsShowing = false;
    // Has to change before the slide starts, because SliderX computes the target from it.
    currentShowingCarID = next;
    Podium(next)->RotatePodium();
    engine::Tween::LocalMoveX(*CarSlider, SliderX(), kSlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self = engine::Ref<GarageManager>(this)] {
            // The arrows come back only when the slide has ended, which holds off the next step
            // until then.
            if (self) self->ActivateButtons();
        });
    PressFeedback();
}

// Makes the shown car the player's choice, saves it and hands its figures to the drag race car. It
// relies on the select button being shown for owned cars only.
void GarageManager::SelectCarButtonClicked() {
    SelectedCarID = currentShowingCarID;
    Preferences::SetInt(kSelectedCarID, SelectedCarID);
    Show(SelectedText, true);
    Show(SelectCarButton, false);
    if (OwnedText->activeSelf()) OwnedText->SetActive(false);
    SetDragVehicleProperties();
    // A level that is already loaded is told to change its car; with no current level there is
    // nothing to update.
    if (GameManager::Instance && GameManager::Instance->levelManager->currentLevel)
        GameManager::Instance->levelManager->currentLevel->ChangeLevelCar();
    PressFeedback();
}

// The pointer leads into the podium itself, so it is valid only as long as the podium exists. It
// is null when the id has no podium, and callers must test for that.
const CarProperties* GarageManager::GetPodiumCarProperties(int id) const {
    const PodiumCarSelector* podium = Podium(id);
    return podium ? &podium->carProperties : nullptr;
}

const std::string* GarageManager::GetPodiumTierLetter(int id) const {
    const PodiumCarSelector* podium = Podium(id);
    return podium ? &podium->tierLetter : nullptr;
}

void GarageManager::SetDragVehicleProperties() { SetDragVehicleProperties(SelectedCarID); }

void GarageManager::SetDragVehicleProperties(int id) {
    const PodiumCarSelector* podium = Podium(id);
    DragRaceManager* race = GameManager::Instance ? GameManager::Instance->dragRaceManager.Get() : nullptr;
    // Does nothing unless the podium, the race manager and its vehicle are all there, so it may be
    // called before a race has been set up.
    if (!podium || !race || !race->dragVehicle) return;
    race->dragVehicle->SetCarProperties(podium->carProperties, podium->tierLetter);
}

void GarageManager::PurchaseButtonClicked() {
    // Refused while the store could not keep it (the player is told why).
    if (!Preferences::Store().CanSave()) return;
    // The car and its price are saved together or not at all.
    engine::PrefBatch batch;
    if (currentShowingCarID >= 0 && currentShowingCarID < static_cast<int>(ownedCars.size()))
        ownedCars[static_cast<size_t>(currentShowingCarID)] = 1;
    // Stores the list before the payment; both writes fall inside the batch opened above.
    StoreOwnedCars();
    Show(PurchaseButton, false);
    Show(CarPriceText, false);
    Show(CarNameText, false);
    Show(OwnedText, true);
    // Buying does not select the car: the select button appears, and SelectedCarID stays as it was
    // until it is pressed.
    Show(SelectCarButton, true);
    if (GameManager::Instance)
        if (PodiumCarSelector* podium = Podium(currentShowingCarID))
            GameManager::Instance->economyManager->SpendMoney(podium->price);
    PressFeedback();
}

// The counterpart of GarageButtonClicked: the garage's buttons and labels go at once, while the
// scene stays until the panel has closed over it.
void GarageManager::ExitGarageButtonClicked() {
    GarageFadePanel->gameObject().SetActive(true);
    engine::Image* panel = GarageFadePanel.Get();
    engine::ModelTween::Fade(*panel, 1.0f, kFadeSeconds)
        .OnComplete([self = engine::Ref<GarageManager>(this)] {
            if (self) self->GarageExited();
        });
    Show(ExitGarageButton, false);
    DisableAllButtons();
    // The rarity line and every other garage label go with the garage.
    Show(GarageUI, false);
    IsInGarage = false;
    PressFeedback();
}

// Runs behind the opaque panel. The opponent is set and the game manager receives the selected id
// before the panel fades, so the main screen is up to date when it comes into view.
void GarageManager::GarageExited() {
    if (GameManager::Instance && GameManager::Instance->dragRaceManager)
        GameManager::Instance->dragRaceManager->SetOpponentCar();
    if (GameManager::Instance) GameManager::Instance->ExitGarage(SelectedCarID);
    engine::Image* panel = GarageFadePanel.Get();
    engine::ModelTween::Fade(*panel, 0.0f, kFadeSeconds).OnComplete([panel] {
        panel->gameObject().SetActive(false);
    });
    Show(GarageButton, true);
    Show(SlideToDriveTutorObj, true);
    // Switched off in the same step that starts the panel's fade-out, so the garage is not seen
    // behind it.
    Show(GarageScene, false);
    FadeBossCanvas(1.0f);
}

// Names the parts the scene has to supply. Several of them, such as UnlockedSign, CarSlider,
// tierText and GarageFadePanel, are used above without a null test and depend on this list.
// GarageUI is not in it; the code here reaches it through Show, which accepts an empty reference.
void GarageManager::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("CarPodiumsList", CarPodiumsList);
    refs.Required("UnlockedSign", UnlockedSign);
    refs.Required("GarageButton", GarageButton);
    refs.Required("GarageScene", GarageScene);
    refs.Required("ExitGarageButton", ExitGarageButton);
    refs.Required("RightButton", RightButton);
    refs.Required("LeftButton", LeftButton);
    refs.Required("PurchaseButton", PurchaseButton);
    refs.Required("SelectCarButton", SelectCarButton);
    refs.Required("CarSlider", CarSlider);
    refs.Required("SelectedText", SelectedText);
    refs.Required("NotAvailableText", NotAvailableText);
    refs.Required("OwnedText", OwnedText);
    refs.Required("NotEnoughMoneyText", NotEnoughMoneyText);
    refs.Required("CarPriceText", CarPriceText);
    refs.Required("CarNameText", CarNameText);
    refs.Required("tierText", tierText);
    refs.Required("GarageFadePanel", GarageFadePanel);
    refs.Required("CarPropertiesBar", CarPropertiesBar);
    refs.Required("TopSpeedFill", TopSpeedFill);
    refs.Required("AccelerationFill", AccelerationFill);
    refs.Required("HandlingFill", HandlingFill);
    refs.Required("TopSpeedValueText", TopSpeedValueText);
    refs.Required("AccelerationValueText", AccelerationValueText);
    refs.Required("HandlingValueText", HandlingValueText);
    refs.Required("PlayerStatsText", PlayerStatsText);
    refs.Required("SlideToDriveTutorObj", SlideToDriveTutorObj);
}

}  // namespace game
