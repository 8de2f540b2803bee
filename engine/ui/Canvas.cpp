/*
 * Turns the screen size into canvas units and works out the rectangles below a canvas.
 * UpdateLayout fits a root overlay canvas to the screen, lists the tree again only if the scene's
 * structure version has moved, then fills layoutRects_ in list order. While enabled, the canvas is
 * registered with the scene's EventSystem, which calls UpdateLayout when rendering and before hit
 * tests.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Canvas::scaleFactor() const {
    if (Screen::width <= 0 || Screen::height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // Blending logarithms lets opposite ratios cancel: at twice the reference width and half its
    // height they are 1 and -1, so a match of 0.5 gives a scale of 1, where a plain average would
    // give 1.25.
    const float logWidth = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

bool Canvas::isRootCanvas() const {
    bool nested = false;
    for (const Transform* t = transform().parent(); t && !nested; t = t->parent())
        t->gameObject().ForEachComponent<Canvas>([&](const Canvas& c) { nested = nested || c.enabled(); });
    return !nested;
}

RectTransform& Canvas::rectTransform() { return RectTransform::Require(gameObject()); }

void Canvas::UpdateLayout() {
    RectTransform& root = rectTransform();
    if (renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas()) {
        const float s = scaleFactor();
        const Vector2 screen{static_cast<float>(std::max(Screen::width, 0)),
                             static_cast<float>(std::max(Screen::height, 0))};
        // With both anchors on one point, sizeDelta is the whole size: a 1440 x 2560 screen at
        // scale 4/3 gives 1080 x 1920.
        root.anchorMin = root.anchorMax = root.pivot = {0.5f, 0.5f};
        root.sizeDelta = screen / s;
        Transform& t = transform();
        t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        t.SetRotation(Quat::identity);
        t.localScale = {s, s, s};
    }
    const Rect rootRect = root.rect();
    // The entries hold raw pointers, so they may be used only under the structure version they
    // were listed for.
    if (layoutVersion_ != scene().structureVersion()) {
        layoutOrder_.clear();
        ListLayout(transform(), kCanvas);
        layoutRects_.resize(layoutOrder_.size());
        layoutVersion_ = scene().structureVersion();
    }
    // Each rectangle is worked out once and handed to the children: asking each element for its
    // parent's rect() would climb to the root again at every depth.
    for (size_t i = 0; i < layoutOrder_.size(); ++i) {
        const LayoutEntry& e = layoutOrder_[i];
        const Rect* parent = e.parent == kCanvas ? &rootRect
                             : e.parent == kNone ? nullptr
                                                 : &layoutRects_[static_cast<size_t>(e.parent)];
        layoutRects_[i] = e.rect->LayOutIn(parent);
    }
}

void Canvas::ListLayout(const Transform& t, int parent) {
    for (const Transform* child : t.children()) {
        if (RectTransform* r = child->gameObject().GetComponent<RectTransform>()) {
            // Added before its children are listed, so a parent's rectangle is ready when a
            // child's entry refers to it.
            layoutOrder_.push_back({r, parent});
            ListLayout(*child, static_cast<int>(layoutOrder_.size()) - 1);
        } else {
            ListLayout(*child, kNone);
        }
    }
}

void Canvas::Awake() { RectTransform::Require(gameObject()); }

void Canvas::OnEnable() { scene().System<EventSystem>().RegisterCanvas(*this); }

void Canvas::OnDisable() {
    if (EventSystem* events = scene().FindSystem<EventSystem>()) events->UnregisterCanvas(*this);
}

}  // namespace engine
