#pragma once
// The rectangle of an interface element, laid out against its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle; the pivot is a fraction of this one.
// anchoredPosition is the pivot's offset from the anchor reference point (the point of the anchor
// rectangle at the pivot's fractions). The object's Transform carries the result: its local
// position is the pivot relative to the parent's pivot, and its local scale and rotation apply
// as for any object. Under a screen-space Canvas one world unit is one screen pixel.
//
// Layout keeps whichever of the two positions was written last: moving the Transform's local
// position (as a tween does) moves the anchored position with it, and otherwise the anchored
// position holds while the parent's size changes (a taller screen keeps top-anchored elements
// at the top).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
};

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // The size minus the anchors' share of the parent's size (the size itself when the anchors
    // meet at one point).
    Vector2 sizeDelta{100.0f, 100.0f};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // In this object's local units, relative to the pivot.
    Rect rect() const;
    // Bottom left, top left, top right, bottom right, in world units.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Whether a world point (a screen pixel under a screen-space canvas, at z 0) lies in the
    // rectangle as transformed; a rectangle scaled to nothing contains nothing.
    bool ContainsWorldPoint(Vector2 point) const;
    // The same for a rectangle (in local units) under a local-to-world matrix.
    static bool ContainsWorldPoint(const Rect& rect, const Matrix4x4& localToWorld, Vector2 point);

    // Puts the local position where the anchored position says (see above). Canvas::UpdateLayout
    // calls it for each element, parents first, handing down the parent's rectangle (null when
    // the parent has no RectTransform) so that a deep tree is laid out in one pass.
    void ApplyLayout();
    void ApplyLayout(const Rect* parent);
    Rect RectIn(const Rect* parent) const;
    // ApplyLayout(parent), then RectIn(parent): one call a rectangle for the canvas's pass.
    Rect LayOutIn(const Rect* parent);

    // The object's RectTransform, added when it has none.
    static RectTransform& Require(GameObject& object);

private:
    const RectTransform* parentRect() const;
    // In the parent's local units.
    Vector2 anchorReference() const;
    Vector2 AnchorReferenceIn(const Rect* parent) const;

    Vector2 anchored_{0, 0};
    Vector2 appliedLocal_{0, 0};  // the local position as the layout last left it
};

}  // namespace engine
