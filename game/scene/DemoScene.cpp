/*
 * Fills a scene with two roots: a spinning object with a child offset from it, and a canvas with
 * one clickable button. Movement, the repeating timer and the click all report through the log,
 * which shows that each of them runs.
 */
#include "game/scene/DemoScene.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
using namespace engine;

namespace {
// Turns its object and logs once a second.
class Spinner : public Component {
public:
    float degreesPerSecond = 90.0f;
    void Start() override {
        // ticks is raised before it is printed, so the first line reads "tick 1".
        InvokeRepeating("Tick", 1.0f, 1.0f, [this] { Debug::Log("tick " + std::to_string(++ticks)); });
    }
    // Scaling by the frame time keeps the speed the same at any frame rate: a 0.02 s frame turns
    // 1.8 degrees.
    void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime, 0}); }

private:
    int ticks = 0;
};
}  // namespace

bool BuildDemoScene(Scene& scene, Protocol&, const AppOptions&) {
    scene.Build("Demo", [&](GameObject& root) {
        root.AddComponent<Spinner>();
        scene.CreateGameObject("Child", &root.transform())->transform().localPosition = {0, 1, 0};
    });
    scene.Build("Canvas", [&](GameObject& canvas) {
        canvas.AddComponent<Canvas>();
        GameObject* button = scene.CreateGameObject("DemoButton", &canvas.transform());
        RectTransform::Require(*button).sizeDelta = {400, 160};
        button->AddComponent<Image>();
        button->AddComponent<Button>()->onClick.AddListener([] { Debug::Log("demo button clicked"); });
    });
    Debug::Log("demo scene ready");
    return true;
}

}  // namespace game
