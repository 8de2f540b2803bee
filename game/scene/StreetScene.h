#pragma once
// The street race's scene: the winding road and its mesh, the finish line, the player's car (the
// garage's selected car), the candidate racers and the racer's look-ahead trigger, the obstacle
// cars, the hit particles, the camera rig and the race's interface. Building it starts the race.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/config/GameSetup.h"
#include "engine/core/Scene.h"
#include "game/scene/StreetContent.h"

namespace game {

class RaceManager;

// garageCars: the car model of each garage podium, in garage order; the stored
// "selectedCarID" picks the player's car among them (an index out of range logs one line and
// takes the first). Returns the race manager, whose race has started.
RaceManager* BuildStreetScene(engine::Scene& scene, const StreetContent& content,
                              const std::vector<std::string>& garageCars);

// The state answer's street group.
nlohmann::ordered_json StreetState(const RaceManager& race);
// The street scene's protocol commands (state, with the street group).
void RegisterStreetCommands(engine::GameCommands& commands, engine::Scene& scene);
// The hosts' set-up for the street scene, as SetUpGame is for the game's: on a content fault
// prints one line and returns false.
bool SetUpStreet(engine::Scene& scene, const engine::GameConfig& config, engine::GameCommands& commands);

}  // namespace game
