#pragma once
// What one car has been fitted with during the current level, its power number, the three
// upgrade increases, and how fitted parts appear, change colour and fall off on the car.
//
// Power: totalPowerIncrease = powerIncreaseFromUpgrades + upgrades bought for this car since it
// was created + the four part powers + drift prizes; GetTotalPowerIncrease() is the four part
// powers alone (what the drag race gets). A fitting's bookkeeping is complete when TuneCar
// returns; only its animations run on.
//
// Scene (car template): powerTextComponent, powerText (the label above the car), carBody, the
// four tyres (each with a MeshFilter showing its rim) and the four animation rims (with a
// MeshFilter), exhaustList, spoilerList and engineList (addressed by Tune::index), bodyMesh and
// windowMesh, leftRimMeshList and rightRimMeshList (by Tune::index), bodyTextureList (by the
// coating's catalogue position), the punch settings, whiteTexture and the five shader property
// names, the initial... positions.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerInterfaces.h"
#include "game/core/TuneType.h"
#include "game/tuning/CarPart.h"
#include "game/tuning/Tune.h"

namespace game {

class PowerText;

class CarTuningManager : public engine::Component, public ICarTuningManager {
public:
    // Power of the part of each kind now fitted; 0 when none is or after it was knocked off.
    float spoilerPowerIncrease = 0.0f;
    float enginePowerIncrease = 0.0f;
    float exhaustPowerIncrease = 0.0f;
    float rimsPowerIncrease = 0.0f;
    // The power number as shown, and the total before the last change.
    float totalPowerIncrease = 0.0f;
    float oldPowerIncrease = 0.0f;
    // The upgrade share of the power when the car was created.
    float powerIncreaseFromUpgrades = 0.0f;
    // The three car upgrade amounts; written only by the upgrade hooks.
    float topSpeedIncrease = 0.0f;
    float handlingIncrease = 0.0f;
    float accelerationIncrease = 0.0f;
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
    engine::Vector3 initialBodyRotation{0, 0, 0};
    // The removable fitted parts: at most one per kind, exhausts, spoilers and engines only.
    std::vector<CarPart> carPartList;

    // The visuals.
    engine::Ref<engine::GameObject> carBody;
    engine::Ref<engine::Transform> frontLeftTyre;
    engine::Ref<engine::Transform> frontRightTyre;
    engine::Ref<engine::Transform> rearLeftTyre;
    engine::Ref<engine::Transform> rearRightTyre;
    // Shown only while a rim animation brings a new rim to its wheel.
    engine::Ref<engine::GameObject> frontLeftRimAnimating;
    engine::Ref<engine::GameObject> frontRightRimAnimating;
    engine::Ref<engine::GameObject> rearLeftRimAnimating;
    engine::Ref<engine::GameObject> rearRightRimAnimating;
    std::vector<engine::Ref<engine::GameObject>> exhaustList;
    std::vector<engine::Ref<engine::GameObject>> spoilerList;
    std::vector<engine::Ref<engine::GameObject>> engineList;
    engine::Ref<engine::MeshRenderer> bodyMesh;
    engine::Ref<engine::MeshRenderer> windowMesh;
    std::vector<std::shared_ptr<engine::Mesh>> leftRimMeshList;
    std::vector<std::shared_ptr<engine::Mesh>> rightRimMeshList;
    // Texture names of the body coatings.
    std::vector<std::string> bodyTextureList;
    // No behaviour.
    engine::Ref<engine::MeshRenderer> rearLightMesh;
    engine::Ref<engine::MeshRenderer> frontLightMesh;
    // The punch settings of the shakes: swings per second, elasticity in [0, 1], seconds, and
    // how far a fitted model swells.
    int vibratoVal = 10;
    float elasticity = 1.0f;
    float time = 0.2f;
    float bounceMultiplier = 0.2f;
    // Plain white texture of solid paint.
    std::string whiteTexture = "white";
    // Property names of the body and window shader: layer A is shown at transition 0, layer B
    // has replaced it when the transition has run to its end (1 for paint, 1.1 for coating).
    std::string textureAColor = "_ColorA";
    std::string textureBColor = "_ColorB";
    std::string transitionValue = "_Transition";
    std::string textureA = "_TextureA";
    std::string textureB = "_TextureB";

