/*
 * Keeps an object at a percent of a path. Update moves the percent by arc length, raises the end
 * signals and then calls Apply, which samples the path, sets the transform and records what it
 * used. The next Update compares those records with the current values to decide whether an object
 * that is not following must be placed again.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void SplineFollower::SetPercent(double percent) {
    percent_ = std::clamp(percent, 0.0, 1.0);
    Apply();
}

SplineSample SplineFollower::result() const {
    if (!spline)
        return SplineSample{transform().position(), transform().forward(), transform().up(),
                            transform().right(), percent_};
    return spline->Evaluate(percent_);
}

void SplineFollower::RebuildImmediate() { Apply(); }

void SplineFollower::Update() {
    SplinePath* path = spline.Get();
    if (!path) return;
    if (follow && followSpeed != 0.0f && Time::deltaTime > 0.0f) {
        const double before = percent_;
        percent_ = path->Travel(percent_, static_cast<double>(followSpeed) * Time::deltaTime);
        // Looking at the percent before the step makes the signal fire on arrival only: 0.98 to
        // 1.0 fires, 1.0 to 1.0 does not.
        if (percent_ >= 1.0 && before < 1.0) onEndReached.Invoke();
        if (percent_ <= 0.0 && before > 0.0) onBeginningReached.Invoke();
    }
    const bool changed = !applied_ || appliedPercent_ != percent_ || appliedOffset_ != motionOffset ||
                         appliedSpline_ != path || appliedVersion_ != path->version();
    if (follow || changed) Apply();
}

void SplineFollower::Apply() {
    SplinePath* path = spline.Get();
    if (!path) return;
    const SplineSample s = path->Evaluate(percent_);
    transform().SetPositionAndRotation(s.Offset(motionOffset), s.rotation());
    applied_ = true;
    appliedPercent_ = percent_;
    appliedOffset_ = motionOffset;
    appliedSpline_ = path;
    appliedVersion_ = path->version();
}

}  // namespace engine
