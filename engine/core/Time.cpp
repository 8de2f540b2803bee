/*
 * Puts the static clock back to its starting values; maximumDeltaTime keeps its current setting.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = fixedTime = 0.0;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
    inFixedTimeStep = false;
}

}  // namespace engine
