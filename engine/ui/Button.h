#pragma once
// A push button: click listeners added in code, and pointer down and up listeners.
// While it is not interactable (its own flag or a canvas group over it) it ignores the pointer:
// no down, no click; an up follows every down it took.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    // What a tap on the button does: down, up and click, each as the pointer would send it.
    void Press();

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;

private:
    bool pressed_ = false;
};

}  // namespace engine
