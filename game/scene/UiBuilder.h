#pragma once
// Small helpers that lay out interface elements on the 1080 x 1920 reference canvas.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// Anchors and colours the interface's screens share.
namespace ui {
inline const engine::Vector2 kTop{0.5f, 1.0f};
inline const engine::Vector2 kBottom{0.5f, 0.0f};
inline const engine::Vector2 kCenter{0.5f, 0.5f};
// Opaque: a panel or dialog box never lets the world or another screen read through it.
inline const engine::Color kPanel{0.08f, 0.1f, 0.18f, 1.0f};
inline const engine::Color kGold{1.0f, 0.84f, 0.2f, 1.0f};
}  // namespace ui

class UiBuilder {
public:
    explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}

    // A rectangle anchored at one point of its parent (0,0 bottom left, 1,1 top right).
    engine::GameObject* Rect(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);
    // A rectangle covering its parent.
    engine::GameObject* Stretch(const std::string& name, engine::GameObject& parent);
    // Images and labels do not catch touches; only a button's own image and a modal's shade do.
    engine::Image* Image(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, const std::string& sprite,
                         engine::Color color = engine::Color::white);
    engine::Text* Label(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size, const std::string& text,
                        float fontSize, engine::Color color = engine::Color::white);
    // A button with its background image and, when caption is not empty, a centred label.
    engine::Button* Button(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, const std::string& sprite,
                           const std::string& caption = "", float fontSize = 48.0f);
    // A button that starts a rewarded advert: the caption beside the video icon, so that the
    // player knows a video plays before pressing it.
    engine::Button* AdvertButton(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                                 engine::Vector2 position, engine::Vector2 size, const std::string& caption,
                                 float fontSize = 48.0f);
    // A full-screen dimming panel that takes every touch.
    engine::GameObject* Modal(const std::string& name, engine::GameObject& parent, float dim = 0.75f);

private:
    engine::Scene& scene_;
};

}  // namespace game
