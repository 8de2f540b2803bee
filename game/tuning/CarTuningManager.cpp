/*
 * Fits catalogue parts and colours to one car and keeps its power number in step. A powered
 * fitting finds its entry, changes the car's look, books the power, then flies the signed change,
 * counts the label to the new total and plays a sound; paint and window tint stop after the look.
 * Parts, prizes and knock-offs count the label from the old total, while upgrades write it at
 * once. Start must come before the first count, because the label punch uses the scale recorded
 * there.
 */
#include "game/tuning/CarTuningManager.h"

#include <fmt/format.h>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceList.h"
#include "engine/tween/Tween.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/Feedback.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/ManagerInterfaces.h"
#include "game/tuning/PowerText.h"
#include "game/tuning/TuningManager.h"

namespace game {
using engine::GameObject;
using engine::Tween;

namespace {

// Null when there is no game manager. The initial power then starts from 0, and the upgrade hooks
// keep the increase they already had.
IUpgradeManager* Upgrades() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->upgradeManager.As<IUpgradeManager>() : nullptr;
}

// Null when the game, its level manager or the level is absent; registration and gate
// re-evaluation are then skipped.
Level* CurrentLevel() {
    GameManager* game = GameManager::Instance.Get();
    LevelManager* levels = game ? game->levelManager.Get() : nullptr;
    return levels ? levels->currentLevel.Get() : nullptr;
}

void PlaySound(GeneralAudioTypes sound) { Feedback().PlaySound(sound); }

}  // namespace

void CarTuningManager::Start() {
    visuals.Start();
    if (Level* level = CurrentLevel()) level->carTuningManager = this;
    // Read before any punch has altered the label, since UpdatePowerText hands this scale to every
    // later punch.
    defaultTextScale = powerText->transform().localScale;
}

// A missing tuning manager and a position outside the list end the same way: one logged error and
// null, on which the callers leave the car and its power unchanged.
const Tune* CarTuningManager::Catalogue(TuneType type, int index) const {
    GameManager* game = GameManager::Instance.Get();
    TuningManager* tuning = game ? game->tuningManager.Get() : nullptr;
    const Tune* tune = tuning ? tuning->GetTune(type, index) : nullptr;
    if (!tune)
        engine::Debug::LogError(
            fmt::format("No {} entry at catalogue position {}", TuneTypeName(type), index));
    return tune;
}

// --- Fitting ---------------------------------------------------------------------------------

void CarTuningManager::TuneCar(TuneType type, int index) {
    switch (type) {
        case TuneType::Exhaust:
            TuneExhaust(index);
            break;
        case TuneType::Spoiler:
            TuneSpoiler(index);
            break;
        case TuneType::Color:
            TuneBodyColor(index);
            break;
        case TuneType::Rim:
            TuneRims(index);
            break;
        case TuneType::Window:
            TuneWindowColor(index);
            break;
        case TuneType::Engine:
            TuneEngine(index);
            break;
        case TuneType::Coating:
            TuneCoating(index);
            break;
        case TuneType::RearLights:
        case TuneType::FrontLights:
            break;
    }
}

void CarTuningManager::FitModel(TuneType type, int index) {
    const Tune* tune = Catalogue(type, index);
    if (!tune) return;
    // The look comes first because the model it returns is handed on to the power bookkeeping
    // along with the entry's power.
    GameObject* model = visuals.ShowModel(*tune);
    FitPowered(*tune, model);
}

void CarTuningManager::TuneRims(int index) {
    const Tune* tune = Catalogue(TuneType::Rim, index);
    if (!tune) return;
    // The catalogue position only finds the entry; the entry's own index picks the rim. Position 4
    // holding index 1 shows rim 1.
    visuals.ShowRims(tune->index);
    FitPowered(*tune, nullptr);
}

// The books must be settled first, as the label and the sound both report their result. A delta of
// -2 flies in red with the fail sound; a delta of 0 flies nothing, yet still punches the label and
// counts as a success.
void CarTuningManager::FitPowered(const Tune& tune, GameObject* model) {
    const float delta = power.Fit(tune.type, tune.GetPowerIncrease(), model);
    powerTextComponent->SetTextAndFly(delta);
    UpdatePowerText(power.oldPowerIncrease);
    PlayTuneSound(delta);
}

// Takes two lookups in the same list: the entry at position 5 with index 2 yields the colour of
// entry 2, not its own. Either lookup can fail, and the old colour then stays.
const Tune* CarTuningManager::ColourOf(TuneType type, int index) const {
    const Tune* entry = Catalogue(type, index);
    return entry ? Catalogue(type, entry->index) : nullptr;
}

void CarTuningManager::TuneBodyColor(int index) {
    if (const Tune* colour = ColourOf(TuneType::Color, index)) visuals.PaintBody(colour->color);
}

void CarTuningManager::TuneWindowColor(int index) {
    if (const Tune* colour = ColourOf(TuneType::Window, index)) visuals.TintWindows(colour->color);
}

// --- Knock-off and prizes --------------------------------------------------------------------

void CarTuningManager::RemoveRandomPart() {
    const int n = static_cast<int>(power.carPartList.size());
    if (n <= 0) {
        engine::Debug::Log("NO PART TO REMOVE");
        return;
    }
    // The draw is used as a list position without a further check, so it relies on Range leaving n
    // out: three parts give 0, 1 or 2.
    const int at = engine::Random::Range(0, n);
    GameObject* model = power.carPartList[static_cast<size_t>(at)].partObject.Get();
    // The model may be gone while its entry is still listed; leaving here changes neither the list
    // nor the power.
    if (!model) {
        engine::Debug::Log("CAR PART NOT FOUND");
        return;
    }
    visuals.ScaleDownObject(*model);
    visuals.KnockOff(*model);
    // Copied before KnockOff changes the total, so that the label has a value to count down from.
    // With a total of 12 and a part worth 5, "-5" flies in red and the label runs from 12 to 7.
    const float old = power.totalPowerIncrease;
    const CarPart part = power.KnockOff(static_cast<size_t>(at));
    // The sign is turned round because the part's power is leaving: losing a part worth -2 flies a
    // green "+2".
    powerTextComponent->SetTextAndFly(-part.powerIncrease);
    UpdatePowerText(old);
    // The gates of that kind now offer their whole power again.
    ReEvaluateGates();
}

