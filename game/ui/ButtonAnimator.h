#pragma once
// A press animation for a button: it shrinks while held and springs back when released, while a
// clear "ClickableArea" child grows as it shrinks, so the touch area stays the same on screen.
//
// Scene: on an object with a Button and a RectTransform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ButtonAnimator : public engine::Component {
public:
    float buttonScaleOnPointerDown = 0.8f;

    // Keeps the button, its size and scale, and makes the placeholder.
    void Awake() override;

    void OnPointerDown();
    void OnPointerUp();

private:
    // Tweens to `scale` times the kept scale; the placeholder follows every step.
    void ScaleTo(float scale, engine::Ease ease);
    void FitPlaceholder();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Transform> _transform;
    engine::Vector2 _originalSizeDelta{0, 0};
    engine::Vector3 _originalScale{1, 1, 1};
    engine::Ref<engine::Image> clickableAreaPlaceholder;
};

}  // namespace game
