/*
 * Steps a scene with one shining image at 60 frames a second and checks how far the sweep has
 * come, from 0 at its start to 1 at its end. ShineScene sets the effect up, and Seconds advances
 * it and returns the location. The tests cover the single, looping and manual types and the reset
 * on disabling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/ui/ShineEffect.h"

using namespace engine;
using game::ShineAnimationType;
using game::ShineEffect;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ShineScene {
    explicit ShineScene(ShineAnimationType type) {
        scene.Build("CarOfferImage", [&](GameObject& root) {
            image = root.AddComponent<Image>();
            shine = root.AddComponent<ShineEffect>();
            shine->shineAnimationType = type;
            shine->shineSpeed = 2.0f;  // half a second a sweep
            shine->shineWidth = 0.3f;
            shine->shinePower = 0.7f;
            shine->shineColor = {1.0f, 0.9f, 0.5f, 1.0f};
        });
    }
    float Seconds(float s) {
        // Rounded, so that a float error does not cost a frame: 0.25 s gives 15 frames.
        for (int i = 0; i < static_cast<int>(std::lround(s / kFrame)); ++i) scene.Frame(kFrame);
        return shine->shineLocation();
    }

    Scene scene;
    Image* image = nullptr;
    ShineEffect* shine = nullptr;
};

TEST(ShineEffectTest, SinglePlaysOncePerEnableAndResetsWhenDisabledMidway) {
    ShineScene s(ShineAnimationType::OnEnableSingle);
    // At speed 2, 0.25 s covers half the sweep. The tolerance is a little more than one frame's
    // step of about 0.033.
    EXPECT_NEAR(s.Seconds(0.25f), 0.5f, 0.04f);
    const Material& m = *s.image->material;
    EXPECT_FLOAT_EQ(m.GetFloat("_ShineWidth"), 0.3f);
    EXPECT_FLOAT_EQ(m.GetFloat("_ShinePower"), 0.7f);
    EXPECT_EQ(m.GetColor("_ShineColor"), (Color{1.0f, 0.9f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(s.Seconds(1.0f), 1.0f) << "one sweep, then it rests at the end";

    s.shine->gameObject().SetActive(true);
    s.shine->gameObject().SetActive(false);
    EXPECT_EQ(s.shine->shineLocation(), 0.0f);
    s.shine->gameObject().SetActive(true);
    EXPECT_NEAR(s.Seconds(0.1f), 0.2f, 0.04f);
    s.shine->gameObject().SetActive(false);
    EXPECT_EQ(s.shine->shineLocation(), 0.0f);
    EXPECT_EQ(s.Seconds(0.2f), 0.0f) << "a disabled shine does not go on";
    s.shine->gameObject().SetActive(true);
    EXPECT_NEAR(s.Seconds(0.1f), 0.2f, 0.04f) << "a fresh sweep from 0";
}

TEST(ShineEffectTest, LoopRestartsFromZeroAndManualWaitsForPlayShine) {
    ShineScene loop(ShineAnimationType::OnEnableLoop);
    // 0.75 s at speed 2 is 1.5 sweeps, so the second is at 0.5. Another 0.5 s adds one whole
    // sweep.
    EXPECT_NEAR(loop.Seconds(0.75f), 0.5f, 0.04f);
    EXPECT_NEAR(loop.Seconds(0.5f), 0.5f, 0.04f);

    ShineScene manual(ShineAnimationType::Manual);
    EXPECT_EQ(manual.Seconds(0.3f), 0.0f);
    manual.shine->PlayShine(false);
    EXPECT_NEAR(manual.Seconds(0.25f), 0.5f, 0.04f);
}

}  // namespace
