#pragma once
#include <cstdint>

namespace game {

// The part kind a gate fits; the values are stored in level records, so they never change.
enum class TuneType : int32_t {
    Exhaust = 0,
    Spoiler = 1,
    Color = 2,
    Rim = 3,
    Window = 4,
    Engine = 5,
    RearLights = 6,
    FrontLights = 7,
    Coating = 8,
};

}  // namespace game
