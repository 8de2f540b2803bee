#pragma once
// What one car has been fitted with during the current level and what the player sees and hears
// of it: gates call TuneCar, the power model (power) keeps the figures, the label above the car
// counts to the new power, and the part visuals (visuals) show the fitting. A fitting's
// bookkeeping is complete when TuneCar returns; only its animations run on.
//
// Scene (car template): powerTextComponent, powerText (the label above the car), the initial...
// positions, and the part visuals' references (see CarPartVisuals.h).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerInterfaces.h"
#include "game/core/TuneType.h"
#include "game/tuning/CarPartVisuals.h"
#include "game/tuning/CarPower.h"
#include "game/tuning/Tune.h"

namespace game {

class PowerText;

class CarTuningManager : public engine::Component, public ICarTuningManager {
public:
    CarPower power;
    CarPartVisuals visuals{*this};
    // The rising signed number shown with every power change.
    engine::Ref<PowerText> powerTextComponent;
    engine::Ref<engine::Text> powerText;
    // Catalogue positions for the SetInitial... operations.
    int initialSpoiler = 0;
    int initialEngine = 0;
    int initialExhaust = 0;
    int initialRims = 0;
    int initialColor = 0;
    int initialWindow = 0;
    int initialCoating = 0;
    // Recorded when the car starts.
    engine::Vector3 defaultTextScale{1, 1, 1};

    // Starts the visuals, registers with the current level (which the gates read) and records
    // the label's scale.
    void Start() override;

    // The single entry from gates: fits the entry at catalogue position `index` of that kind.
    // RearLights, FrontLights and any other value do nothing.
    void TuneCar(TuneType type, int index);
    void TuneExhaust(int index) { FitModel(TuneType::Exhaust, index); }
    void TuneSpoiler(int index) { FitModel(TuneType::Spoiler, index); }
    void TuneEngine(int index) { FitModel(TuneType::Engine, index); }
    void TuneRims(int index);
    void TuneBodyColor(int index);
    void TuneWindowColor(int index);
    void TuneCoating(int index) { visuals.Coat(index); }
    void TuneRearLights(int) {}
    void TuneFrontLights(int) {}

    // A brick wall: one of the listed parts, drawn at random, swells and vanishes, its power
    // goes and the level's gates are re-evaluated. "NO PART TO REMOVE" with nothing listed.
    void RemoveRandomPart();
    // A drift prize: shows in the power number only, never in GetTotalPowerIncrease().
    void AddPower(float tunePower);

    // The power number starts from the car's upgrade levels; parts and increases untouched.
    void CalculateInitialCarPower() override;
    // After an upgrade of that kind: the whole current amount, and one more power.
    void UpdateTopSpeed();
    void UpdateHandling();
    void UpdateAcceleration();
    // The sum of the four part powers (what reaches the drag race).
    float GetTotalPowerIncrease() const { return power.GetTotalPowerIncrease(); }
    // Punches the label and counts it from oldPower to the total over 0.5 s.
    void UpdatePowerText(float oldPower);
    // Sets the label at once: "+3 <sprite index=0>", "-2 ...", "0 ..." for exactly 0.
    void OnUpdatePower(float value);
    // A change of 0 or more sounds as a success and raises the engine pitch; a loss lowers it.
    void PlayTuneSound(float value);

    // Fit the initial... position, then re-evaluate the level's gates.
    void SetInitialSpoiler();
    void SetInitialEngine();
    void SetInitialExhaust();
    void SetInitialRims();
    void SetInitialBodyColor();
    void SetInitialWindow();
    void SetInitialCoating();

    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;

    // ICarTuningManager
    engine::Ref<CarTuningManager> CarTuningManagerRef() override { return this; }
    engine::Text* GetPowerText() const override { return powerText.Get(); }

private:
    const Tune* Catalogue(TuneType type, int index) const;
    // An exhaust, spoiler or engine: its model drops in, then the power follows.
    void FitModel(TuneType type, int index);
    // The power model takes the fitting; the fly text, label and sound show the change.
    void FitPowered(const Tune& tune, engine::GameObject* model);
    // A paint or tint entry names the position of its colour in the same list.
    const Tune* ColourOf(TuneType type, int index) const;
    void ReEvaluateGates();

    // The label's running punch; a new one completes it first.
    engine::TweenHandle labelPunch_;
};

}  // namespace game
