#include "engine/app/UiCommands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/app/AnswerFloat.h"
#include "engine/app/Protocol.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Json = Protocol::Json;

Json ColorJson(const Color& c) {
    return Json::array({AnswerFloat(c.r), AnswerFloat(c.g), AnswerFloat(c.b), AnswerFloat(c.a)});
}

// A button in groups faded below this alpha is not there to a player's eye (still fading in).
constexpr float kMinVisibleAlpha = 0.1f;
// A button drawn at less than this share of its size is still growing in (or shrunk away):
// too small for a finger to aim at.
constexpr float kMinPressableScale = 0.2f;

Json Vector(const Vector3& v) { return Json::array({AnswerFloat(v.x), AnswerFloat(v.y), AnswerFloat(v.z)}); }

// Why the button on `o` cannot be clicked, or empty when it can.
std::string ClickRefusal(const GameObject& o, const std::string& name) {
    // The checks run from the object outwards and the first that fails is the one reported, so the
    // missing component is ruled out before the button is read.
    const Button* button = o.GetComponent<Button>();
    if (!button) return name + " has no Button";
    if (!o.activeInHierarchy()) return name + " is inactive";
    if (!button->enabled()) return name + "'s Button is disabled";
    if (!button->interactable) return name + " is not interactable";
    // One refusing group anywhere in the chain is enough, whatever the others say.
    for (const CanvasGroup* g : CanvasGroup::Chain(o)) {
        if (!g->interactable)
            return name + " is behind canvas group " + g->gameObject().name + ", which is not interactable";
        if (!g->blocksRaycasts)
            return name + " is behind canvas group " + g->gameObject().name +
                   ", which does not block raycasts";
    }
    return {};
}

// The root screen canvas above `o`, or null.
const Canvas* RootCanvasOf(const GameObject& o) {
    const Canvas* root = nullptr;
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
            root = canvas;
    return root;
}

// Why a finger could not press the button on `o` where it is drawn now, or empty when it
// could: a full-screen advert over the game, a button grown from nothing that is still too
// small, one off the screen, or another element on top of its centre.
std::string FingerRefusal(Scene& scene, const GameObject& o, const std::string& name) {
    if (scene.System<Services>().ads.showing()) return name + " is under a full-screen advert";
    const Canvas* canvas = RootCanvasOf(o);
    const RectTransform* rect = o.GetComponent<RectTransform>();
    if (!canvas || !rect || !canvas->isActiveAndEnabled()) return name + " is not on a screen canvas";
    EventSystem& events = scene.System<EventSystem>();
    for (Canvas* c : events.ScreenCanvases()) c->UpdateLayout();
    const Vector3 own = o.transform().lossyScale(), base = canvas->transform().lossyScale();
    const float scale = std::min(std::fabs(own.x / base.x), std::fabs(own.y / base.y));
    if (!(scale >= kMinPressableScale))
        return fmt::format("{} is at scale {:.2f}: too small to press", name, scale);
    if (const float alpha = CanvasGroup::Combined(o).alpha; !(alpha >= kMinVisibleAlpha))
        return fmt::format("{} is faded out (alpha {:.2f}): not shown yet", name, alpha);
    const std::array<Vector3, 4> corners = rect->GetWorldCorners();
    const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    if (!(centre.x >= 0 && centre.x < static_cast<float>(Screen::width) && centre.y >= 0 &&
          centre.y < static_cast<float>(Screen::height)))
        return fmt::format("{} is off screen (its centre at {:.0f}, {:.0f})", name, centre.x, centre.y);
    if (events.ControlAt(centre) == o.GetComponent<Button>()) return {};
    const std::vector<Graphic*> hits = events.RaycastAll(centre);
    if (hits.empty()) return name + " has nothing a finger can hit at its centre";
    return name + " is covered by " + PathOf(hits.front()->gameObject());
}

// A click that did not happen: "reason" says why, "error" as every command's failure does.
Json Refusal(const std::string& why) { return Json{{"ok", false}, {"reason", why}, {"error", why}}; }

}  // namespace

void RegisterUiCommands(Protocol& protocol, Scene& scene) {
    protocol.Register("click", [&scene](const Json& c) {
        Json failure;
        GameObject* o = ProtocolObject(scene, c, failure);
        if (!o) return Refusal(failure["error"].get<std::string>());
        const std::string name = c["object"].get<std::string>();
        std::string refusal = ClickRefusal(*o, name);
        if (refusal.empty()) refusal = FingerRefusal(scene, *o, name);
        if (!refusal.empty()) return Refusal(refusal);
        o->GetComponent<Button>()->Press();
        return Json{{"ok", true}};
    });
    protocol.Register("text", [&scene](const Json& c) {
        Json failure;
        GameObject* o = ProtocolObject(scene, c, failure);
        if (!o) return failure;
        const Text* text = o->GetComponent<Text>();
        if (!text) return Protocol::Fail(c["object"].get<std::string>() + " has no Text");
        return Json{{"ok", true},
                    {"text", text->text},
                    {"color", ColorJson(text->color)},
                    {"scale", Vector(o->transform().localScale)}};
    });
    protocol.Register("image", [&scene](const Json& c) {
        Json failure;
        GameObject* o = ProtocolObject(scene, c, failure);
        if (!o) return failure;
        const Image* image = o->GetComponent<Image>();
        if (!image) return Protocol::Fail(c["object"].get<std::string>() + " has no Image");
        return Json{{"ok", true},
                    {"fillAmount", AnswerFloat(image->fillAmount())},
                    {"color", ColorJson(image->color)},
                    {"sprite", image->sprite},
                    {"enabled", image->enabled()}};
    });
    protocol.Register("group", [&scene](const Json& c) {
        Json failure;
        GameObject* o = ProtocolObject(scene, c, failure);
        if (!o) return failure;
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (!group) return Protocol::Fail(c["object"].get<std::string>() + " has no CanvasGroup");
        return Json{{"ok", true},
                    {"alpha", AnswerFloat(group->alpha)},
                    {"interactable", group->interactable},
                    {"blocksRaycasts", group->blocksRaycasts}};
    });
}

}  // namespace engine
