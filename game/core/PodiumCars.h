#pragma once
#include <array>
#include <string_view>

#include "game/core/CarTier.h"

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

// The model names, in enumeration order, as content and the model library spell them.
inline constexpr std::array<std::string_view, kPodiumCarsCount> kPodiumCarsNames{
    "BMW", "C63", "Camaro", "Corvette", "Dacia", "Lamborghini", "R8", "R35", "Rx7", "Spider", "Supra"};

constexpr std::string_view PodiumCarsName(PodiumCars car) {
    return kPodiumCarsNames[static_cast<size_t>(car)];
}

// The tier letter of each model, in enumeration order.
inline constexpr std::array<std::string_view, kPodiumCarsCount> kPodiumCarsTiers{
    CarTier::Tier_A, CarTier::Tier_A,      CarTier::Tier_A,      CarTier::Tier_S,
    CarTier::Tier_B, CarTier::Tier_S_Plus, CarTier::Tier_S_Plus, CarTier::Tier_S_Plus,
    CarTier::Tier_B, CarTier::Tier_B,      CarTier::Tier_S};

constexpr std::string_view PodiumCarsTier(PodiumCars car) {
    return kPodiumCarsTiers[static_cast<size_t>(car)];
}

}  // namespace game