    // Scales the animation rims to zero, registers with the current level (which the gates
    // read) and records the label's scale and the body's angles.
    void Start() override;

    // The single entry from gates: fits the entry at catalogue position `index` of that kind.
    // RearLights, FrontLights and any other value do nothing.
    void TuneCar(TuneType type, int index);
    void TuneExhaust(int index);
    void TuneSpoiler(int index);
    void TuneEngine(int index);
    void TuneRims(int index);
    void TuneBodyColor(int index);
    void TuneWindowColor(int index);
    void TuneCoating(int index);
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
    float GetTotalPowerIncrease() const;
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

    // The nod of the body when an upgrade is bought with money.
    void ShakeBodyOnUpgrade();
    // A knocked-off part swells and shrinks to nothing (its direct children instead, when it
    // has any); it stays switched on at zero scale.
    void ScaleDownObject(engine::GameObject& part);
    // Meanwhile the part flies off the car: up, back and out to its side, tumbling.
    void KnockOff(engine::GameObject& part);

private:
    // The model's own place and size (and its direct children's sizes), remembered the first
    // time it is fitted: a fitting while it still moves in, or after a knock-off left it at
    // zero scale, shows it at home and full size.
    struct ModelHome {
        engine::Vector3 position{0, 0, 0};
        engine::Vector3 scale{1, 1, 1};
        engine::Quaternion rotation{1, 0, 0, 0};
        std::vector<engine::Vector3> childScales;
    };
    enum class Shake { Spoiler, Engine, Exhaust };

    const Tune* Catalogue(TuneType type, int index) const;
    // Power bookkeeping of an exhaust, spoiler, engine or rims fitting after its visual step.
    void FitPowered(const Tune& tune, float& partPower, engine::GameObject* model);
    void AddCarPart(const CarPart& part);
    engine::GameObject* DropModelIn(const std::vector<engine::Ref<engine::GameObject>>& list,
                                    engine::Ref<engine::GameObject>& current, const Tune& tune,
                                    const engine::Vector3& startOffset, Shake shake);
    void ResetToHome(engine::GameObject& model);
    void Bounce(engine::Transform& t);
    void PunchBody(const engine::Vector3& punch, float duration);
    void BodySpoilerShake(engine::GameObject& m);
    void BodyEngineShake(engine::GameObject& m);
    void BodyExhaustShake(engine::GameObject& m);
    void UpdateTransitionValue(float value);
    void BodyColorOnComplete(const engine::Color& c);
    void CoatingOnComplete(const std::string& t);
    void LeftTyreOperation(int rimIndex);
    void RightTyreOperations(int rimIndex);
    void UpdateWindowTransitionValue(float value);
    void WindowColorOnComplete(const engine::Color& c);
    // A paint sweep of `renderer`'s own material to colour c.
    void SweepColor(engine::MeshRenderer* renderer, const engine::Color& c, bool window);
    void ReEvaluateGates();

    std::shared_ptr<engine::Material> carBodyMaterial;  // no behaviour
    engine::Ref<engine::GameObject> currentExhaust;
    engine::Ref<engine::GameObject> currentSpoiler;
    engine::Ref<engine::GameObject> currentEngine;
    std::unordered_map<const engine::GameObject*, ModelHome> homes_;
    // The body's running punch; a new one completes it first, so that the body never keeps a
    // tilt from two punches overlapping. The same for the label's punch.
    engine::TweenHandle bodyPunch_;
    engine::TweenHandle labelPunch_;

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;

public:
    // ICarTuningManager
    engine::Ref<CarTuningManager> CarTuningManagerRef() override { return this; }
    engine::Text* GetPowerText() const override { return powerText.Get(); }
};

}  // namespace game
