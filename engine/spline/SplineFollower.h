#pragma once
// Moves its object along a path at a speed in metres per second, every frame update.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/spline/SplinePath.h"

namespace engine {

class SplineFollower final : public Component {
public:
    Ref<SplinePath> spline;
    // While on, the percent advances by followSpeed and the object is placed every frame;
    // while off, the object is placed only when the percent, offset or path changes, so
    // that something else (a rigid body, a tween) may move it.
    bool follow = true;
    // Metres per second along the path; negative runs backwards.
    float followSpeed = 0.0f;
    // x sideways along the path's right (negative to the left), y along its up; metres.
    Vector2 motionOffset{0, 0};

    // Reached percent 1 running forwards, or 0 running backwards; the follower then stands.
    Signal<> onEndReached;
    Signal<> onBeginningReached;

    // Percent along the path in [0, 1]; double because tracks are long and steps are small.
    double percent() const { return percent_; }
    // Places the object at once, following or not.
    void SetPercent(double percent);
    // The path's sample at the current percent, without the motion offset.
    SplineSample result() const;
    // Places the object now at the current percent and offset.
    void RebuildImmediate();

    void Update() override;

private:
    void Apply();

    double percent_ = 0.0;
    bool applied_ = false;
    double appliedPercent_ = 0.0;
    Vector2 appliedOffset_{0, 0};
    const SplinePath* appliedSpline_ = nullptr;
    unsigned long long appliedVersion_ = 0;
};

}  // namespace engine
