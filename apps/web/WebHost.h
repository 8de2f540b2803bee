#pragma once
// The browser host: the page's animation frames drive the scene, the canvas is the screen,
// fingers and the mouse are touches, localStorage keeps the preferences and Web Audio plays the
// sound. The page reaches the game through geargate_command (window.geargate in the page).
#include <functional>

#include "engine/app/HeadlessHost.h"

namespace engine {

// Builds the scene and hands the frame loop to the browser; returns only when the start
// failed (the exit code), since the loop outlives main. The sprites the first frame does not
// show are painted over the frames after it. afterFirstFrame, when given, is work kept out of
// the start: called once a frame after those, until it returns false.
int RunBrowser(const AppOptions& options, const GameSetup& setup, std::function<bool()> afterFirstFrame = {});

}  // namespace engine
