#include "apps/web/WebHaptics.h"

#include <emscripten/emscripten.h>

// clang-format off
// A pulse of first milliseconds, or two with a pause between them. The page may have no
// vibrator, or the browser may refuse before the first gesture: both are silent.
EM_JS(void, geargate_vibrate, (int first, int pause, int second), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    try { navigator.vibrate(second > 0 ? [first, pause, second] : first); } catch (e) {}
});
// clang-format on

namespace engine {

void WebHaptics::Pulse(HapticKind kind) {
    Haptics::Pulse(kind);
    switch (kind) {
        case HapticKind::Selection:
            geargate_vibrate(8, 0, 0);
            break;
        case HapticKind::LightImpact:
            geargate_vibrate(12, 0, 0);
            break;
        case HapticKind::MediumImpact:
            geargate_vibrate(25, 0, 0);
            break;
        case HapticKind::HeavyImpact:
            geargate_vibrate(45, 0, 0);
            break;
        case HapticKind::Success:
            geargate_vibrate(15, 60, 15);
            break;
        case HapticKind::Warning:
            geargate_vibrate(30, 80, 30);
            break;
        case HapticKind::Failure:
            geargate_vibrate(50, 60, 50);
            break;
    }
}

}  // namespace engine
