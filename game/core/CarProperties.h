#pragma once

namespace game {

// A car's figures in the garage and the drag race.
struct CarProperties {
    float TopSpeed = 0.0f;
    float Acceleration = 0.0f;
    float Handling = 0.0f;

    // The property bars fill to the maxima.
    static constexpr float TopSpeedMin = 80.0f;
    static constexpr float TopSpeedMax = 180.0f;
    static constexpr float AccelerationMin = 5.0f;
    static constexpr float AccelerationMax = 15.0f;
    static constexpr float HandlingMin = 1.0f;
    static constexpr float HandlingMax = 20.0f;

    bool operator==(const CarProperties&) const = default;
};

}  // namespace game
