#include "game/runner/HandSlideController.h"

#include "engine/core/ReferenceList.h"
#include "engine/tween/ModelTweens.h"
#include "engine/tween/Tween.h"

namespace game {

void HandSlideController::ShowCanvasGroup() {
    handSliderGroup->alpha = 1.0f;
    // Every show would add one more endless slide, and restarting them all keeps them in
    // step anyway: one slide is the same picture without the pile-up.
    engine::Tween::Kill(kSlideTweenId);
    engine::Transform& hand = handObject->transform();
    hand.localPosition.x = leftPositionX;
    engine::Tween::LocalMoveX(hand, rightPositionX, 1.0f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(kSlideTweenId);
    engine::Tween::Restart(kSlideTweenId);
}

void HandSlideController::HideCanvasGroup() {
    engine::Tween::Pause(kSlideTweenId);
    engine::ModelTween::Fade(*handSliderGroup, 0.0f, 0.5f);
}

void HandSlideController::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("handSliderGroup", handSliderGroup);
    refs.Required("handObject", handObject);
}

}  // namespace game
