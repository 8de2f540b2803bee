#pragma once
// How fitted parts appear on one car: models dropping into place with their shakes, the rims
// rolling onto the wheels, paint and coating sweeps, knocked-off parts vanishing and the body's
// nod at an upgrade. It keeps no power: CarTuningManager owns it, decides what is fitted and
// binds every tween here to itself.
//
// Scene (car template, set on the manager's `visuals`): carBody, the four tyres (each with a
// MeshFilter showing its rim) and the four animation rims (with a MeshFilter), exhaustList,
// spoilerList and engineList (addressed by Tune::index), bodyMesh and windowMesh,
// leftRimMeshList and rightRimMeshList (by Tune::index), bodyTextureList (by the coating's
// catalogue position), the punch settings, whiteTexture and the five shader property names.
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
#include "game/tuning/Tune.h"

namespace engine {
class ReferenceList;
}

namespace game {

class CarPartVisuals {
public:
    // `owner` holds this and outlives it; tweens are bound to it.
    explicit CarPartVisuals(engine::Component& owner) : owner_(owner) {}
    CarPartVisuals(const CarPartVisuals&) = delete;
    CarPartVisuals& operator=(const CarPartVisuals&) = delete;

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
    // Recorded when the car starts.
    engine::Vector3 initialBodyRotation{0, 0, 0};

    // Scales the animation rims to zero and records the body's angles.
    void Start();
    // An exhaust, spoiler or engine entry: its model (by Tune::index) drops in and the body
    // shakes; the model shown, or null when the car has none for it (with a line) or the kind
    // has no model.
    engine::GameObject* ShowModel(const Tune& tune);
    // The rims of catalogue model `rimIndex` roll onto the wheels (at once without the rig).
    void ShowRims(int rimIndex);
    void PaintBody(const engine::Color& c);
    void TintWindows(const engine::Color& c);
    // The coating at position `index` of bodyTextureList; a line when there is none.
    void Coat(int index);
    // A knocked-off part swells and shrinks to nothing (its direct children instead, when it
    // has any); it stays switched on at zero scale.
    void ScaleDownObject(engine::GameObject& part);
    // Meanwhile the part flies off the car: up, back and out to its side, tumbling.
    void KnockOff(engine::GameObject& part);
    // The nod of the body when an upgrade is bought with money.
    void ShakeBodyOnUpgrade();
    void DescribeReferences(engine::ReferenceList& refs) const;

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

    engine::Component& owner_;
    std::shared_ptr<engine::Material> carBodyMaterial;  // no behaviour
    engine::Ref<engine::GameObject> currentExhaust;
    engine::Ref<engine::GameObject> currentSpoiler;
    engine::Ref<engine::GameObject> currentEngine;
    std::unordered_map<const engine::GameObject*, ModelHome> homes_;
    // The body's running punch; a new one completes it first, so that the body never keeps a
    // tilt from two punches overlapping.
    engine::TweenHandle bodyPunch_;
};

}  // namespace game
