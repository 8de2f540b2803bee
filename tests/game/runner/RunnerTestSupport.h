#pragma once
// What the runner tests share: a started game world on a fresh store, and a canvas to put
// interface elements under the finger.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/GameTestWorld.h"
#include "tests/support/LogCapture.h"

namespace game_testing {

class RunnerTest : public testing::Test {
protected:
    prefs_testing::ScopedPrefStore store;
    testing_support::LogCapture log;

    // The game started and one frame run, so that the car has started too.
    static void Start(GameWorld& world) {
        world.StartGame();
        world.Frames(1);
    }
    // A raycast target covering the screen rectangle from (x0, y0) to (x1, y1), in pixels.
    static engine::Image* Blocker(GameWorld& world, float x0, float y0, float x1, float y1) {
        engine::GameObject* canvas = world.scene.CreateGameObject("TestCanvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* o = world.scene.CreateGameObject("Blocker", &canvas->transform());
        engine::RectTransform& r = engine::RectTransform::Require(*o);
        r.sizeDelta = {x1 - x0, y1 - y0};
        r.SetAnchoredPosition({(x0 + x1) / 2 - 540.0f, (y0 + y1) / 2 - 960.0f});
        return o->AddComponent<engine::Image>();
    }
};

// The car's distance from the start of its path, metres.
inline double Distance(const PlayerController& car) {
    const engine::SplineFollower& f = *car.splineFollower;
    return f.spline->CalculateLength(0.0, f.percent());
}

}  // namespace game_testing
