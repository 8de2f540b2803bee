#pragma once
// The headless host: fixed frame time, no window, no sound; driven by the protocol.
#include <functional>
#include <istream>
#include <ostream>

#include "engine/app/Options.h"
#include "engine/app/Protocol.h"
#include "engine/config/GameSetup.h"

namespace engine {

// Reads commands from `in` until quit or end of input; answers on `out`, flushed.
// Returns the process exit code.
int RunHeadless(const AppOptions& options, const GameSetup& setup, std::istream& in, std::ostream& out);

}  // namespace engine
