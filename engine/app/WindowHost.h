#pragma once
// The window host: a resizable GLFW window (portrait 540 x 960 unless --screen says otherwise)
// with an OpenGL ES 3 context and vsync, drawn by the GL backend. The game's screen is the
// window's portrait frame (GameFrame): a window of another shape, or resized to one, shows the
// game centred in it with a backdrop around, and a press outside the frame reaches nothing.
//
// Input: the left mouse button held is touch 0 at the pointer (a touch screen's first finger
// arrives the same way); the space bar, Escape and Return are keys. Escape or the close button
// ends the run, and the preference store is closed before RunWindow returns. Frame time is the
// measured time between frames. Once the window is up the host prints one line on standard
// error; the console's lines are echoed there too.
//
// With --script FILE the protocol's commands of the file run first, answered on standard output
// as in the headless host; the frames they step are drawn (touch coordinates are the game's
// screen pixels, as headless). A quit command ends the run there.
//
// With --screenshot FILE the host then renders --frames N frames (at least one) at the fixed
// frame time 1/--fps, so that the picture does not depend on the machine's speed, writes the
// last one (the whole window, backdrop included) as a PNG and returns.
#include "engine/app/HeadlessHost.h"
#include "engine/app/Options.h"

namespace engine {

// Builds the game with setup and runs until the window is closed. Returns the exit code: 0, or
// 1 with one line on standard error when there is no display or no GLES 3 context.
int RunWindow(const AppOptions& options, const GameSetup& setup);

}  // namespace engine
