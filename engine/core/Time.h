#pragma once
// Frame time, as every component reads it. The scene advances it once per frame.
#include "engine/core/Signal.h"

namespace engine {

struct Time {
    // Scaled frame time in seconds (the fixed step inside FixedUpdate).
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    // Seconds since the scene started; double so long sessions keep millisecond steps.
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    // 0 freezes scaled time, fixed steps, scaled tweens, scaled waits and timed invocations.
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    // The frame time is capped here before scaling, as after a stall.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

struct Application {
    // Recorded for the host; -1 means the platform's default.
    static inline int targetFrameRate = -1;
    // The host reports going to the background (true) and coming back (false), as a browser
    // tab hidden and shown. The headless host never raises it.
    static inline Signal<bool> pauseChanged;
};

}  // namespace engine
