#pragma once

namespace game {

// The car models a podium can show; also the order of a podium's CarObjects.
enum class PodiumCars {
    BMW = 0,
    C63 = 1,
    Camaro = 2,
    Corvette = 3,
    Dacia = 4,
    Lamborghini = 5,
    R8 = 6,
    R35 = 7,
    Rx7 = 8,
    Spider = 9,
    Supra = 10,
};

inline constexpr int kPodiumCarsCount = 11;

}  // namespace game
