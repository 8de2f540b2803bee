// geargate: the window host, or the headless host with --headless.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/app/HeadlessHost.h"
#include "engine/app/HostSetup.h"
#include "engine/app/Replay.h"
#include "engine/config/Settings.h"
#include "engine/render/assets/ModelLibrary.h"
#include "game/scene/Content.h"
#include "game/scene/GameScene.h"
#include "game/scene/StreetContent.h"
#include "game/scene/StreetScene.h"

#ifdef GEARGATE_WINDOW_HOST
#include "engine/app/WindowHost.h"
#endif

#ifndef GEARGATE_VERSION
// Used only when the build does not define the version itself; the --version branch below prints
// it as a string literal.
#define GEARGATE_VERSION "0.0.0"
#endif

// Each failure caught here prints one line to stderr and returns 2, while help, version and the
// content check return 0. Once a host or replay starts, its return value becomes the exit code.
int main(int argc, char** argv) {
    std::string error;
    auto options = engine::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "geargate: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::UsageText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("geargate %s\n", GEARGATE_VERSION);
        return 0;
    }
    // Runs before LoadSettings and before the scene name is read, so whatever the replay puts into
    // the options is in place for both.
    if (!options->replay.empty() && !engine::LoadReplayOptions(*options, error)) {
        std::fprintf(stderr, "geargate: %s\n", error.c_str());
        return 2;
    }
    if (auto settingsError = engine::LoadSettings(*options)) {
        std::fprintf(stderr, "geargate: %s\n", settingsError->c_str());
        return 2;
    }
    // This content is not handed on to the host: loading it here makes a bad file end the program
    // with a message before any scene is set up.
    game::Content content;
    if (auto contentError = game::LoadContent(engine::ContentDir(), content)) {
        std::fprintf(stderr, "geargate: %s\n", contentError->c_str());
        return 2;
    }
    // The street race's own file matters only to the street scene and to the check.
    if (options->checkContent || options->scene == "street") {
        const std::vector<std::string> models = game::GameModels().CarNames();
        game::StreetContent street;
        if (auto streetError = game::LoadStreetContent(engine::ContentDir(), street, &models)) {
            std::fprintf(stderr, "geargate: %s\n", streetError->c_str());
            return 2;
        }
    }
    // Placed after both loads, so "content ok" covers the street file too, whichever scene was
    // chosen.
    if (options->checkContent) {
        std::puts("content ok");
        return 0;
    }
    // Any scene name other than "street" gets the main game's setup.
    const auto setUp = options->scene == "street" ? game::SetUpStreet : game::SetUpGame;
    // Tested before the headless flag, so a replay also runs in a build without a window host.
    if (!options->replay.empty()) return engine::RunReplay(*options, setUp, std::cout);
    if (!options->headless) {
#ifdef GEARGATE_WINDOW_HOST
        return engine::RunWindow(*options, setUp);
#else
        std::fprintf(stderr, "geargate: this build has no window host (no GLES 3 or GLFW); use --headless\n");
        return 2;
#endif
    }
    // An empty script or "-" reads commands from standard input; any other value is a file path,
    // opened below.
    if (options->script.empty() || options->script == "-")
        return engine::RunHeadless(*options, setUp, std::cin, std::cout);
    std::ifstream file(options->script);
    if (!file) {
        std::fprintf(stderr, "geargate: cannot read script %s\n", options->script.c_str());
        return 2;
    }
    return engine::RunHeadless(*options, setUp, file, std::cout);
}
