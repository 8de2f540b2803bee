#pragma once
// One touch as the input handler reports it, copied into every touch event.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace game {

struct TouchInput {
    enum class TouchPhase { Started = 0, Moved = 1, Ended = 2, NotActive = 3 };

    // World positions are (x, y) of the event camera's point for the screen position.
    engine::Vector2 FirstWorldPosition{0, 0};
    engine::Vector2 WorldPosition{0, 0};
    // Pixels, origin at the bottom left, y up.
    engine::Vector2 FirstScreenPosition{0, 0};
    engine::Vector2 ScreenPosition{0, 0};
    // Movement since the previous frame; kept from the last move when a touch begins.
    engine::Vector2 DeltaScreenSize{0, 0};
    engine::Vector2 DeltaWorldSize{0, 0};
    TouchPhase Phase = TouchPhase::NotActive;
    // Seconds the touch has been moving (held still counts as moving).
    float TouchTime = 0.0f;

    // The screen's dots per inch; 109 when the platform reports none.
    static float Dpi() { return engine::Screen::dpi > 0.0f ? engine::Screen::dpi : 109.0f; }
    engine::Vector2 DeltaInchSize() const { return DeltaScreenSize / Dpi(); }
};

}  // namespace game