void CarTuningManager::AddPower(float tunePower) {
    power.AddPrize(tunePower);
    engine::Debug::Log("8");
    UpdatePowerText(power.oldPowerIncrease);
    powerTextComponent->SetTextAndFly(tunePower);
}

// --- Power number ----------------------------------------------------------------------------

void CarTuningManager::CalculateInitialCarPower() {
    IUpgradeManager* upgrades = Upgrades();
    // Without an upgrade manager the car starts at 0 and the three increases keep their present
    // values.
    const float x = upgrades ? upgrades->GetTotalPowerFromUpgrades() : 0.0f;
    // A new car carries the permanent upgrades bought on earlier days into its race.
    if (upgrades) {
        power.topSpeedIncrease = upgrades->GetCurrenTopSpeedAmount();
        power.handlingIncrease = upgrades->GetCurrentHandlingAmount();
        power.accelerationIncrease = upgrades->GetCurrentAccelerationAmount();
    }
    power.StartFromUpgrades(x);
    // Written directly, with no count and no punch.
    OnUpdatePower(x);
}

// The amount is replaced, not added, so reading it twice does no harm. The extra upgrade level is
// added on every call, even without an upgrade manager, so call this exactly once per upgrade
// bought.
void CarTuningManager::UpdateTopSpeed() {
    if (IUpgradeManager* upgrades = Upgrades()) power.topSpeedIncrease = upgrades->GetCurrenTopSpeedAmount();
    power.AddUpgradeLevel();
    OnUpdatePower(power.totalPowerIncrease);
}

void CarTuningManager::UpdateHandling() {
    if (IUpgradeManager* upgrades = Upgrades()) power.handlingIncrease = upgrades->GetCurrentHandlingAmount();
    power.AddUpgradeLevel();
    OnUpdatePower(power.totalPowerIncrease);
}

void CarTuningManager::UpdateAcceleration() {
    if (IUpgradeManager* upgrades = Upgrades())
        power.accelerationIncrease = upgrades->GetCurrentAccelerationAmount();
    power.AddUpgradeLevel();
    OnUpdatePower(power.totalPowerIncrease);
}

void CarTuningManager::UpdatePowerText(float oldPower) {
    // Finishes a punch still running from a change less than 0.2 s ago; otherwise the new one
    // would start from a label that is still swollen.
    if (labelPunch_.IsActive()) labelPunch_.Kill(true);
    labelPunch_ = Tween::PunchScale(powerText->transform(), defaultTextScale, 0.2f, 8, 1.0f);
    // Overlapping changes count side by side; the last to update writes the label.
    Tween::Float(oldPower, power.totalPowerIncrease, 0.5f, [this](float v) {
        OnUpdatePower(v);
    }).SetTarget(*this);
}

void CarTuningManager::OnUpdatePower(float value) {
    powerText->text = engine::FormatNumber(value, "+#;-#;0") + " <sprite index=0>";
}

void CarTuningManager::PlayTuneSound(float value) {
    GameManager* game = GameManager::Instance.Get();
    // The car is needed only for the engine pitch; without one the sound still plays.
    IPlayerController* car = game ? game->currentPlayerController.As<IPlayerController>() : nullptr;
    if (value >= 0.0f) {
        PlaySound(GeneralAudioTypes::GateSuccessSound);
        if (car) car->AddEnginePitchOnSuccess();
    } else {
        PlaySound(GeneralAudioTypes::GateFailSound);
        if (car) car->RemoveEnginePitchOnSuccess();
    }
}

// --- Initial fittings ------------------------------------------------------------------------

void CarTuningManager::ReEvaluateGates() {
    // What a gate offers depends on what is fitted, so callers do this after their bookkeeping;
    // done earlier, the gates would show numbers for the previous part.
    if (Level* level = CurrentLevel()) level->ReEvalueteGatePowersAndColors();
}

void CarTuningManager::SetInitialSpoiler() {
    TuneSpoiler(initialSpoiler);
    ReEvaluateGates();
}

void CarTuningManager::SetInitialEngine() {
    TuneEngine(initialEngine);
    ReEvaluateGates();
}

void CarTuningManager::SetInitialExhaust() {
    TuneExhaust(initialExhaust);
    ReEvaluateGates();
}

// Takes the same path as rims from a gate, so the number flies and the sound plays here too.
void CarTuningManager::SetInitialRims() {
    TuneRims(initialRims);
    ReEvaluateGates();
}

// Paint carries no power here: the label and the sounds stay untouched.
void CarTuningManager::SetInitialBodyColor() {
    TuneBodyColor(initialColor);
    ReEvaluateGates();
}

void CarTuningManager::SetInitialWindow() {
    TuneWindowColor(initialWindow);
    ReEvaluateGates();
}

void CarTuningManager::SetInitialCoating() {
    TuneCoating(initialCoating);
    ReEvaluateGates();
}

void CarTuningManager::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("powerTextComponent", powerTextComponent);
    refs.Required("powerText", powerText);
    visuals.DescribeReferences(refs);
}

}  // namespace game
