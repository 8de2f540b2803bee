#pragma once
// The street scene as a player gets it, built from a small fixture content on a memory store,
// with a pointer the test can hold and slide.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"
#include "game/scene/StreetContent.h"
#include "game/scene/StreetScene.h"
#include "game/streetrace/RaceManager.h"
#include "game/streetrace/SplineVehicle.h"
#include "game/streetrace/SplineVehicleAI.h"
#include "tests/support/LogCapture.h"

namespace street_testing {

// A short road, one candidate racer (so the draw is known), no obstacles unless a test adds
// them: the figures of the shipped content.
inline const char* const kFixture = R"({
  "road": {"pointCount": 8, "spacing": 40.0, "width": 9.0, "startPercent": 0.006, "finishPercent": 0.85,
           "racerLead": 12.0},
  "player": {"Weight": 1200.0, "HP": 420.0, "TopSpeed": 200.0, "SteeringSpeed": 30.0, "NosCount": 2,
             "NosTime": 3.0, "NosUpgradeToTopSpeed": 60.0, "NosUpgradeToHP": 200},
  "OpponentCars": [
    {"model": "Supra", "color": [0.95, 0.55, 0.1, 1], "Weight": 1250.0, "HP": 410.0, "TopSpeed": 195.0,
     "SteeringSpeed": 30.0, "NosCount": 2, "NosTime": 3.0, "NosUpgradeToTopSpeed": 50.0, "NosUpgradeToHP": 180,
     "RoamFrequence": 4.0, "NosDecisionFrequence": 10.0}],
  "Obstacles": [],
  "HitParticles": 3, "trailPool": 3, "smokePool": 2,
  "hud": {"nosButton": "NITRO"}
})";

inline game::StreetContent Fixture(const std::string& text = kFixture) {
    game::StreetContent content;
    auto error = game::ParseStreetContent(text, content);
    EXPECT_FALSE(error) << *error;
    return content;
}

class StreetWorld {
public:
    explicit StreetWorld(const game::StreetContent& content = Fixture(), uint32_t seed = 7) {
        engine::InputHost::Reset();
        engine::Random::InitState(seed);
        engine::Preferences::Install(std::make_unique<engine::MemoryPrefStore>());
        race = game::BuildStreetScene(scene, content, {"Dacia", "Supra", "R8"});
    }
    ~StreetWorld() {
        engine::InputHost::Reset();
        engine::Preferences::Install(nullptr);
    }

    // One frame of 1/60 s; a held pointer moves dx pixels this frame.
    void Frame(bool held = false, float dx = 0.0f) {
        engine::InputFrame input;
        input.pointerHeld = held;
        pointer_.x += dx;
        input.pointerPosition = pointer_;
        engine::InputHost::BeginFrame(input);
        scene.Frame(1.0f / 60.0f);
    }
    void Frames(int n, bool held = false, float dx = 0.0f) {
        for (int i = 0; i < n; ++i) Frame(held, dx);
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }
    // Frames until the cars are released.
    void ToRelease() {
        for (int i = 0; i < 600 && !car().IsStarted; ++i) Frame();
    }

    game::SplineVehicle& car() { return *race->splineVehicle; }
    game::SplineVehicleAI& racer() { return *race->splineVehicleAI; }

    engine::Scene scene;
    game::RaceManager* race = nullptr;

private:
    engine::Vector2 pointer_{540, 900};
};

}  // namespace street_testing
