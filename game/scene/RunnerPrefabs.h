#pragma once
// The runner's parts of the scene: the nitro and wall prefabs, what a level template and a car
// template carry for the runner (the runner end, the drag race car's engine and camera holder,
// the car's controllers, camera, collider, smoke and skids), the touch managers, the runner's
// heads-up texts and its figures for the state answer.
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "game/scene/Content.h"

namespace game {

// Metres across the runner's road (kerb to kerb) and the car's trigger box (x across, z along).
constexpr float kRunnerRoadWidth = 8.0f;
constexpr engine::Vector3 kRunnerCarTrigger{1.9f, 1.4f, 4.3f};

struct CarRig;
class Level;
class PlayerController;
class PoolManager;
class UIManager;

void RegisterRunnerPrefabs(engine::Scene& scene, const Content& content);
void ExtendLevelTemplate(engine::Scene& scene, engine::GameObject& root, Level& level);
void ExtendCarForRunner(engine::Scene& scene, engine::GameObject& root, const CarRig& rig,
                        const CarTemplate& carTemplate);
// Runner managers on the game manager's object (the touch dispatcher and the drag feed).
void AddRunnerManagers(engine::Scene& scene, engine::GameObject& managers);
// The drift pop-up and the money-section counter, on the canvas outside the main screen's
// group (they show while the main screen is hidden).
void BuildRunnerHud(engine::Scene& scene, engine::GameObject& canvas, UIManager& ui);
// The state answer's runner group; coinsPlaced counts the pool's coins out on the track.
nlohmann::ordered_json RunnerState(const PlayerController& car, const PoolManager* pool);

}  // namespace game
