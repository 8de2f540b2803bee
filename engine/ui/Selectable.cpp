/*
 * Decides whether a control reacts, asking the canvas groups only when its own flag is set.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Combined(gameObject()).interactable;
}

}  // namespace engine
