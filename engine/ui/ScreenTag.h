#pragma once
// Names the screen an interface subtree belongs to ("loading", "main", "runner", "race", "end",
// "garage", "dialog", "advert"; "status" for what several screens share), so that a check can
// tell a label shown outside its screen. The nearest tag at or above an element counts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class ScreenTag final : public Component {
public:
    std::string screen;

    // The nearest tag on the object or its ancestors; null when none declares a screen.
    static const ScreenTag* Of(const GameObject& object) {
        for (const Transform* t = &object.transform(); t; t = t->parent())
            if (const ScreenTag* tag = t->gameObject().GetComponent<ScreenTag>()) return tag;
        return nullptr;
    }
    static void Set(GameObject& object, std::string name) {
        ScreenTag* tag = object.GetComponent<ScreenTag>();
        if (!tag) tag = object.AddComponent<ScreenTag>();
        tag->screen = std::move(name);
    }
};

}  // namespace engine
