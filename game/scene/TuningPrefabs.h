#pragma once
// The tuning's parts of the scene: the gate group prefab, what a car carries for its tuning
// visuals and fly texts, and the tuning's members of the protocol's state answer.
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "game/scene/Content.h"

namespace game {

struct CarRig;
class CarTuningManager;
class Level;

// Registers "GateGroup": a pair and a single gate on a spline positioner, with tuning.json's
// gateGroup colours.
void RegisterTuningPrefabs(engine::Scene& scene, const Content& content);
// On a car template that already carries its CarTuningManager and power label: the wheels,
// animation rims, part models, body and window renderers and rim meshes of the rig, the body
// textures, the punch settings and a PowerText with its pool of fly texts. The template's
// initial... fields (initialSpoiler, ...) give the SetInitial... positions.
void ExtendCarForTuning(engine::Scene& scene, engine::GameObject& root, const CarRig& rig,
                        const CarTemplate& carTemplate, const CarTuningSettings& look);
// Nothing yet: the catalogue is filled by the scene, the fly-text pool lives on each car.
void AddTuningManagers(engine::Scene& scene, engine::GameObject& managers, const Content& content);

// The state answer's "gates": one entry per gate group of the level in track order, with its
// distance and its gates' name, shown, type, index, power, net, text and color.
nlohmann::json GatesState(const Level& level);
// The state answer's "tuning.parts": the kinds in the part list, in order.
nlohmann::json CarPartsState(const CarTuningManager& tuning);

}  // namespace game
