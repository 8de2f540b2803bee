/*
 * Builds interface elements as child objects in the scene and returns them for the caller to wire
 * up. Two layouts carry everything: Rect pins an element of fixed size to one point of its parent,
 * and Stretch makes it follow the parent's whole area. Images, labels and buttons start from Rect,
 * a modal from Stretch, and an advert button adds its icon and caption to a plain button. The
 * builder keeps no state beyond the scene reference, so the scene must outlive it.
 */
#include "game/scene/UiBuilder.h"

#include <algorithm>

#include "game/assets/GameSprites.h"
#include "game/ui/ButtonAnimator.h"

namespace game {
using namespace engine;

GameObject* UiBuilder::Rect(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                            Vector2 size) {
    GameObject* o = scene_.CreateGameObject(name, &parent.transform());
    RectTransform& r = RectTransform::Require(*o);
    // With both anchors at one point, sizeDelta is the element's full size and the position is an
    // offset from that point. Anchor (0.5, 1) with position (0, -100) lies 100 units below the
    // middle of the parent's top edge.
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    r.SetAnchoredPosition(position);
    return o;
}

GameObject* UiBuilder::Stretch(const std::string& name, GameObject& parent) {
    GameObject* o = scene_.CreateGameObject(name, &parent.transform());
    RectTransform& r = RectTransform::Require(*o);
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // With the anchors at opposite corners, sizeDelta is the difference from the parent's size, so
    // zero means an exact fit that follows the parent when it resizes.
    r.sizeDelta = {0, 0};
    r.SetAnchoredPosition({0, 0});
    return o;
}

engine::Image* UiBuilder::Image(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                                Vector2 size, const std::string& sprite, Color color) {
    auto* image = Rect(name, parent, anchor, position, size)->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // Pictures are decoration: a touch on them reaches the control or the world beneath.
    image->raycastTarget = false;
    return image;
}

engine::Text* UiBuilder::Label(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                               Vector2 size, const std::string& text, float fontSize, Color color) {
    auto* label = Rect(name, parent, anchor, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    // A caption covers its button's face, so it must let touches through to the button.
    label->raycastTarget = false;
    return label;
}

engine::Button* UiBuilder::Button(const std::string& name, GameObject& parent, Vector2 anchor,
                                  Vector2 position, Vector2 size, const std::string& sprite,
                                  const std::string& caption, float fontSize) {
    GameObject* o = Rect(name, parent, anchor, position, size);
    // Added directly rather than through Image(), which would turn off the raycast target that the
    // button needs for its touches.
    o->AddComponent<engine::Image>()->sprite = sprite;
    auto* button = o->AddComponent<engine::Button>();
    if (!caption.empty()) Label(name + "Label", *o, {0.5f, 0.5f}, {0, 0}, size, caption, fontSize);
    o->AddComponent<ButtonAnimator>();
    return button;
}

engine::Button* UiBuilder::AdvertButton(const std::string& name, GameObject& parent, Vector2 anchor,
                                        Vector2 position, Vector2 size, const std::string& caption,
                                        float fontSize) {
    // No caption is passed, because the centred label it would create would lie under the icon and
    // caption placed here.
    engine::Button* button = Button(name, parent, anchor, position, size, "button_blue");
    GameObject& o = button->gameObject();
    // For a 600 by 160 button the icon is 99.2 wide and the caption 600 - 99.2 - 54 = 446.8,
    // centred at x = 358.6, so it ends 18 short of the right edge. The icon stops growing at 110,
    // and a width below icon plus 54 would make the caption's width negative.
    const float icon = std::min(size.y * 0.62f, 110.0f);
    const float gap = 18.0f;
    const float captionWidth = size.x - icon - 3.0f * gap;
    // The icon at the left, the caption in the rest of the face.
    Image(name + "Icon", o, {0.0f, 0.5f}, {gap + icon * 0.5f, 0}, {icon, icon},
          std::string(GameSprites::kVideo));
    Label(name + "Label", o, {0.0f, 0.5f}, {2.0f * gap + icon + captionWidth * 0.5f, 0},
          {captionWidth, size.y}, caption, fontSize);
    return button;
}

GameObject* UiBuilder::Modal(const std::string& name, GameObject& parent, float dim) {
    GameObject* o = Stretch(name, parent);
    // As with a button's face, the image is added directly so that it keeps catching touches. The
    // dim value is its alpha: 0 is clear, 1 hides what lies behind.
    auto* shade = o->AddComponent<engine::Image>();
    shade->sprite = "white";
    shade->color = {0.02f, 0.03f, 0.08f, dim};
    return o;
}

}  // namespace game
