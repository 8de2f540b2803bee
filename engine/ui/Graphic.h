#pragma once
// Something drawn in the interface (an image, a label): a colour, and whether the pointer can
// hit it. Its object gets a RectTransform when it wakes, if it has none.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white;
    // Only raycast targets can be hit by the pointer (and so block it).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object; none for a label in the world.
    Canvas* canvas() const;
    // The colour's alpha times the alpha of the canvas groups over it, as it would be drawn.
    float EffectiveAlpha() const;

    void Awake() override;
};

}  // namespace engine
