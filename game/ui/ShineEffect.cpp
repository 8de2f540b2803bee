/*
 * Sweeps a highlight over an image by tweening one float of its material from 0 to 1. Awake
 * fetches or creates the material, Start writes the look, and OnEnable plays the sweep unless the
 * mode is Manual. Without an Image there is no material and playing does nothing.
 */
#include "game/ui/ShineEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

void ShineEffect::Awake() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    if (!image->material) image->material = std::make_shared<engine::Material>("Shine", "UIShine");
    _material = image->material;
    // Present from the start, so the renderer knows the image shines.
    _material->SetFloat(kShineLocation, 0.0f);
}

void ShineEffect::Start() {
    _shineLocationParameterID = kShineLocation;
    if (!_material) return;
    _material->SetFloat("_ShineWidth", shineWidth);
    _material->SetColor("_ShineColor", shineColor);
    _material->SetFloat("_ShinePower", shinePower);
}

void ShineEffect::OnEnable() {
    // Ends a sweep still running from an earlier enable, so two tweens never write the location
    // together.
    if (_shineTween.IsActive()) StopShine();
    if (shineAnimationType == ShineAnimationType::OnEnableSingle)
        PlayShine(false);
    else if (shineAnimationType == ShineAnimationType::OnEnableLoop)
        PlayShine(true);
}

void ShineEffect::OnDisable() {
    // Just the single mode is stopped and reset here; a looping or manual sweep is left to its
    // tween.
    if (shineAnimationType == ShineAnimationType::OnEnableSingle) StopShine();
}

void ShineEffect::OnDestroy() {
    if (_shineTween.IsActive()) _shineTween.Kill();
}

void ShineEffect::StopShine() {
    if (_shineTween.IsActive()) _shineTween.Kill();
    if (_material) _material->SetFloat(_shineLocationParameterID, 0.0f);
}

void ShineEffect::PlayShine(bool isLoop) {
    if (!_material) return;
    std::shared_ptr<engine::Material> material = _material;
    const std::string_view property = _shineLocationParameterID;
    // A speed of 2 gives a 0.5 s sweep; the floor of 0.001 turns zero or a negative speed into
    // 1000 s instead of a division by zero.
    _shineTween = engine::Tween::Float(0.0f, 1.0f, 1.0f / std::max(shineSpeed, 1e-3f),
                                       [material, property](float v) { material->SetFloat(property, v); })
                      .SetEase(ease)
                      .SetTarget(*this);
    if (isLoop) _shineTween.SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
