#pragma once
// One catalogue entry of the tuning manager.
#include <string>

#include "engine/core/Color.h"
#include "game/core/TuneType.h"

namespace game {

struct Tune {
    // Model of the car's list for this kind; for Color and Window a position in the same
    // catalogue list, whose entry holds the colour.
    int index = 0;
    std::string icon;  // sprite name
    float powerIncrease = 0.0f;
    TuneType type = TuneType::Exhaust;
    engine::Color color = engine::Color::white;

    // The base power plus the remote adjustment, which applies to every entry alike (also to
    // entries whose base is 0).
    float GetPowerIncrease() const;
};

}  // namespace game
