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

}  // namespace
