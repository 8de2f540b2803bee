#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// "Canvas/Panel/Button": an object named with its parents, so that answers name one object.
inline std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* p = object.transform().parent(); p; p = p->parent())
        path = p->gameObject().name + "/" + path;
    return path;
}

}  // namespace engine
