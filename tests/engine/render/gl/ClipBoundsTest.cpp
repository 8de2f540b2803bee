#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/ClipBounds.h"

using namespace engine;

namespace {

// A camera at the origin looking down -z, 60 degrees high, square, seeing 0.3 to 100 m.
TEST(ClipBoundsTest, BoxesBeyondOneSideOfTheViewAreOutside) {
    const Matrix4x4 viewProj = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) *
                               glm::lookAt(Vector3{0, 0, 0}, Vector3{0, 0, -1}, Vector3{0, 1, 0});
    struct Case {
        const char* what;
        Vector3 centre, half;
        bool outside;
    };
    const Case cases[] = {
        {"ahead", {0, 0, -10}, {1, 1, 1}, false},
        {"behind", {0, 0, 10}, {1, 1, 1}, true},
        {"beyond the far plane", {0, 0, -120}, {1, 1, 1}, true},
        {"far off to the left", {-30, 0, -10}, {1, 1, 1}, true},
        {"above", {0, 30, -10}, {1, 1, 1}, true},
        {"straddling the left edge", {-6, 0, -10}, {1, 1, 1}, false},
        {"around the camera", {0, 0, 0}, {5, 5, 5}, false},
        // A long road from behind the camera to past the far plane: no corner is in view.
        {"spanning the view lengthwise", {0, -1, -50}, {4, 0.1f, 200}, false},
        // Beyond the left and the far sides together, but wholly beyond neither: kept.
        {"past the corner of two sides", {-60, 0, -100}, {2, 1, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClipBounds::Outside(viewProj, c.centre - c.half, c.centre + c.half), c.outside);
    }
    // The object's matrix counts: the box ahead moved behind the camera is outside.
    const Matrix4x4 moved = glm::translate(Matrix4x4(1.0f), Vector3{0, 0, 20});
    EXPECT_TRUE(ClipBounds::Outside(viewProj * moved, {-1, -1, -11}, {1, 1, -9}));
}

// The eye 5 m up, the fog whole from 320 m, a day sky: overhead it is darker than at its horizon
// by up to 0.21 a channel, underfoot it is the horizon's colour.
TEST(ClipBoundsTest, BoxesWhollyInTheFogInFrontOfItsColourAreLost) {
    ClipBounds::FogView view;
    view.eye = {0, 5, 0};
    view.whole = 320.0f;
    view.horizon = {0.55f, 0.75f, 0.95f, 1};
    view.top = {0.55f * 0.62f, 0.75f * 0.72f, 0.95f * 0.9f, 1};
    view.bottom = view.horizon;
    view.rise = 0.55f;
    view.fall = 0.25f;
    ClipBounds::FogView darkGround = view;
    darkGround.bottom = {0.1f, 0.1f, 0.1f, 1};
    ClipBounds::FogView noFog = view;
    noFog.whole = 0.0f;
    struct Case {
        const char* what;
        const ClipBounds::FogView& view;
        Vector3 centre, half;
        bool lost;
    };
    const Case cases[] = {
        {"trees beyond the fog, below the eye", view, {0, 3, 400}, {20, 3, 30}, true},
        {"the same trees within the fog's reach", view, {0, 3, 340}, {20, 3, 30}, false},
        {"just past where the fog is whole, within the margin", view, {0, 3, 350.2f}, {20, 3, 30}, false},
        // Its top 3 m over the eye 370 m off: the sky there is within 0.0002 of the fog's colour.
        {"a block just above the horizon", view, {0, 4, 400}, {20, 4, 30}, true},
        {"towers against the darker sky overhead", view, {0, 30, 400}, {20, 30, 30}, false},
        {"trees below the horizon over a dark ground colour", darkGround, {0, 3, 400}, {20, 3, 30}, false},
        {"trees beyond the fog's end without fog", noFog, {0, 3, 400}, {20, 3, 30}, false},
        {"around the eye", view, {0, 0, 0}, {500, 1, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClipBounds::LostInFog(c.view, Matrix4x4(1.0f), c.centre - c.half, c.centre + c.half),
                  c.lost);
    }
    // The object's matrix counts: a near block moved 300 m on is lost.
    const Matrix4x4 moved = glm::translate(Matrix4x4(1.0f), Vector3{0, 0, 300});
    EXPECT_FALSE(ClipBounds::LostInFog(view, Matrix4x4(1.0f), {-20, 0, 70}, {20, 6, 130}));
    EXPECT_TRUE(ClipBounds::LostInFog(view, moved, {-20, 0, 70}, {20, 6, 130}));
}

}  // namespace
