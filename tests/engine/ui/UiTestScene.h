/*
 * Gives UI tests a canvas of known size and quick ways to put rectangles on it. The constructor
 * sets the global screen size and clears input before it creates the canvas, and the helpers then
 * hang objects beneath it. Screen size and input are process-wide state, so the destructor puts
 * both back, and two instances alive together would overwrite each other's size.
 */
#pragma once
// A scene with one screen-space canvas, and a helper that adds rectangles to it.
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

struct UiTestScene {
    explicit UiTestScene(int width = 1080, int height = 1920) {
        engine::Screen::width = width;
        engine::Screen::height = height;
        engine::InputHost::Reset();
        canvasObject = scene.CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    ~UiTestScene() {
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::InputHost::Reset();
    }

    // A rectangle centred on `center` (canvas units from the parent's centre) of `size`.
    engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 center,
                             engine::Vector2 size) {
        // A null parent means the canvas itself, so top-level rectangles can pass nullptr.
        engine::GameObject* o = scene.CreateGameObject(name, &(parent ? parent : canvasObject)->transform());
        engine::RectTransform& r = engine::RectTransform::Require(*o);
        r.sizeDelta = size;
        r.SetAnchoredPosition(center);
        return o;
    }
    engine::Image* ImageRect(const std::string& name, engine::GameObject* parent, engine::Vector2 center,
                             engine::Vector2 size) {
        return Rect(name, parent, center, size)->AddComponent<engine::Image>();
    }

    // The canvas pointers below refer to objects made in this scene, so use none of them after it
    // is gone.
    engine::Scene scene;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace testing_support
