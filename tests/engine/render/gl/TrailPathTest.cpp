#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/TrailPath.h"

using namespace engine;

namespace {

class TrailPathTest : public testing::Test {
protected:
    TrailPathTest() {
        trail = scene.CreateGameObject("Skid")->AddComponent<TrailRenderer>();
        trail->time = 1.0f;
        trail->startWidth = trail->endWidth = 0.4f;
    }
    void At(float z, double t) { path.Update(*trail, {0, 0, z}, Vec3::up, t); }

    Scene scene;
    TrailRenderer* trail = nullptr;
    TrailPath path;
};

TEST_F(TrailPathTest, LaysPointsAsTheObjectMovesAndDropsOldOnes) {
    At(0, 0.0);
    At(0.05f, 0.1);  // closer than the minimum distance: no point
    At(0.5f, 0.2);
    At(1.0f, 0.3);
    EXPECT_EQ(path.points().size(), 3u);
    At(1.5f, 1.15);  // the points of 0.0 and 0.1 are older than a second
    EXPECT_EQ(path.points().front().time, 0.2);
}

TEST_F(TrailPathTest, StopsLayingWhenNotEmittingAndClears) {
    At(0, 0.0);
    At(1, 0.1);
    trail->emitting = false;
    At(2, 0.2);
    EXPECT_EQ(path.points().size(), 2u);
    trail->Clear();
    At(3, 0.3);
    EXPECT_TRUE(path.points().empty());
}

TEST_F(TrailPathTest, RibbonLiesFlatAcrossTheWayAndFadesWithAge) {
    At(0, 0.0);
    At(1, 0.5);
    At(2, 1.0);
    std::vector<SpriteVertex> v;
    path.Build(v, *trail, Color::black, 1.0);
    ASSERT_EQ(v.size(), 12u);  // two segments
    for (const SpriteVertex& s : v) {
        EXPECT_NEAR(std::abs(s.position.x), 0.2f, 1e-5f);  // half the width either side
        EXPECT_NEAR(s.position.y, 0.02f, 1e-5f);           // lifted off the road
    }
    // The oldest point (laid a second ago) is invisible, the newest opaque.
    EXPECT_NEAR(v[0].color.a, 0.0f, 1e-5f);
    EXPECT_NEAR(v[8].color.a, 1.0f, 1e-5f);
}

}  // namespace
