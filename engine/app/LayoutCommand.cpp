/*
 * Answers the layout command with a list of what the screen canvases draw. Layout updates each
 * canvas and lets Collect walk its objects into one flat list of elements, parents before
 * children. That order stands for the draw order, so occlusion is tested by looking only at later
 * entries. The JSON is built in a second pass, once the whole list is known.
 */
#include "engine/app/LayoutCommand.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Protocol.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/assets/FontAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTag.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Json = Protocol::Json;

// One drawn graphic as Collect measured it. The graphic pointer is borrowed from the scene, so an
// element must not outlive the command that made it. ink is filled for texts only, and opaque
// stays false for them, so a text never hides anything.
struct Element {
    const Graphic* graphic = nullptr;
    Rect rect, ink;
    float alpha = 0;
    bool opaque = false;
};

// The font the renderer lays labels out with, loaded on first use; empty without a font file.
const FontAtlas& Font() {
    // The static is initialised once, so a font that was not found or did not load is not tried
    // again in this process.
    static const std::unique_ptr<FontAtlas> font = [] {
        auto f = std::make_unique<FontAtlas>();
        const std::string path = FontAtlas::FindDefaultFontPath();
        if (!path.empty()) f->Load(path);
        return f;
    }();
    return *font;
}

// The screen-space bounds of local points under a matrix.
Rect Bounds(const Matrix4x4& m, std::initializer_list<Vector2> points) {
    // Starting from reversed extremes makes the first point set all four limits. An empty list
    // would leave them reversed, so callers pass at least one point.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector2& p : points) {
        const Vector4 w = m * Vector4{p.x, p.y, 0, 1};
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Lays the label out in its local rectangle, takes the box around its glyph quads and carries that
// to the screen. Without a font it falls back to the whole rectangle, which can be larger than the
// real ink.
Rect InkOf(const Text& text, const Rect& local, const Matrix4x4& m) {
    const FontAtlas& font = Font();
    if (!font.loaded()) return Bounds(m, {local.min(), local.max()});
    const TextLayout layout = font.Layout(text.text, FontAtlas::LabelSettings(text, local, true));
    // A text that yields no glyphs gets an empty rectangle, which Collect then drops.
    if (layout.quads.empty()) return {};
    // The quads are measured from the rectangle's centre, so it is added back before the matrix is
    // applied.
    const Vector2 centre{local.x + local.width * 0.5f, local.y + local.height * 0.5f};
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const TextQuad& q : layout.quads) {
        lo = {std::min(lo.x, q.min.x), std::min(lo.y, q.min.y)};
        hi = {std::max(hi.x, q.max.x), std::max(hi.y, q.max.y)};
    }
    return Bounds(m, {centre + lo, centre + hi});
}

// Plain colour or a panel: sprites without holes, filled whole.
bool IsOpaque(const Image& image, float alpha) {
    if (alpha < 0.95f) return false;
    // A partly filled image leaves some of its rectangle undrawn, so it cannot count as cover.
    if (image.type == Image::Type::Filled && image.fillAmount() < 1.0f) return false;
    return image.sprite.empty() || image.sprite == "white" || image.sprite == "rounded_panel";
}

bool Contains(const Rect& outer, const Rect& inner) {
    // Allows one pixel on each side for rounding: a cover from 0 to 100 still contains a shape
    // that ends at 100.6, but not one that ends at 101.5.
    constexpr float kSlack = 1.0f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Appends the visible graphics of this object, then those of its children in order. An inactive
// object ends the walk for its whole subtree, while a disabled or faded graphic is left out alone
// and its children are still visited.
void Collect(const Transform& t, std::vector<Element>& out) {
    const GameObject& object = t.gameObject();
    if (!object.activeSelf()) return;
    object.ForEachComponent<Graphic>([&](Graphic& g) {
        const RectTransform* r = g.rectTransform();
        if (!g.enabled() || !r) return;
        Element e;
        e.graphic = &g;
        e.alpha = g.EffectiveAlpha();
        if (e.alpha <= 0.01f) return;
        const Rect local = r->rect();
        const Matrix4x4 m = t.localToWorldMatrix();
        // All four corners are needed: under a rotation, two opposite ones would not span the
        // whole box.
        e.rect = Bounds(
            m,
            {local.min(), local.max(), {local.x, local.y + local.height}, {local.x + local.width, local.y}});
        if (e.rect.width < 1.0f || e.rect.height < 1.0f) return;
        if (const auto* text = dynamic_cast<const Text*>(&g)) {
            if (text->text.empty()) return;
            e.ink = InkOf(*text, local, m);
            if (e.ink.width < 1.0f || e.ink.height < 1.0f) return;
        } else if (const auto* image = dynamic_cast<const Image*>(&g)) {
            e.opaque = IsOpaque(*image, e.alpha);
        }
        out.push_back(e);
    });
    for (const Transform* child : t.children()) Collect(*child, out);
}

Json RectJson(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

Json Layout(Scene& scene) {
    std::vector<Element> elements;
    for (Canvas* canvas : scene.System<EventSystem>().ScreenCanvases()) {
        // Done before Collect, which reads the rectangles that the layout sets.
        canvas->UpdateLayout();
        Collect(canvas->transform(), elements);
    }
    Json list = Json::array();
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        const GameObject& object = e.graphic->gameObject();
        const auto* text = dynamic_cast<const Text*>(e.graphic);
        const Rect& shape = text ? e.ink : e.rect;
        bool occluded = false;
        // One later element has to cover the shape by itself; two that cover it only together
        // leave it reported as visible. The search stops at the first cover found.
        for (size_t j = i + 1; j < elements.size() && !occluded; ++j)
            occluded = elements[j].opaque && Contains(elements[j].rect, shape);
        const Selectable* control = nullptr;
        // Climbs from the graphic's own object to the root and stops at the nearest object with an
        // enabled control. Disabled controls are passed over, so a graphic inside one can be
        // credited to a control further up. If one object holds several enabled controls, the last
        // is taken.
        for (const Transform* t = &object.transform(); t && !control; t = t->parent())
            for (const Selectable* s : t->gameObject().GetComponents<Selectable>())
                if (s->enabled()) control = s;
        const ScreenTag* tag = ScreenTag::Of(object);
        Json j{{"name", PathOf(object)}, {"kind", text ? "text" : "image"}};
        if (text)
            j["text"] = text->text;
        else
            j["sprite"] = static_cast<const Image*>(e.graphic)->sprite;
        j["rect"] = RectJson(e.rect);
        if (text) j["ink"] = RectJson(e.ink);
        j["alpha"] = e.alpha;
        j["screen"] = tag ? tag->screen : "";
        j["control"] = control ? Json(PathOf(control->gameObject())) : Json(nullptr);
        j["isControl"] = control && &control->gameObject() == &object;
        // What a finger presses (a button, a drop-down) or a bar that only shows progress.
        j["controlKind"] = !control                                 ? Json(nullptr)
                           : dynamic_cast<const Slider*>(control)   ? Json("slider")
                           : dynamic_cast<const Dropdown*>(control) ? Json("dropdown")
                           : dynamic_cast<const Button*>(control)   ? Json("button")
                                                                    : Json("other");
        j["opaque"] = e.opaque;
        j["occluded"] = occluded;
        list.push_back(std::move(j));
    }
    return Json{{"ok", true}, {"screen", Json::array({Screen::width, Screen::height})}, {"elements", list}};
}

}  // namespace

void RegisterLayoutCommand(Protocol& protocol, Scene& scene) {
    protocol.Register("layout", [&scene](const Json&) { return Layout(scene); });
}

}  // namespace engine
