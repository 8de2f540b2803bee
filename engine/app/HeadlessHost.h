#pragma once
// The headless host: fixed frame time, no window, no sound; driven by the protocol.
#include <functional>
#include <istream>
#include <ostream>

#include "engine/app/Options.h"
#include "engine/app/Protocol.h"

namespace engine {

class Scene;

// Builds the game into the scene and registers the game's protocol commands.
using GameSetup = std::function<bool(Scene& scene, Protocol& protocol, const AppOptions& options)>;

// Reads commands from `in` until quit or end of input; answers on `out`, flushed.
// Returns the process exit code.
int RunHeadless(const AppOptions& options, const GameSetup& setup, std::istream& in, std::ostream& out);

}  // namespace engine
