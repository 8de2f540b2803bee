#include "game/core/Level.h"

#include "game/core/GameManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/progression/UpgradeUI.h"
#include "game/runner/GateGroup.h"
#include "game/runner/HandSlideController.h"
#include "game/runner/PlayerController.h"
#include "game/ui/UIManager.h"

namespace game {

void Level::InitializeWithSettings(const LevelData& data, const std::string& gatePrefab) {
    levelData_ = data;
    gatePrefab_ = gatePrefab;
    gateGroups.clear();
}

void Level::Initialize() {
    GameManager& game = *GameManager::Instance;
    if (game.uiManager->handSlide) game.uiManager->handSlide->ShowCanvasGroup();
    game.upgradeManager->upgradeUI->FadeInUpgradeCanvas();
    for (const engine::Ref<GateGroup>& group : gateGroups)
        if (group) group->Initialize();
    SetLevelCar(game.InstantiatePlayer());
}

void Level::ChangeLevelCar() { SetLevelCar(GameManager::Instance->InstantiatePlayer()); }

void Level::ChangeLevelCar(int index) { SetLevelCar(GameManager::Instance->InstantiatePlayer(index)); }

void Level::SetLevelCar(PlayerController* car) {
    levelCar = car;
    if (car && car->splineFollower) car->splineFollower->spline = levelSplineComputer;
}

}  // namespace game
