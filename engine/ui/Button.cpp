/*
 * Gates pointer events before they reach listeners: down and click need an active, interactable
 * button, while up needs only a down that was taken.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::Press() {
    // A listener may destroy the button at any step.
    Ref<Button> self(this);
    OnPointerDown();
    if (self) self->OnPointerUp();
    if (self) self->OnPointerClick();
}

void Button::OnPointerDown() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    pressed_ = true;
    onPointerDown.Invoke();
}

void Button::OnPointerUp() {
    // Interactability is not asked here, so a button switched off while held still sends its up.
    if (!pressed_) return;
    pressed_ = false;
    onPointerUp.Invoke();
}

void Button::OnPointerClick() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
