#pragma once
// The root of an interface tree.
//
// A screen-space canvas covers the screen: its object is placed at the screen's centre and
// scaled so that one world unit below it is one pixel, and its rectangle is the screen's size
// in canvas units. Canvas units follow the reference resolution (portrait 1080 x 1920) scaled
// with the screen: matchWidthOrHeight 0 (the default) keeps the reference width across the
// screen whatever its height, so on a taller phone the extra height goes to the anchors; 1 keeps
// the height; values between blend the two on a logarithmic scale.
// A world-space canvas stays where its Transform puts it and takes no pointer input.
// A canvas below another canvas is an ordinary rectangle of the outer one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher orders draw over lower ones and take the pointer first.
    int sortingOrder = 0;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    bool isRootCanvas() const;
    RectTransform& rectTransform();

    // Places a root screen-space canvas over the screen and lays out every rectangle below it.
    void UpdateLayout();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The rectangles below the canvas, parents first, each with the index of its parent's entry
    // (kCanvas: the canvas itself; kNone: its parent has no RectTransform). Listed again when the
    // scene's structure version moves, so that a layout walks a list instead of the tree.
    static constexpr int kCanvas = -1, kNone = -2;
    struct LayoutEntry {
        RectTransform* rect;
        int parent;
    };
    void ListLayout(const Transform& t, int parent);
    std::vector<LayoutEntry> layoutOrder_;
    std::vector<Rect> layoutRects_;
    unsigned long long layoutVersion_ = ~0ull;
};

}  // namespace engine
