/*
 * Reads the vibration setting at each call and drops the pulse silently when it is off or no scene
 * is current.
 */
#include "game/ui/HapticManager.h"

#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "game/core/GameManager.h"

namespace game {

void HapticManager::Haptic(engine::HapticKind type) {
    if (!GameManager::IsVibrationEnabled || !engine::Scene::HasCurrent()) return;
    engine::Scene::Current().System<engine::Services>().haptics().Pulse(type);
}

}  // namespace game
