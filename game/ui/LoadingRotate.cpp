#include "game/ui/LoadingRotate.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

namespace game {

void LoadingRotate::Start() {
    if (!ibre) return;
    const float duration = engine::Random::Range(2.0f, 5.0f);
    const engine::Vector3 now = ibre->localEulerAngles();
    // Beyond 360: the needle sweeps the long way round, as the angles say.
    engine::Tween::LocalRotate(*ibre, {now.x, now.y, kEndAngle}, duration, engine::RotateMode::FastBeyond360);
}

}  // namespace game
