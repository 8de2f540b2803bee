#pragma once
// The drag race set-up of one level. A level's own set-up registers itself with the game
// manager when it starts; the race itself comes with the drag race.
#include "engine/core/Component.h"

namespace game {

class DragRaceManager : public engine::Component {};

}  // namespace game
