#pragma once
// The ear of the scene. Its volume is global: every source sounds at its own volume times this
// one, so 0 silences everything (sources keep playing, unheard). Held per scene, read and set
// through the current scene.
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    static float volume();
    static void SetVolume(float value);
};

}  // namespace engine
