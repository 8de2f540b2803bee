/*
 * Works out an element's rectangle from its parent's and keeps the Transform's local position and
 * the anchored position in step. The members without a parent parameter look the parent up and
 * recompute rectangles up the chain; those taking a Rect pointer have it handed down, with null
 * for no parent. appliedLocal_ ties the two positions together: a local position that differs from
 * it was moved from outside since the last layout, and then wins over the stored anchored
 * position.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform& RectTransform::Require(GameObject& object) {
    if (RectTransform* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

const RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::RectIn(const Rect* parent) const {
    Vector2 size = sizeDelta;
    // With a parent 200 wide, anchors at 0 and 1 and a sizeDelta of -20, the width is 180.
    if (parent) size += parent->size() * (anchorMax - anchorMin);
    // The pivot is the origin here: a width of 100 with the pivot at 0.25 runs from -25 to 75.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    if (!parent) return RectIn(nullptr);
    const Rect p = parent->rect();
    return RectIn(&p);
}

Vector2 RectTransform::AnchorReferenceIn(const Rect* parent) const {
    if (!parent) return {0, 0};
    const Rect& p = *parent;
    const Vector2 lo = p.min() + anchorMin * p.size();
    const Vector2 hi = p.min() + anchorMax * p.size();
    // With a parent running from -100 to 100, anchors at 0 and 1 and the pivot at 0.25, the
    // reference is -50.
    return lo + (hi - lo) * pivot;
}

Vector2 RectTransform::anchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {0, 0};
    const Rect p = parent->rect();
    return AnchorReferenceIn(&p);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector2 local{transform().localPosition.x, transform().localPosition.y};
    // An untouched local position returns the stored value, which stays right even if the parent
    // was resized and not yet laid out.
    return local != appliedLocal_ ? local - anchorReference() : anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchored_ = position;
    const Vector2 local = anchorReference() + position;
    transform().localPosition.x = local.x;
    transform().localPosition.y = local.y;
    // Without this record the next ApplyLayout would take the new position for an outside move.
    appliedLocal_ = local;
}

void RectTransform::ApplyLayout() {
    const RectTransform* parent = parentRect();
    if (!parent) return ApplyLayout(nullptr);
    const Rect p = parent->rect();
    ApplyLayout(&p);
}

void RectTransform::ApplyLayout(const Rect* parent) {
    Vector3& position = transform().localPosition;
    const Vector2 local{position.x, position.y};
    const Vector2 reference = AnchorReferenceIn(parent);
    if (local != appliedLocal_) {
        anchored_ = local - reference;
        appliedLocal_ = local;
    } else {
        const Vector2 placed = reference + anchored_;
        position.x = placed.x;
        position.y = placed.y;
        appliedLocal_ = placed;
    }
}

namespace {

std::array<Vector3, 4> WorldCorners(const Rect& r, const Matrix4x4& m) {
    auto world = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    const Vector2 lo = r.min(), hi = r.max();
    return {world(lo.x, lo.y), world(lo.x, hi.y), world(hi.x, hi.y), world(hi.x, lo.y)};
}

}  // namespace

Rect RectTransform::LayOutIn(const Rect* parent) {
    ApplyLayout(parent);
    return RectIn(parent);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    return WorldCorners(rect(), transform().localToWorldMatrix());
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    return ContainsWorldPoint(rect(), transform().localToWorldMatrix(), point);
}

bool RectTransform::ContainsWorldPoint(const Rect& rect, const Matrix4x4& localToWorld, Vector2 point) {
    const std::array<Vector3, 4> c = WorldCorners(rect, localToWorld);
    auto cross = [](Vector2 a, Vector2 b, Vector2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    const Vector2 q[4] = {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}};
    // Twice the signed area, as two triangles. The corners run clockwise, so an unmirrored
    // rectangle gives a negative value; the negated test below also turns away NaN.
    const float area = cross(q[0], q[1], q[2]) + cross(q[0], q[2], q[3]);
    if (!(std::fabs(area) > 1e-6f)) return false;
    // Inside (edges included) when no edge has the point on its outer side; a mirrored
    // rectangle turns the other way round.
    const float turn = area > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i)
        if (turn * cross(q[i], q[(i + 1) % 4], point) < 0) return false;
    return true;
}

}  // namespace engine
