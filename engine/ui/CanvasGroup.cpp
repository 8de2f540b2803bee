/*
 * Climbs from an object through its ancestors to gather the enabled groups, then folds them into
 * one state; with no groups, that state is opaque, interactable and blocking.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<const CanvasGroup*> CanvasGroup::Chain(const GameObject& object) {
    std::vector<const CanvasGroup*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            chain.push_back(g);
            // Breaking waits until the whole object is read, so its other groups still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return chain;
}

CanvasGroup::State CanvasGroup::Combined(const GameObject& object) {
    State s;
    for (const CanvasGroup* g : Chain(object)) {
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

}  // namespace engine
