#pragma once
// A control the pointer can operate (button, slider, drop-down).
//
// The event system sends the pointer to the nearest active, enabled control at or above the
// topmost element hit: down when pressed, up when released, click when released over the same
// control. A control that is not interactable takes the pointer and does nothing with it, so a
// disabled button in front of another one does not pass the press on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Graphic;

class Selectable : public Component {
public:
    bool interactable = true;
    // The graphic tinted by the control's state, for the renderer.
    Ref<Graphic> targetGraphic;

    // Its own flag and every canvas group over it.
    bool IsInteractable() const;

    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
};

}  // namespace engine
