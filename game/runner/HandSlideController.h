#pragma once
// The swipe hint on the main screen: a hand sliding left and right until the run starts.
//
// Scene: handSliderGroup, handObject, leftPositionX, rightPositionX (local x of the hand).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ManagerInterfaces.h"

namespace game {

class HandSlideController : public engine::Component, public IHandSlideController {
public:
    engine::Ref<engine::CanvasGroup> handSliderGroup;
    engine::Ref<engine::RectTransform> handObject;
    float leftPositionX = 0.0f;
    float rightPositionX = 0.0f;

    // The id of the hand's tween.
    static constexpr int kSlideTweenId = 999;

    void ShowCanvasGroup() override;
    void HideCanvasGroup();
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
