#pragma once
// One built level: a copy of a level template with its track, and the player's car on it.
//
// Scene (level template): levelSplineComputer, raceManager, the drift and money meshes and
// markers, cameraIdleParent, cityList. The rest is set while the level is built.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePositioner.h"
#include "game/core/LevelData.h"

namespace game {

class CarTuningManager;
class DragRaceManager;
class GateGroup;
class PlayerController;

class Level : public engine::Component {
public:
    engine::Ref<PlayerController> levelCar;
    engine::Ref<DragRaceManager> raceManager;
    // Built by the layout, in track order.
    std::vector<engine::Ref<GateGroup>> gateGroups;
    engine::Ref<engine::SplineComputer> levelSplineComputer;
    engine::Ref<engine::SplineMesh> driftMesh;
    engine::Ref<engine::SplinePositioner> driftStartIndicator;
    engine::Ref<engine::SplinePositioner> driftEndIndicator;
    engine::Ref<engine::SplineMesh> moneyCollectMesh;
    engine::Ref<engine::SplinePositioner> moneyStartIndicator;
    engine::Ref<engine::SplinePositioner> moneyEndIndicator;
    engine::Ref<engine::Transform> cameraIdleParent;
    std::vector<engine::Ref<engine::GameObject>> cityList;

private:
    int currentCarID = 0;

public:
    // Set by the car's tuning component when it starts.
    engine::Ref<CarTuningManager> carTuningManager;

    // Keeps the record and the gate-group prefab for the layout along the path.
    void InitializeWithSettings(const LevelData& data, const std::string& gatePrefab);
    // Shows the swipe hint and the upgrade buttons, readies the gate groups and creates the
    // player's car on this level's path.
    void Initialize();
    // The level's car created again, as the garage's selected car or as the given car id.
    void ChangeLevelCar();
    void ChangeLevelCar(int index);

    // The record this level was built from.
    const LevelData& levelData() const { return levelData_; }
    const std::string& gatePrefab() const { return gatePrefab_; }

private:
    void SetLevelCar(PlayerController* car);

    LevelData levelData_;
    std::string gatePrefab_;
};

}  // namespace game
