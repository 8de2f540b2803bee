#pragma once
// The command line of geargate.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool checkContent = false;
    std::string script;  // "-" for standard input
    std::string prefs;   // empty: a fresh in-memory store (headless) or the user data folder
    uint32_t seed = 1;
    int fps = 60;
    std::string remoteConfig;  // a JSON file of remote values
    // The headless host's screen unless --screen gives one; the window host opens at its own
    // size unless screenGiven.
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool screenGiven = false;
    float dpi = 0.0f;
    std::string screenshot;  // window host: write a PNG after `frames` frames and quit
    int frames = 0;
    std::vector<std::pair<std::string, std::string>> settings;  // --set key=value
    std::string scene = "game";                                 // --scene: "game" or "street"
    std::string record;  // --record FILE: write the session's inputs as a replay
    std::string replay;  // --replay FILE: play a replay back headless
    // A replay's recorded text of the user's settings file, read in place of this machine's.
    std::optional<std::string> userSettings;
};

// Parses argv; on a bad option returns nullopt and puts one line into error.
std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error);
const char* UsageText();

}  // namespace engine
