#pragma once
// One built level: a copy of a level template with its track, and the player's car on it. The
// layout places what varies from level to level along the track: gate groups, the drift and
// money sections with their coins, nitro bottles and brick walls.
//
// Scene (level template): levelSplineComputer, raceManager, the drift and money meshes and
// markers, cameraIdleParent, cityList. The rest is set while the level is built.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePath.h"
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
    engine::Ref<engine::SplinePath> levelSplineComputer;
    engine::Ref<engine::SplineMesh> driftMesh;
    engine::Ref<engine::SplinePositioner> driftStartIndicator;
    engine::Ref<engine::SplinePositioner> driftEndIndicator;
    engine::Ref<engine::SplineMesh> moneyCollectMesh;
    engine::Ref<engine::SplinePositioner> moneyStartIndicator;
    engine::Ref<engine::SplinePositioner> moneyEndIndicator;
    // Optional: nothing reads it yet.
    engine::Ref<engine::Transform> cameraIdleParent;
    // Optional: nothing reads it yet.
    std::vector<engine::Ref<engine::GameObject>> cityList;

private:
    int currentCarID = 0;

public:
    // Set by the car's tuning component when it starts.
    engine::Ref<CarTuningManager> carTuningManager;

    // The layout along the path, from the record; gatePrefab names the gate-group prefab.
    // Gate slots stand from 30 m after the start to 45 m before the end; slots inside a
    // section are skipped. Coins come from the pool, bottles and walls are children.
    void InitializeWithSettings(const LevelData& data, const std::string& gatePrefab);
    // Shows the swipe hint and the upgrade buttons, readies the gate groups and creates the
    // player's car on this level's path.
    void Initialize();
    // The level's car created again, as the garage's selected car or as the given car id.
    void ChangeLevelCar();
    void ChangeLevelCar(int index);
    // Every gate group in track order shows its net powers and colours again.
    void ReEvalueteGatePowersAndColors();
    // The runner end: the car's camera glides under the drag race camera holder over 0.5 s,
    // then OnCameraMovementEnd hands the car over.
    void SwitchToDragRaceGame();
    void OnCameraMovementEnd();

    // The record this level was built from.
    const LevelData& levelData() const { return levelData_; }
    const std::string& gatePrefab() const { return gatePrefab_; }

private:
    void SetLevelCar(const engine::Ref<PlayerController>& car);
    // The section's mesh clipped between its markers, placed at the record's distances.
    void ShowSection(engine::SplineMesh* mesh, engine::SplinePositioner* start, engine::SplinePositioner* end,
                     engine::Vector2 startEnd, float height);
    void PlaceCoins(engine::Vector2 startEnd);
    void PlaceGateGroups();
    // A child of the level placed at distance y, x sideways and height up; null when the
    // prefab cannot be made.
    template <class T>
    T* PlaceOnTrack(const std::string& prefab, float x, float y, float height);

    LevelData levelData_;
    std::string gatePrefab_;

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
