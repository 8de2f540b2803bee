/*
 * Places an object at a stored spot of a path, kept as metres or as a percent and converted
 * through the path when read. Update calls RebuildImmediate only when the spot, the offset, the
 * path or its version differs from the last placement, so between such changes other code may move
 * the object.
 */
#include "engine/spline/SplinePositioner.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void SplinePositioner::SetDistance(double metres) {
    mode_ = Mode::Distance;
    value_ = std::max(metres, 0.0);
}

void SplinePositioner::SetPercent(double percent) {
    mode_ = Mode::Percent;
    value_ = std::clamp(percent, 0.0, 1.0);
}

double SplinePositioner::percent() const {
    if (mode_ == Mode::Percent) return value_;
    // Travel stops at the path's end: 120 m on a 100 m path reads as 1.0, while value_ keeps the
    // 120 in case the path grows.
    return spline ? spline->Travel(0.0, value_) : 0.0;
}

double SplinePositioner::distance() const {
    if (!spline) return mode_ == Mode::Distance ? value_ : 0.0;
    return spline->CalculateLength(0.0, percent());
}

void SplinePositioner::RebuildImmediate() {
    SplinePath* path = spline.Get();
    if (!path) return;
    const SplineSample s = path->Evaluate(percent());
    transform().SetPositionAndRotation(s.Offset(motionOffset), s.rotation());
    built_ = true;
    builtMode_ = mode_;
    builtValue_ = value_;
    builtOffset_ = motionOffset;
    builtSpline_ = path;
    builtVersion_ = path->version();
}

void SplinePositioner::Update() {
    SplinePath* path = spline.Get();
    if (!path) return;
    if (built_ && builtMode_ == mode_ && builtValue_ == value_ && builtOffset_ == motionOffset &&
        builtSpline_ == path && builtVersion_ == path->version())
        return;
    RebuildImmediate();
}

}  // namespace engine
