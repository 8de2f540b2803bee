/*
 * Turns the recent positions of a moving object into a ribbon of triangles. Update drops expired
 * points, refreshes the live head and lays new points while the trail emits. Build reads that
 * state without changing it and appends to the caller's list. Points stay oldest first, which both
 * expiry and the ribbon's direction rely on.
 */
#include "engine/render/gl/TrailPath.h"

#include <algorithm>

#include "engine/render/TrailRenderer.h"

namespace engine {

void TrailPath::Update(const TrailRenderer& trail, const Vector3& position, const Vector3& up, double now) {
    // Only a difference in the count matters, so several clears between two updates act as one.
    if (trail.clearCount() != clears_) {
        clears_ = trail.clearCount();
        points_.clear();
    }
    const double life = std::max(trail.time, 0.0f);
    while (!points_.empty() && now - points_.front().time > life) points_.pop_front();
    hasHead_ = trail.emitting;
    head_ = {position, up, now};
    if (!trail.emitting) return;
    if (points_.empty() || glm::distance(points_.back().position, position) >= kMinVertexDistance)
        points_.push_back(head_);
}

void TrailPath::Build(std::vector<SpriteVertex>& out, const TrailRenderer& trail, const Color& color,
                      double now) const {
    std::vector<Point> line(points_.begin(), points_.end());
    // The head carries the ribbon up to the object between laid points. It is left out when it
    // coincides with the last point, where it would add a segment of no length.
    if (hasHead_ && (line.empty() || glm::distance(line.back().position, head_.position) > 1e-4f))
        line.push_back(head_);
    if (line.size() < 2) return;
    const double life = std::max(static_cast<double>(trail.time), 1e-3);
    auto edge = [&](size_t i, Vector3& left, Vector3& right, Color& c) {
        const Vector3 prev = line[i > 0 ? i - 1 : i].position;
        const Vector3 next = line[i + 1 < line.size() ? i + 1 : i].position;
        Vector3 along = next - prev;
        if (glm::length(along) < 1e-6f) along = Vec3::forward;
        Vector3 across = glm::cross(line[i].up, glm::normalize(along));
        if (glm::length(across) < 1e-6f) across = Vec3::right;
        across = glm::normalize(across);
        // With a trail time of 2, a point laid 0.5 seconds ago has age 0.25: its width is a
        // quarter of the way to endWidth and it keeps 75% of its alpha.
        const float age = static_cast<float>(std::clamp((now - line[i].time) / life, 0.0, 1.0));
        const float width = Mathf::LerpUnclamped(trail.startWidth, trail.endWidth, age);
        // Lifted a little so that a trail on a road is not lost in it.
        const Vector3 lift = line[i].up * 0.02f;
        left = line[i].position - across * (width * 0.5f) + lift;
        right = line[i].position + across * (width * 0.5f) + lift;
        c = color;
        c.a *= 1.0f - age;
    };
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vector3 l0, r0, l1, r1;
        Color c0, c1;
        edge(i, l0, r0, c0);
        edge(i + 1, l1, r1, c1);
        const float v0 = static_cast<float>(i) / static_cast<float>(line.size() - 1);
        const float v1 = static_cast<float>(i + 1) / static_cast<float>(line.size() - 1);
        out.insert(out.end(), {SpriteVertex{l0, {0, v0}, c0}, SpriteVertex{l1, {0, v1}, c1},
                               SpriteVertex{r1, {1, v1}, c1}, SpriteVertex{l0, {0, v0}, c0},
                               SpriteVertex{r1, {1, v1}, c1}, SpriteVertex{r0, {1, v0}, c0}});
    }
}

}  // namespace engine
