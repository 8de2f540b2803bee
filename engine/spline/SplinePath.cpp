/*
 * Turns control points kept in local space into a world-space curve that is read by distance.
 * Edits mark the curve dirty; the next query goes through EnsureBuilt, which also compares the
 * object's matrix and, on a change, has Build remake the Hermite segments and a table of running
 * distances. Evaluate scales a percent by the length, DistanceToParam looks that distance up in
 * the table, and SampleAt reads the segment for the position and axes. The caches are mutable, so
 * even a const query may write to the object.
 */
#include "engine/spline/SplinePath.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Arc-length stops every quarter metre: the chord sum then stays within a few parts in a
// hundred thousand of the true length on road curves.
constexpr double kStopSpacing = 0.25;
// Even a tiny segment gets four chords, so that its bend is still measured. The upper limit bounds
// the table: a segment estimated at more than 512 m gets chords longer than kStopSpacing.
constexpr int kMinStopsPerSegment = 4;
constexpr int kMaxStopsPerSegment = 2048;

// Knot spacing of the centripetal form: the square root of the chord length.
float Knot(const Vector3& a, const Vector3& b) { return std::max(std::sqrt(glm::length(b - a)), 1e-4f); }

Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

// --- points ------------------------------------------------------------------------

void SplinePath::Check(int index) const {
    (void)index;
    // With NDEBUG defined the assert vanishes, which is why the callers test the index again and
    // return a default or do nothing.
    assert(index >= 0 && index < pointCount() && "spline point index out of range: check pointCount()");
}

std::vector<SplinePoint> SplinePath::GetPoints(Space space) const {
    std::vector<SplinePoint> out;
    out.reserve(points_.size());
    for (int i = 0; i < pointCount(); ++i)
        out.push_back({GetPointPosition(i, space), GetPointNormal(i, space)});
    return out;
}

void SplinePath::SetPoints(const std::vector<SplinePoint>& points, Space space) {
    // Sized first, because the setters below check their index against points_.
    points_.assign(points.size(), SplinePoint{});
    for (int i = 0; i < pointCount(); ++i) {
        SetPointPosition(i, points[static_cast<size_t>(i)].position, space);
        SetPointNormal(i, points[static_cast<size_t>(i)].normal, space);
    }
    // Needed for an empty list, where the loop does not run and no setter marks the curve dirty.
    dirty_ = true;
}

void SplinePath::SetPoints(const std::vector<Vector3>& positions, Space space) {
    std::vector<SplinePoint> points;
    points.reserve(positions.size());
    // World up in the chosen space.
    const Vector3 up = space == Space::World ? Vec3::up : transform().InverseTransformDirection(Vec3::up);
    for (const Vector3& p : positions) points.push_back({p, up});
    SetPoints(points, space);
}

Vector3 SplinePath::GetPointPosition(int index, Space space) const {
    Check(index);
    if (index < 0 || index >= pointCount()) return transform().position();
    const Vector3& p = points_[static_cast<size_t>(index)].position;
    return space == Space::World ? transform().TransformPoint(p) : p;
}

void SplinePath::SetPointPosition(int index, const Vector3& position, Space space) {
    Check(index);
    if (index < 0 || index >= pointCount()) return;
    points_[static_cast<size_t>(index)].position =
        space == Space::World ? transform().InverseTransformPoint(position) : position;
    dirty_ = true;
}

Vector3 SplinePath::GetPointNormal(int index, Space space) const {
    Check(index);
    if (index < 0 || index >= pointCount()) return Vec3::up;
    const Vector3& n = points_[static_cast<size_t>(index)].normal;
    return space == Space::World ? transform().TransformDirection(n) : n;
}

void SplinePath::SetPointNormal(int index, const Vector3& normal, Space space) {
    Check(index);
    if (index < 0 || index >= pointCount()) return;
    // A normal of almost no length is stored as up in local space, so stored normals can be
    // rotated and blended later.
    points_[static_cast<size_t>(index)].normal = SafeNormalize(
        space == Space::World ? transform().InverseTransformDirection(normal) : normal, Vec3::up);
    dirty_ = true;
}

