#pragma once
// The collider tags of the street race, beside the game's own "Player".
#include <string_view>

#include "game/core/Tags.h"

namespace game {

class StreetTags {
public:
    static constexpr std::string_view Player = Tags::Player;
    static constexpr std::string_view AIPlayer = "AIPlayer";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr std::string_view Finish = "Finish";
};

}  // namespace game
