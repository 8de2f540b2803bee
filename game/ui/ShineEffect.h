#pragma once
// A highlight band that sweeps across an image, through the image's own material (the
// renderer's shine pass reads "_ShineLocation", "_ShineWidth", "_ShineColor", "_ShinePower").
//
// Scene: on an object with an Image; the image gets a material of its own if it has none.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace game {

enum class ShineAnimationType { OnEnableSingle = 0, OnEnableLoop = 1, Manual = 2 };

class ShineEffect : public engine::Component {
public:
    static constexpr std::string_view kShineLocation = "_ShineLocation";

    float shineWidth = 0.1f;
    engine::Color shineColor = engine::Color::white;
    float shinePower = 0.5f;
    // Sweeps a second.
    float shineSpeed = 1.0f;
    ShineAnimationType shineAnimationType = ShineAnimationType::OnEnableSingle;
    engine::Ease ease = engine::Ease::Linear;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One sweep from 0 to 1 over 1 / shineSpeed seconds; endless (restarting at 0) when isLoop.
    void PlayShine(bool isLoop);

    // The band's place now, 0 to 1.
    float shineLocation() const { return _material ? _material->GetFloat(kShineLocation) : 0.0f; }

private:
    void StopShine();

    std::shared_ptr<engine::Material> _material;
    // The material's property, as the shader names it; the location is written by name.
    std::string_view _shineLocationParameterID = kShineLocation;
    engine::TweenHandle _shineTween;
};

}  // namespace game
