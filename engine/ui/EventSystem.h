#pragma once
// The interface's pointer: which element a screen point is over, and the presses and clicks it
// sends to controls. One per scene (scene.System<EventSystem>()).
//
// Screen points are pixels with the origin at the bottom left. A raycast hits the raycast
// targets of the enabled root screen-space canvases, topmost first: canvases by sortingOrder,
// within one the later drawn over the earlier (children over their parent, later siblings over
// earlier ones). Only active, enabled graphics with raycastTarget count, and a canvas group that
// does not block raycasts lets the pointer through its whole subtree. Alpha does not matter.
//
// Each frame (after Update) it reads touch 0 from Input and sends it on, so hosts only feed
// Input; with processInput false a host calls DispatchPointer itself.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;

class EventSystem final : public SceneSystem {
public:
    explicit EventSystem(Scene&) {}

    // The event system of Scene::Current().
    static EventSystem& Current();

    bool processInput = true;

    // Whether the pointer (Input::mousePosition, which follows touch 0) is over the interface.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int fingerId) const;
    bool IsOverInterface(Vector2 screenPoint) const;
    // The graphics under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    // The control that a press at the point would reach; none when the topmost element hit
    // belongs to no control, or nothing is hit.
    Selectable* ControlAt(Vector2 screenPoint) const;
    // Whether a tap on the middle of the control would reach it: shown, interactable, and no
    // element that takes the pointer (a panel, an advert) in front of it there.
    bool Reachable(const Selectable& control) const;

    // Began presses the control under the point; Ended (or Canceled) releases it, and clicks it
    // when released over the same control. Moved and Stationary change nothing.
    void DispatchPointer(TouchPhase phase, Vector2 screenPoint);

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // Enabled root screen-space canvases, lowest sortingOrder first.
    std::vector<Canvas*> ScreenCanvases() const;

    void AfterUpdate() override;
    void Render() override;

private:
    std::vector<Ref<Canvas>> canvases_;
    Ref<Selectable> pressed_;
};

}  // namespace engine
