/*
 * Holds the tier labels as compile-time string views, so comparing against them compares their
 * text.
 */
#pragma once
#include <string_view>

namespace game {

class CarTier {
public:
    static constexpr std::string_view Tier_B = "B";
    static constexpr std::string_view Tier_A = "A";
    static constexpr std::string_view Tier_S = "S";
    static constexpr std::string_view Tier_S_Plus = "S+";
};

}  // namespace game