// --- the curve ---------------------------------------------------------------------

unsigned long long SplinePath::version() const {
    // The number goes up only inside EnsureBuilt, so a moved object or an edited point shows here
    // only after the rebuild.
    EnsureBuilt();
    return version_;
}

void SplinePath::EnsureBuilt() const {
    // Moving the object sets no flag here, so the matrix itself is compared with the one last
    // built from.
    const Matrix4x4 m = transform().localToWorldMatrix();
    if (!dirty_ && m == builtMatrix_) return;
    builtMatrix_ = m;
    dirty_ = false;
    Build();
    ++version_;
}

void SplinePath::Build() const {
    segments_.clear();
    stops_.clear();
    length_ = 0.0;
    const Transform& t = transform();
    // Filled in before the early return, because Evaluate hands this sample out when there are
    // fewer than two points. SampleAt also borrows its axes where the curve gives no usable
    // direction.
    fallback_ = SplineSample{};
    fallback_.position =
        points_.empty() ? t.position() : Vector3(builtMatrix_ * Vector4(points_[0].position, 1.0f));
    fallback_.forward = SafeNormalize(t.forward(), Vec3::forward);
    fallback_.up = SafeNormalize(t.up(), Vec3::up);
    fallback_.right = SafeNormalize(t.right(), Vec3::right);
    if (points_.size() < 2) return;

    // Normals are turned by the rotation alone, so the object's scale does not tilt them;
    // positions take the full matrix.
    const Quaternion rot = t.rotation();
    std::vector<Vector3> p(points_.size());
    std::vector<Vector3> n(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        p[i] = Vector3(builtMatrix_ * Vector4(points_[i].position, 1.0f));
        n[i] = SafeNormalize(rot * points_[i].normal, Vec3::up);
    }
    const size_t count = p.size();
    segments_.reserve(count - 1);
    for (size_t i = 0; i + 1 < count; ++i) {
        const Vector3 p1 = p[i], p2 = p[i + 1];
        // Mirrored neighbours at the ends keep the end segments straight-ended.
        const Vector3 p0 = i > 0 ? p[i - 1] : p1 * 2.0f - p2;
        const Vector3 p3 = i + 2 < count ? p[i + 2] : p2 * 2.0f - p1;
        // Knot returns at least 1e-4, so two points on the same spot do not cause a division by
        // zero below.
        const float d01 = Knot(p0, p1), d12 = Knot(p1, p2), d23 = Knot(p2, p3);
        // Tangents of the centripetal curve at its knots, scaled to u in [0, 1].
        Vector3 m1 = (p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12;
        Vector3 m2 = (p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23;
        // From change per knot unit to change per u. For straight points 4 m apart each interval
        // is 2, the tangent starts as 4/2 - 8/4 + 4/2 = 2 and becomes 4, which equals the chord
        // and gives an even speed.
        m1 *= d12;
        m2 *= d12;
        segments_.push_back({p1, p2, m1, m2, n[i], n[i + 1]});
    }

    // SampleAt is used rather than Evaluate, which would read the distance table that is still
    // being filled here.
    auto position = [this](double param) { return SampleAt(param).position; };
    stops_.push_back({0.0, 0.0});
    double distance = 0.0;
    Vector3 last = segments_[0].p1;
    for (size_t s = 0; s < segments_.size(); ++s) {
        const Segment& seg = segments_[s];
        // The hull of the Hermite segment bounds its length.
        const double estimate =
            glm::length(seg.p2 - seg.p1) + (glm::length(seg.m1) + glm::length(seg.m2)) / 3.0;
        // An estimate of 3.1 m gives 12.4 quarter metres, so 13 stops.
        const int stops = std::clamp(static_cast<int>(std::ceil(estimate / kStopSpacing)),
                                     kMinStopsPerSegment, kMaxStopsPerSegment);
        for (int k = 1; k <= stops; ++k) {
            const double param = static_cast<double>(s) + static_cast<double>(k) / stops;
            const Vector3 here = position(param);
            distance += glm::length(here - last);
            last = here;
            stops_.push_back({param, distance});
        }
    }
    length_ = distance;
}

SplineSample SplinePath::SampleAt(double param) const {
    // Needs at least one segment, since size() - 1 would wrap round on an empty list; Evaluate
    // tests for that first.
    const size_t last = segments_.size() - 1;
    // The end of the path belongs to the last segment: with 3 segments, param 3.0 gives index 2
    // and u 1.
    const size_t index = std::min(static_cast<size_t>(std::max(param, 0.0)), last);
    const float u = static_cast<float>(std::clamp(param - static_cast<double>(index), 0.0, 1.0));
    const Segment& s = segments_[index];
    const float u2 = u * u, u3 = u2 * u;
    SplineSample out;
    out.position = s.p1 * (2 * u3 - 3 * u2 + 1) + s.m1 * (u3 - 2 * u2 + u) + s.p2 * (-2 * u3 + 3 * u2) +
                   s.m2 * (u3 - u2);
    const Vector3 d = s.p1 * (6 * u2 - 6 * u) + s.m1 * (3 * u2 - 4 * u + 1) + s.p2 * (-6 * u2 + 6 * u) +
                      s.m2 * (3 * u2 - 2 * u);
    // Where the tangent vanishes the chord gives the direction, and where both points coincide the
    // object's forward does.
    out.forward = SafeNormalize(d, SafeNormalize(s.p2 - s.p1, fallback_.forward));
    const Vector3 n = SafeNormalize(s.n1 + (s.n2 - s.n1) * u, Vec3::up);
    // Taking away the part of the normal that lies along forward leaves an up square to the path.
    Vector3 up = n - out.forward * glm::dot(n, out.forward);
    if (glm::length(up) < 1e-4f) {
        // The path runs along its own up here: lean on this object's forward instead.
        up = fallback_.forward - out.forward * glm::dot(fallback_.forward, out.forward);
    }
    out.up = SafeNormalize(up, fallback_.up);
    out.right = SafeNormalize(glm::cross(out.up, out.forward), fallback_.right);
    return out;
}

double SplinePath::DistanceToParam(double distance) const {
    if (distance <= 0.0) return 0.0;
    if (distance >= length_) return static_cast<double>(segments_.size());
    // The two returns above leave a distance strictly inside the table, so a stop exists on either
    // side. With stops at 1.0 m (param 0.4) and 1.25 m (param 0.5), 1.1 m gives f 0.4 and param
    // 0.44.
    auto it = std::upper_bound(stops_.begin(), stops_.end(), distance,
                               [](double d, const Stop& s) { return d < s.distance; });
    const Stop& b = *it;
    const Stop& a = *(it - 1);
    const double span = b.distance - a.distance;
    const double f = span > 0.0 ? (distance - a.distance) / span : 0.0;
    return a.param + (b.param - a.param) * f;
}

SplineSample SplinePath::Evaluate(double percent) const {
    EnsureBuilt();
    percent = std::clamp(percent, 0.0, 1.0);
    // Points that all share one spot do have segments but length 0; the lookup then returns param
    // 0, the first point.
    SplineSample out = segments_.empty() ? fallback_ : SampleAt(DistanceToParam(percent * length_));
    out.percent = percent;
    return out;
}

Vector3 SplinePath::EvaluatePosition(double percent) const { return Evaluate(percent).position; }

double SplinePath::CalculateLength(double fromPercent, double toPercent) const {
    EnsureBuilt();
    const double a = std::clamp(fromPercent, 0.0, 1.0), b = std::clamp(toPercent, 0.0, 1.0);
    return std::abs(b - a) * length_;
}

double SplinePath::Travel(double fromPercent, double distance) const {
    EnsureBuilt();
    const double from = std::clamp(fromPercent, 0.0, 1.0);
    // Without length there is nothing to divide by, so the percent stays where it was.
    if (length_ <= 0.0) return from;
    const double d = from * length_ + distance;
    // On a 100 m path, 60 m from 0.5 reaches 110 and stops at 1.0, while -20 m from 0.5 gives 0.3.
    if (d >= length_) return 1.0;
    if (d <= 0.0) return 0.0;
    return d / length_;
}

}  // namespace engine
