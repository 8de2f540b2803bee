/*
 * Checks that the page packer keeps pictures apart and refuses those that cannot fit. Add gives
 * the picture's own corner, inside its margin, or an empty optional when it finds no room. One
 * test compares each accepted box with those before it; the other tries single sizes on empty
 * pages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/gl/AtlasPacker.h"

using namespace engine;

namespace {

struct Box {
    int x0, y0, x1, y1;  // with the margin
};

// Pictures of mixed sizes until the page is full: each lies inside the page with its margin,
// on the alignment, and no two (margins included) overlap.
TEST(AtlasPackerTest, PicturesFillThePageWithoutOverlapping) {
    AtlasPacker packer(512);
    const int sizes[][2] = {{128, 128}, {160, 160}, {64, 32}, {1, 1}, {200, 90}, {128, 128}};
    std::vector<Box> placed;
    for (int round = 0; round < 20; ++round)
        for (const auto& s : sizes) {
            const auto p = packer.Add(s[0], s[1]);
            // A refusal does not end the round, since a smaller picture may still fit where a
            // larger one did not.
            if (!p) continue;
            const int m = AtlasPacker::kMargin;
            const Box b{p->x - m, p->y - m, p->x + s[0] + m, p->y + s[1] + m};
            EXPECT_GE(b.x0, 0);
            EXPECT_GE(b.y0, 0);
            EXPECT_LE(b.x1, 512);
            EXPECT_LE(b.y1, 512);
            EXPECT_EQ(b.x0 % AtlasPacker::kAlign, 0);
            EXPECT_EQ(b.y0 % AtlasPacker::kAlign, 0);
            // Two boxes are apart if one ends at or before the other's start on either axis;
            // margins may touch.
            for (const Box& o : placed)
                EXPECT_TRUE(b.x1 <= o.x0 || o.x1 <= b.x0 || b.y1 <= o.y0 || o.y1 <= b.y0)
                    << "overlap at " << p->x << ", " << p->y;
            placed.push_back(b);
        }
    EXPECT_GE(placed.size(), 8u) << "the page holds at least the first round";
    EXPECT_FALSE(packer.Add(128, 128)) << "the page is full";
}

TEST(AtlasPackerTest, PicturesTooLargeOrEmptyAreRefused) {
    struct Case {
        int w, h;
        bool fits;
    };
    const Case cases[] = {
        {240, 240, true}, {241, 100, false}, {100, 241, false}, {0, 10, false}, {10, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // A new page for each case makes a refusal depend on the size, not on space already used.
        // 240 leaves 16 of 256, so the margin can be at most 8 a side.
        AtlasPacker packer(256);
        EXPECT_EQ(packer.Add(c.w, c.h).has_value(), c.fits);
    }
}

}  // namespace
