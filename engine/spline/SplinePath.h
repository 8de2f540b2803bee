#pragma once
// A path through control points: a centripetal Catmull-Rom curve that passes through every
// point. Positions on it are percents in [0, 1] mapped by arc length, so equal steps of
// percent are equal steps of metres.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct SplinePoint {
    Vector3 position{0, 0, 0};
    // The up the path leans towards near this point; projected square to the path.
    Vector3 normal{0, 1, 0};
};

// One place on a path, in world space.
struct SplineSample {
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    Vector3 up{0, 1, 0};
    Vector3 right{1, 0, 0};
    double percent = 0.0;

    Quaternion rotation() const { return Quat::LookRotation(forward, up); }
    // position + right * offset.x + up * offset.y: x sideways (negative to the left), y up.
    Vector3 Offset(const Vector2& offset) const { return position + right * offset.x + up * offset.y; }
};

class SplinePath final : public Component {
public:
    enum class Space { World, Local };

    // Points are kept relative to this object's transform, so a copied level carries its
    // path along; World reads and writes them through the transform.
    int pointCount() const { return static_cast<int>(points_.size()); }
    std::vector<SplinePoint> GetPoints(Space space = Space::World) const;
    void SetPoints(const std::vector<SplinePoint>& points, Space space = Space::World);
    void SetPoints(const std::vector<Vector3>& positions, Space space = Space::World);
    Vector3 GetPointPosition(int index, Space space = Space::World) const;
    void SetPointPosition(int index, const Vector3& position, Space space = Space::World);
    Vector3 GetPointNormal(int index, Space space = Space::World) const;
    void SetPointNormal(int index, const Vector3& normal, Space space = Space::World);

    // Percents outside [0, 1] are clamped. A path of one point (or none) is that point (or
    // this object) facing this object's forward, with length 0.
    SplineSample Evaluate(double percent) const;
    Vector3 EvaluatePosition(double percent) const;
    // Metres along the path between two percents (order does not matter).
    double CalculateLength(double fromPercent = 0.0, double toPercent = 1.0) const;
    // The percent reached by travelling distance metres from fromPercent (negative runs
    // backwards), stopping at either end.
    double Travel(double fromPercent, double distance) const;

    // Changes whenever the world-space curve does (points edited, this object moved), so
    // that things built on the path know to rebuild.
    unsigned long long version() const;

private:
    struct Segment {
        Vector3 p1, p2, m1, m2;  // Hermite form on u in [0, 1]
        Vector3 n1, n2;
    };
    struct Stop {
        double param;     // segment index + u
        double distance;  // metres from the start
    };

    void EnsureBuilt() const;
    void Build() const;
    SplineSample SampleAt(double param) const;
    double DistanceToParam(double distance) const;
    void Check(int index) const;

    std::vector<SplinePoint> points_;  // local space
    mutable bool dirty_ = true;
    mutable Matrix4x4 builtMatrix_{1.0f};
    mutable unsigned long long version_ = 0;
    mutable std::vector<Segment> segments_;
    mutable std::vector<Stop> stops_;
    mutable double length_ = 0.0;
    mutable SplineSample fallback_;
};

}  // namespace engine
