/*
 * Gives the protocol one command that clicks a button and three that read back a text, image or
 * canvas group. Each looks up its object in the scene by the request, returns the lookup's own
 * failure if there is none, then requires the matching component. Clicking first runs through the
 * conditions that would stop a player's click and answers with the reason, so a test cannot press
 * what a player could not.
 */
#include "engine/app/UiCommands.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/app/Protocol.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Json = Protocol::Json;

// The shortest decimal that reads back as the same float: 0.9f answers 0.9.
Json Number(float value) {
    // JSON has no NaN or infinity, so these answer null.
    if (!std::isfinite(value)) return nullptr;
    // Widening the float directly would answer 0.8999999761581421 for 0.9f; going through its
    // shortest text gives the double nearest to 0.9.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

Json ColorJson(const Color& c) { return Json::array({Number(c.r), Number(c.g), Number(c.b), Number(c.a)}); }

Json Vector(const Vector3& v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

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

}  // namespace

void RegisterUiCommands(Protocol& protocol, Scene& scene) {
    protocol.Register("click", [&scene](const Json& c) {
        Json failure;
        GameObject* o = ProtocolObject(scene, c, failure);
        if (!o) return failure;
        // The name is read from the request only after the lookup has succeeded with it.
        const std::string refusal = ClickRefusal(*o, c["object"].get<std::string>());
        if (!refusal.empty()) return Protocol::Fail(refusal);
        // Needs no null check, as ClickRefusal returns text for an object without a Button.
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
        // Unlike click, the reading commands do not refuse a disabled component here; this one
        // answers `enabled` so that the caller can tell.
        return Json{{"ok", true},
                    {"fillAmount", Number(image->fillAmount())},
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
        // These are the group's own values, not combined with those of groups around it, so a
        // click can still be refused when both flags are true.
        return Json{{"ok", true},
                    {"alpha", Number(group->alpha)},
                    {"interactable", group->interactable},
                    {"blocksRaycasts", group->blocksRaycasts}};
    });
}

}  // namespace engine
