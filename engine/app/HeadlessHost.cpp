#include "engine/app/HeadlessHost.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace engine {

int RunHeadless(const AppOptions& options, const GameSetup& setup, std::istream& in, std::ostream& out) {
    Screen::width = options.screenWidth;
    Screen::height = options.screenHeight;
    Screen::dpi = options.dpi;
    InputHost::Reset();
    Random::InitState(options.seed);
    Scene scene;
    Protocol protocol(scene, 1.0f / static_cast<float>(options.fps));
    if (setup && !setup(scene, protocol, options)) return 1;
    std::string line;
    while (!protocol.quitRequested() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << protocol.HandleLine(line).dump() << '\n';
        out.flush();
    }
    return 0;
}

}  // namespace engine
