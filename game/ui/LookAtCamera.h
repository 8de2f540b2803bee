#pragma once
// Keeps an object's forward axis pointing straight away from the main camera, so a label on it
// reads the right way round from the camera.
#include "engine/core/Component.h"

namespace game {

class LookAtCamera : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
