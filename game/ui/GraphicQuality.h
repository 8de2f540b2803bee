#pragma once
// The graphics quality levels, as the drop-down's option positions.
namespace game {

enum class GraphicQuality { Low = 0, Mid = 1, High = 2 };

}  // namespace game
