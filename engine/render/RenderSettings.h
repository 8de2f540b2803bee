#pragma once
// The world's look that no single object owns: the sky, the ambient light and the fog.
//
// The sky material's shader is "Sky": "_TopColor" overhead, "_MiddleColor" at the horizon and
// "_BottomColor" below it (a missing top is a deeper shade of the middle, a missing bottom the
// middle itself). Without a sky the first camera's background colour fills the screen. Fog fades
// distant surfaces towards the horizon colour (the sky's middle colour, or that background)
// between the two distances, metres from the camera. The game sets these at start and changes
// the sky's colours per city.
#include <memory>

#include "engine/core/Color.h"

namespace engine {

class Material;

struct RenderSettings {
    static inline std::shared_ptr<Material> skybox;
    static inline Color ambientLight{0.45f, 0.47f, 0.53f, 1.0f};
    static inline bool fog = true;
    static inline float fogStartDistance = 80.0f;
    static inline float fogEndDistance = 320.0f;
    // For checks of the picture: the sky (and the first camera's clear) drawn in kSkyKey, so
    // that every pixel where the sky shows can be counted; fog fades to the key too, so that
    // ground lost in the fog (which a player cannot tell from the sky) counts as well.
    static inline bool skyKey = false;
    static constexpr Color kSkyKey{1.0f, 0.0f, 1.0f, 1.0f};

    static void Reset() {
        skybox.reset();
        ambientLight = {0.45f, 0.47f, 0.53f, 1.0f};
        fog = true;
        fogStartDistance = 80.0f;
        fogEndDistance = 320.0f;
        skyKey = false;
    }
};

}  // namespace engine
