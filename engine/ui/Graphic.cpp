/*
 * Answers which canvas a graphic belongs to and how opaque it is by climbing its ancestors afresh
 * on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

// A colour alpha of 0.5 under groups of 0.5 and 0.8 gives 0.2.
float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::Combined(gameObject()).alpha; }

void Graphic::Awake() { RectTransform::Require(gameObject()); }

}  // namespace engine
