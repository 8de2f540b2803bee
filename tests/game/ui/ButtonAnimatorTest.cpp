/*
 * Presses a button in a live scene and checks that it scales down while the child object that
 * takes its touches grows by the inverse, so the touchable region keeps its size on screen.
 * PressScene builds a canvas with one button and runs a first frame. The tests then press or
 * release the button, step time in fixed 1/60 s frames, and read scale and area size back from the
 * live objects.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonAnimator.h"

using namespace engine;
using game::ButtonAnimator;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 300 x 120 button with its animator, as the scene builds every button.
struct PressScene {
    PressScene() {
        GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        scene.Build(
            "PlayButton",
            [&](GameObject& root) {
                RectTransform::Require(root).sizeDelta = {300, 120};
                root.transform().localScale = {1.2f, 1.2f, 1.0f};
                root.AddComponent<Image>();
                button = root.AddComponent<Button>();
                root.AddComponent<ButtonAnimator>();
            },
            &canvas->transform());
        // ClickableArea is not built above, so look it up only once this constructor, with its
        // first frame, is done.
        scene.Frame(kFrame);
    }
    GameObject& Area() { return *scene.Find("PlayButton/ClickableArea"); }
    Vector2 AreaSize() { return Area().GetComponent<RectTransform>()->sizeDelta; }
    Vector3 Scale() { return button->transform().localScale; }
    // The area's size on screen, in unpressed button units.
    Vector2 AreaOnScreen() {
        // One ratio of vector lengths serves both axes because the press scales x, y and z alike:
        // at the bottom 375 * 0.8 = 300.
        return AreaSize() * (glm::length(Scale()) / glm::length(Vector3{1.2f, 1.2f, 1.0f}));
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
    }

    Scene scene;
    Button* button = nullptr;
};

TEST(ButtonAnimatorTest, PressShrinksTheButtonWhileItsTouchAreaKeepsItsScreenSize) {
    PressScene s;
    GameObject& area = s.Area();
    EXPECT_EQ(area.GetComponent<Image>()->color, (Color{0, 0, 0, 0}));
    EXPECT_TRUE(area.GetComponent<Image>()->raycastTarget);
    EXPECT_EQ(s.AreaSize(), (Vector2{300, 120}));

    s.button->OnPointerDown();
    // Checked after every frame, not just at the end, because scale and area size must move
    // together through the whole press.
    for (int i = 0; i < 15; ++i) {
        s.Run(1);
        EXPECT_NEAR(s.AreaOnScreen().x, 300.0f, 0.5f) << "frame " << i;
        EXPECT_NEAR(s.AreaOnScreen().y, 120.0f, 0.5f) << "frame " << i;
    }
    // At the bottom of the press: 0.8 of the scale, 1.25 of the size.
    EXPECT_NEAR(s.Scale().x, 0.96f, 1e-3f);
    EXPECT_NEAR(s.Scale().z, 0.8f, 1e-3f);
    EXPECT_NEAR(s.AreaSize().x, 375.0f, 0.5f);

    s.button->OnPointerUp();
    s.Run(15);
    EXPECT_NEAR(s.Scale().x, 1.2f, 1e-3f);
    EXPECT_NEAR(s.AreaSize().x, 300.0f, 0.5f);
}

TEST(ButtonAnimatorTest, AButtonThatIsNotInteractableDoesNotShrink) {
    struct Case {
        const char* name;
        bool buttonInteractable, groupInteractable;
    };
    // Each row switches off just one of the two flags, so either alone has to block the press.
    const Case cases[] = {{"own flag", false, true}, {"canvas group over it", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressScene s;
        s.button->interactable = c.buttonInteractable;
        s.button->gameObject().AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
        s.button->Press();
        s.Run(5);
        // Compared exactly: a refused press must not start even a small part of the shrink.
        EXPECT_EQ(s.Scale(), (Vector3{1.2f, 1.2f, 1.0f}));
        EXPECT_EQ(s.AreaSize(), (Vector2{300, 120}));
    }
}

}  // namespace
