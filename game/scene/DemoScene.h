#pragma once
// A small scene that shows the engine working until the game's own scene is assembled.
#include "engine/app/HeadlessHost.h"

namespace game {

bool BuildDemoScene(engine::Scene& scene, engine::Protocol& protocol, const engine::AppOptions& options);

}  // namespace game
