/*
 * Names the three upgrades that Car::Upgrade maps to level fields.
 */
#pragma once

namespace game {

enum class CarUpgradeType { TOPSPEED = 0, HANDLING = 1, ACCELERATION = 2 };

}  // namespace game
