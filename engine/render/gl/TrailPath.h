#pragma once
// The points a trail renderer has laid, kept by the backend: a new point each time the object
// has moved kMinVertexDistance from the last one while emitting; points older than the trail's
// time are dropped. The ribbon lies flat in the plane of the object's up (skid marks on a road),
// narrowing from startWidth at the object to endWidth at the oldest point, and fades with age.
#include <deque>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/gl/UiGeometry.h"

namespace engine {

class TrailRenderer;

class TrailPath {
public:
    static constexpr float kMinVertexDistance = 0.1f;

    struct Point {
        Vector3 position{0, 0, 0};
        Vector3 up{0, 1, 0};
        double time = 0.0;
    };

    // now: scaled seconds, so that a frozen game keeps its marks.
    void Update(const TrailRenderer& trail, const Vector3& position, const Vector3& up, double now);
    // Triangles from the object (the live head) back to the oldest point.
    void Build(std::vector<SpriteVertex>& out, const TrailRenderer& trail, const Color& color,
               double now) const;
    const std::deque<Point>& points() const { return points_; }

private:
    std::deque<Point> points_;
    Point head_;
    bool hasHead_ = false;
    unsigned long long clears_ = 0;
};

}  // namespace engine
