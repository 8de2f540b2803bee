#pragma once
// Places its object at one spot of a path: a distance in metres from the start or a percent.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/spline/SplinePath.h"

namespace engine {

class SplinePositioner final : public Component {
public:
    Ref<SplinePath> spline;
    // x sideways along the path's right (negative to the left), y along its up; metres.
    Vector2 motionOffset{0, 0};

    // The spot is kept in the unit it was last set in: a distance stays the same number of
    // metres from the start when the path changes.
    void SetDistance(double metres);
    void SetPercent(double percent);
    // Metres from the start of the path, and the percent of the same spot (0 without a path).
    double distance() const;
    double percent() const;

    // Places the object now, whether it is active or not; nothing without a path.
    void RebuildImmediate();
    // Re-places the object when the spot, the offset or the path changed since the last build.
    void Update() override;

private:
    enum class Mode { Percent, Distance };

    Mode mode_ = Mode::Percent;
    double value_ = 0.0;
    bool built_ = false;
    Mode builtMode_ = Mode::Percent;
    double builtValue_ = 0.0;
    Vector2 builtOffset_{0, 0};
    const SplinePath* builtSpline_ = nullptr;
    unsigned long long builtVersion_ = 0;
};

}  // namespace engine
