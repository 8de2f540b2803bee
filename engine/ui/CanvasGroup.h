#pragma once
// Fades and switches a whole subtree of the interface at once.
//
// Groups nest: an element's alpha is the product of the alphas of the enabled groups on its
// object and its ancestors, and it is interactable (or blocks raycasts) only when all of them
// are. A group with ignoreParentGroups ends the chain: the groups above it do not count.
// A group with alpha 0 that still blocks raycasts stays in the pointer's way.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the groups over this object (its own included) make of it.
    static State Combined(const GameObject& object);
    // Those groups, nearest first.
    static std::vector<const CanvasGroup*> Chain(const GameObject& object);
};

}  // namespace engine
