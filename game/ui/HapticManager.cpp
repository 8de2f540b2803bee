/*
 * Hands the pulse to what Feedback() returns, checking no setting here.
 */
#include "game/ui/HapticManager.h"

#include "game/core/Feedback.h"

namespace game {

void HapticManager::Haptic(engine::HapticKind type) { Feedback().Haptic(type); }

}  // namespace game
