#include "game/runner/GateGroup.h"

#include "engine/core/GameObject.h"

namespace game {

void GateGroup::Initialize() { gameObject().SetActive(true); }

}  // namespace game
