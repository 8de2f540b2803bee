#pragma once
// The collider tags that trigger handlers compare the other collider against. Constant
// from the start of the program, so they are safe to use from any static initialiser.
#include <string_view>

namespace game {

class Tags {
public:
    static constexpr std::string_view Player = "Player";
    // The drag race opponent, on the finish trigger.
    static constexpr std::string_view AIPlayer = "AIPlayer";
    static constexpr std::string_view Gate = "Gate";
    static constexpr std::string_view RunnerEnd = "RunnerEnd";
    static constexpr std::string_view NosObject = "NosObject";
    // Reserved: no handler compares it.
    static constexpr std::string_view PartRemoverObstacle = "PartRemoverObstacle";
    static constexpr std::string_view BrickWallCollider = "BrickWallCollider";
    static constexpr std::string_view DriftStartCollider = "DriftStartCollider";
    static constexpr std::string_view DriftEndCollider = "DriftEndCollider";
    static constexpr std::string_view MoneyObject = "MoneyObject";
    static constexpr std::string_view MoneyStartCollider = "MoneyStartCollider";
    static constexpr std::string_view MoneyEndCollider = "MoneyEndCollider";
};

}  // namespace game
