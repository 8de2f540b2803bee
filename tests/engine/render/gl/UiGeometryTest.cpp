/*
 * Checks the triangles built for interface images: how much of the rect they cover, where they
 * lie, and which part of the picture they show. AppendImage adds vertices to the caller's list, so
 * each test starts with an empty one. Most tests then measure the result by area and bounds rather
 * than by vertex order, which leaves the way a shape is cut into triangles free to change.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/gl/UiGeometry.h"

using namespace engine;

namespace {

// Given as x, y, width, height: it spans -50 to 50 by -20 to 20, centred on the origin, with an
// area of 4000.
const Rect kRect{-50, -20, 100, 40};
const Matrix4x4 kIdentity{1.0f};

// Starts inside out so that the first vertex sets both corners; with no vertices it stays that
// way.
struct Bounds2 {
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};

Bounds2 BoundsOf(const std::vector<SpriteVertex>& v) {
    Bounds2 b;
    for (const SpriteVertex& s : v) {
        b.min = glm::min(b.min, Vector2(s.position));
        b.max = glm::max(b.max, Vector2(s.position));
    }
    return b;
}

// What origin means depends on the method: 0 is left for horizontal but bottom for vertical and
// radial, while the top is 1 for vertical and 2 for radial.
UiGeometry::ImageShape Filled(Image::FillMethod method, int origin, float amount) {
    UiGeometry::ImageShape s;
    s.type = Image::Type::Filled;
    s.fillMethod = method;
    s.fillOrigin = origin;
    s.fillAmount = amount;
    return s;
}

TEST(UiGeometryTest, FilledImagesCoverTheirShareFromTheOrigin) {
    struct Case {
        const char* name;
        UiGeometry::ImageShape shape;
        float area;
        Vector2 min, max;
    };
    const float full = kRect.width * kRect.height;
    const Case cases[] = {
        {"simple ignores the fill",
         [] {
             // The amount stays at 0.3 when the type changes, so a full area shows that a simple
             // image ignores it.
             auto s = Filled(Image::FillMethod::Horizontal, 0, 0.3f);
             s.type = Image::Type::Simple;
             return s;
         }(),
         full,
         {-50, -20},
         {50, 20}},
        {"horizontal from the left",
         Filled(Image::FillMethod::Horizontal, 0, 0.25f),
         full * 0.25f,
         {-50, -20},
         {-25, 20}},
        {"horizontal from the right",
         Filled(Image::FillMethod::Horizontal, 1, 0.25f),
         full * 0.25f,
         {25, -20},
         {50, 20}},
        {"vertical from the bottom",
         Filled(Image::FillMethod::Vertical, 0, 0.5f),
         full * 0.5f,
         {-50, -20},
         {50, 0}},
        {"vertical from the top",
         Filled(Image::FillMethod::Vertical, 1, 0.5f),
         full * 0.5f,
         {-50, 0},
         {50, 20}},
        // Clockwise from the bottom: a quarter turn ends pointing left.
        {"radial quarter from the bottom",
         Filled(Image::FillMethod::Radial360, 0, 0.25f),
         full * 0.25f,
         {-50, -20},
         {0, 0}},
        {"radial half from the top",
         Filled(Image::FillMethod::Radial360, 2, 0.5f),
         full * 0.5f,
         {0, -20},
         {50, 20}},
        {"radial across corners",
         Filled(Image::FillMethod::Radial360, 1, 0.625f),
         full * 0.625f,
         {-50, -20},
         {50, 20}},
        {"radial full", Filled(Image::FillMethod::Radial360, 3, 1.0f), full, {-50, -20}, {50, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SpriteVertex> v;
        UiGeometry::AppendImage(v, kRect, c.shape, kIdentity, Color::white);
        // Bounds alone cannot tell the 0.625 radial case from a full one, so the area decides.
        // That case is two and a half quadrants of 1000 each, 2500 in all. The half quadrant must
        // be cut along the line to the rect's corner: a true 45 degree ray in a 50 x 20 quadrant
        // would split it into 200 and 800.
        EXPECT_NEAR(UiGeometry::Area(v), c.area, full * 1e-4f);
        const Bounds2 b = BoundsOf(v);
        EXPECT_NEAR(b.min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.min.y, 1e-3f);
        EXPECT_NEAR(b.max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.max.y, 1e-3f);
    }
}

TEST(UiGeometryTest, EmptyFillAndEmptyRectDrawNothing) {
    std::vector<SpriteVertex> v;
    UiGeometry::AppendImage(v, kRect, Filled(Image::FillMethod::Radial360, 0, 0.0f), kIdentity, Color::white);
    // The second call adds to the same list, so the one check below covers both a zero amount and
    // a zero width.
    UiGeometry::AppendImage(v, Rect{0, 0, 0, 10}, {}, kIdentity, Color::white);
    EXPECT_TRUE(v.empty());
}

TEST(UiGeometryTest, FillShowsTheMatchingShareOfThePicture) {
    std::vector<SpriteVertex> v;
    UiGeometry::AppendImage(v, kRect, Filled(Image::FillMethod::Horizontal, 0, 0.5f), kIdentity,
                            Color::white);
    float maxU = 0;
    for (const SpriteVertex& s : v) {
        maxU = std::max(maxU, s.uv.x);
        // Pictures have v 0 at the top row.
        EXPECT_NEAR(s.uv.y, s.position.y > 0 ? 0.0f : 1.0f, 1e-5f);
    }
    // The picture is cropped, not squeezed: the cut edge at x = 0 shows the picture's middle
    // column.
    EXPECT_NEAR(maxU, 0.5f, 1e-5f);
}

TEST(UiGeometryTest, SlicedKeepsBordersAndShrinksThemWhenTheyDoNotFit) {
    UiGeometry::ImageShape s;
    s.type = Image::Type::Sliced;
    s.imageSize = {64, 64};
    s.border = {16, 16, 16, 16};
    std::vector<SpriteVertex> v;
    UiGeometry::AppendImage(v, Rect{0, 0, 200, 20}, s, kIdentity, Color::white);
    EXPECT_NEAR(UiGeometry::Area(v), 200.0f * 20.0f, 1e-2f);
    // Across, the corners keep 16 units; up, 32 units of border squeeze into 20.
    std::set<float> xs, ys;
    for (const SpriteVertex& p : v) {
        xs.insert(p.position.x);
        ys.insert(p.position.y);
        // A border of 16 in a picture 64 wide ends at u = 16 / 64 = 0.25.
        if (p.position.x == 16.0f) {
            EXPECT_NEAR(p.uv.x, 0.25f, 1e-5f);
        }
    }
    EXPECT_EQ(xs, (std::set<float>{0, 16, 184, 200}));
    // The borders scale by 20 / 32, from 16 to 10 each. They meet at 10, leaving the middle row no
    // height, so there are three levels rather than four.
    EXPECT_EQ(ys, (std::set<float>{0, 10, 20}));
}

TEST(UiGeometryTest, QuadGoesThroughTheElementsMatrix) {
    std::vector<SpriteVertex> v;
    // The scale applies before the shift: x runs from -50 x 2 + 100 = 0 to 200, and y from -20 x 2
    // + 200 = 160 to 240.
    const Matrix4x4 m = glm::scale(glm::translate(kIdentity, Vector3{100, 200, 0}), Vector3{2, 2, 1});
    UiGeometry::AppendImage(v, kRect, {}, m, Color::red);
    const Bounds2 b = BoundsOf(v);
    EXPECT_EQ(b.min, (Vector2{0, 160}));
    EXPECT_EQ(b.max, (Vector2{200, 240}));
    EXPECT_EQ(v.front().color, Color::red);
}

}  // namespace
