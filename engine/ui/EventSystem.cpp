/*
 * Finds what lies under a screen point and turns touch phases into down, up and click calls on
 * controls. Hit queries start from ScreenCanvases and lay those canvases out before testing, so
 * they see current positions. RaycastAll gathers the graphics, ControlAt climbs from the topmost
 * one to its control, and DispatchPointer asks ControlAt on press and again on release. Between
 * the two, pressed_ holds the control that took the down.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Draw order: an object's graphics, then its children's, depth first.
void CollectGraphics(const Transform& t, std::vector<Graphic*>& out) {
    // Testing activeSelf is enough because the walk comes down from an active canvas: an inactive
    // object ends its branch, so nothing below it is reached.
    if (!t.gameObject().activeSelf()) return;
    t.gameObject().ForEachComponent<Graphic>([&](Graphic& g) { out.push_back(&g); });
    for (const Transform* child : t.children()) CollectGraphics(*child, out);
}

// Whether a raycast target on or below t (active objects only) contains the point: the order
// RaycastAll sorts by does not matter for a yes or no. rect is t's own rectangle, null when it
// has no RectTransform; handing it down spares each element the climb to the root.
bool AnyTargetAt(const Transform& t, const Rect* rect, Vector2 point) {
    const GameObject& object = t.gameObject();
    if (!object.activeSelf()) return false;
    bool hit = false;
    object.ForEachComponent<Graphic>([&](const Graphic& g) {
        // The cheap flags come first and the group chain last, since Combined has to look through
        // the ancestors.
        hit = hit || (g.raycastTarget && g.enabled() && rect &&
                      RectTransform::ContainsWorldPoint(*rect, t.localToWorldMatrix(), point) &&
                      CanvasGroup::Combined(object).blocksRaycasts);
    });
    if (hit) return true;
    for (const Transform* child : t.children()) {
        if (const RectTransform* r = child->gameObject().GetComponent<RectTransform>()) {
            // Works out the child's rectangle from the one handed down; a null parent rectangle is
            // passed on as it is, as the layout pass does.
            const Rect own = r->RectIn(rect);
            if (AnyTargetAt(*child, &own, point)) return true;
        } else if (AnyTargetAt(*child, nullptr, point)) {
            return true;
        }
    }
    return false;
}

}  // namespace

EventSystem& EventSystem::Current() { return Scene::Current().System<EventSystem>(); }

void EventSystem::RegisterCanvas(Canvas& canvas) {
    // A canvas listed twice would be raycast twice and give each of its graphics as two hits.
    for (const Ref<Canvas>& c : canvases_)
        if (c == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void EventSystem::UnregisterCanvas(Canvas& canvas) {
    // Entries whose canvas is gone are dropped along the way.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
}

std::vector<Canvas*> EventSystem::ScreenCanvases() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.Get();
        if (c && c->isActiveAndEnabled() && c->renderMode == RenderMode::ScreenSpaceOverlay &&
            c->isRootCanvas())
            out.push_back(c);
    }
    // Stable, so canvases of equal order keep their registration order; read backwards by
    // RaycastAll, the later registered one is hit first.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<Graphic*> hits;
    const std::vector<Canvas*> canvases = ScreenCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        canvas.UpdateLayout();
        std::vector<Graphic*> drawn;
        CollectGraphics(canvas.transform(), drawn);
        // Backwards through the draw order: a panel with children A and B is drawn panel, A, B and
        // hit B, A, panel.
        for (auto g = drawn.rbegin(); g != drawn.rend(); ++g) {
            Graphic& graphic = **g;
            // Collected from an active canvas through active objects only: its object is
            // active in the hierarchy, so being enabled is all that is left to ask.
            if (!graphic.raycastTarget || !graphic.enabled()) continue;
            const RectTransform* rect = graphic.rectTransform();
            if (!rect || !rect->ContainsWorldPoint(screenPoint)) continue;
            if (!CanvasGroup::Combined(graphic.gameObject()).blocksRaycasts) continue;
            hits.push_back(&graphic);
        }
    }
    return hits;
}

bool EventSystem::IsOverInterface(Vector2 screenPoint) const {
    // Every canvas is laid out first, as RaycastAll does, even when the topmost is hit.
    const std::vector<Canvas*> canvases = ScreenCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->UpdateLayout();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Rect rect = (*it)->rectTransform().rect();
        if (AnyTargetAt((*it)->transform(), &rect, screenPoint)) return true;
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject() const { return IsOverInterface(Input::mousePosition()); }

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // Matched by the finger's id, not its index in the touch list; a finger that is not
        // touching gives false.
        if (t.fingerId == fingerId) return IsOverInterface(t.position);
    }
    return false;
}

Selectable* EventSystem::ControlAt(Vector2 screenPoint) const {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    if (hits.empty()) return nullptr;
    // Only the topmost hit counts, so a label finds the button above it in the tree, while a plain
    // panel hides the controls behind it. A control that is not interactable is still returned and
    // so still blocks.
    for (const Transform* t = &hits.front()->transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool EventSystem::Reachable(const Selectable& control) const {
    if (!control.isActiveAndEnabled() || !control.IsInteractable()) return false;
    const RectTransform* rect = control.gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    // The corners are read from the transforms, so the layout has to be current before
    // GetWorldCorners.
    for (Canvas* canvas : ScreenCanvases()) canvas->UpdateLayout();
    const auto corners = rect->GetWorldCorners();
    // Opposite corners, bottom left and top right, so their midpoint is the centre even when the
    // rectangle is rotated.
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    return ControlAt({middle.x, middle.y}) == &control;
}

void EventSystem::DispatchPointer(TouchPhase phase, Vector2 screenPoint) {
    if (phase == TouchPhase::Began) {
        // A press still held when a new one begins gets its up first, so no down is left without
        // one.
        if (Selectable* previous = pressed_.Get()) {
            pressed_ = nullptr;
            previous->OnPointerUp();
        }
        Selectable* target = ControlAt(screenPoint);
        pressed_ = target;
        if (target) target->OnPointerDown();
    } else if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        // Cleared before the handlers run, so a press that a handler starts itself is not wiped
        // afterwards.
        Ref<Selectable> released = pressed_;
        pressed_ = nullptr;
        if (!released) return;
        released->OnPointerUp();
        // Asked after OnPointerUp, whose listeners may destroy, hide or cover the control; the
        // second test of released keeps a null control from matching an empty hit.
        if (phase == TouchPhase::Ended && released && ControlAt(screenPoint) == released.Get())
            released->OnPointerClick();
    }
}

void EventSystem::AfterUpdate() {
    if (!processInput || Input::touchCount() == 0) return;
    const Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
        DispatchPointer(t.phase, t.position);
}

void EventSystem::Render() {
    // World-space root canvases are laid out here too, though ScreenCanvases leaves them out.
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateLayout();
}

}  // namespace engine
