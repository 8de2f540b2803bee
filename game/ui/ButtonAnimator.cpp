/*
 * Scales a button between its resting size and a pressed size, working from the scale and size
 * kept in Awake. Pointer events lead to ScaleTo, whose tween calls FitPlaceholder on its updates
 * to resize the child touch area the opposite way. Because each target is computed from the kept
 * values and not from the current ones, quick repeated presses do not add up.
 */
#include "game/ui/ButtonAnimator.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void ButtonAnimator::Awake() {
    _button = gameObject().GetComponent<engine::Button>();
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    _transform = &transform();
    _originalScale = transform().localScale;
    if (_rectTransform) _originalSizeDelta = _rectTransform->sizeDelta;

    engine::GameObject* area = engine::Scene::Current().CreateGameObject("ClickableArea", &transform());
    auto* rect = area->AddComponent<engine::RectTransform>();
    area->transform().localScale = {1, 1, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->anchorMin = {0.5f, 0.5f};
    rect->anchorMax = {0.5f, 0.5f};
    rect->SetAnchoredPosition({0, 0});
    // Starts at the button's own size, which stays {0, 0} when the object has no RectTransform.
    rect->sizeDelta = _originalSizeDelta;
    // Clear, yet a raycast target: it takes touches for the button.
    auto* image = area->AddComponent<engine::Image>();
    image->color = {0, 0, 0, 0};
    clickableAreaPlaceholder = image;

    if (_button) {
        _button->onPointerDown.AddListener(*this, [this] { OnPointerDown(); });
        _button->onPointerUp.AddListener(*this, [this] { OnPointerUp(); });
    }
}

void ButtonAnimator::OnPointerDown() {
    // A button that is disabled or not interactable shows no press.
    if (!_button || !_button->IsInteractable() || !_button->isActiveAndEnabled()) return;
    ScaleTo(buttonScaleOnPointerDown, engine::Ease::OutBack);
}

void ButtonAnimator::OnPointerUp() {
    if (!_button || !_button->IsInteractable() || !_button->isActiveAndEnabled()) return;
    ScaleTo(1.0f, engine::Ease::OutBounce);
}

void ButtonAnimator::ScaleTo(float scale, engine::Ease ease) {
    if (!_transform) return;
    // Ends the tween still running on this transform; otherwise a release soon after a press would
    // leave two tweens writing the same scale.
    engine::Tween::KillTarget(*_transform);
    // Unscaled: the buttons of the paused settings panel move too.
    engine::Tween::Scale(*_transform, _originalScale * scale, 0.2f)
        .SetEase(ease)
        .SetUpdate(true)
        .OnUpdate([this] { FitPlaceholder(); });
}

void ButtonAnimator::FitPlaceholder() {
    if (!clickableAreaPlaceholder || !_transform) return;
    const float now = glm::length(_transform->localScale);
    // Avoids dividing by zero when the button is scaled to nothing; the area then keeps its last
    // size.
    if (now <= 1e-6f) return;
    auto* rect = clickableAreaPlaceholder->gameObject().GetComponent<engine::RectTransform>();
    // ScaleTo changes all axes by one factor, so the ratio of lengths is the inverse of that
    // factor. At 0.8 it is 1 / 0.8 = 1.25: a width of 200 becomes 250, and 250 * 0.8 is 200 again
    // on screen.
    if (rect) rect->sizeDelta = _originalSizeDelta * (glm::length(_originalScale) / now);
}

}  // namespace game
