// The game's portrait frame in windows of every shape, and the window's pointer mapped into it.
#include "engine/app/GameFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(GameFrameTest, FitsThePortraitFrameCentredInAnyWindow) {
    struct Case {
        int w, h;
        GameFrame frame;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // 9:16: the whole window
        {1080, 2520, {0, 0, 1080, 2520}},   // 9:21: the whole window
        {390, 844, {0, 0, 390, 844}},       // a phone between the two
        {1280, 720, {437, 0, 405, 720}},    // a desktop: centred, the height's 9:16
        {1920, 1080, {656, 0, 608, 1080}},  // 607.5 rounds up
        {1688, 780, {624, 0, 439, 780}},    // a phone held sideways
        {720, 720, {157, 0, 405, 720}},     // square
        {541, 960, {0, 0, 540, 960}},       // a pixel too wide
        {400, 1200, {0, 133, 400, 933}},    // taller than 9:21: centred, the width's 9:21
        {0, 0, {0, 0, 1, 1}},               // a minimised window
        {3000, 1, {1499, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const GameFrame f = GameFrame::Fit(c.w, c.h);
        EXPECT_EQ(f.x, c.frame.x);
        EXPECT_EQ(f.y, c.frame.y);
        EXPECT_EQ(f.width, c.frame.width);
        EXPECT_EQ(f.height, c.frame.height);
    }
}

TEST(GameFrameTest, MapsWindowPixelsIntoTheFrame) {
    const GameFrame f = GameFrame::Fit(1280, 720);
    EXPECT_TRUE(f.Contains({437, 0}));
    EXPECT_TRUE(f.Contains({841.5f, 719.5f}));
    EXPECT_FALSE(f.Contains({436.9f, 300}));
    EXPECT_FALSE(f.Contains({842, 300}));
    EXPECT_FALSE(f.Contains({640, 720}));
    EXPECT_EQ(f.ToScreen({640, 360}), Vector2(203, 360));
    EXPECT_EQ(f.ToScreenClamped({1200, -5}), Vector2(405, 0));
    EXPECT_EQ(f.ToScreenClamped({10, 900}), Vector2(0, 720));
}

// The window's button as touch 0: what the game sees of presses inside and outside the frame.
TEST(GameFrameTest, PointerOutsideTheFrameReachesNothing) {
    FramedPointer pointer;
    pointer.SetFrame(GameFrame::Fit(1280, 720));

    // A click on the backdrop, and a drag from it into the frame: nothing at all.
    pointer.Press({100, 300});
    EXPECT_TRUE(pointer.NextFrame().touches.empty());
    pointer.Move({640, 300});
    EXPECT_TRUE(pointer.NextFrame().touches.empty());
    pointer.Release({640, 300});
    InputFrame none = pointer.NextFrame();
    EXPECT_TRUE(none.touches.empty());
    EXPECT_FALSE(none.pointerHeld);

    // Inside: touch 0 in the frame's pixels; a drag out of the frame stays on its edge and ends there.
    pointer.Press({640, 300});
    InputFrame began = pointer.NextFrame();
    ASSERT_EQ(began.touches.size(), 1u);
    EXPECT_EQ(began.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(began.touches[0].position, Vector2(203, 300));
    EXPECT_TRUE(began.pointerHeld);
    pointer.Move({1100, 300});
    InputFrame moved = pointer.NextFrame();
    ASSERT_EQ(moved.touches.size(), 1u);
    EXPECT_EQ(moved.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(moved.touches[0].position, Vector2(405, 300));
    pointer.Release({1100, 300});
    InputFrame ended = pointer.NextFrame();
    ASSERT_EQ(ended.touches.size(), 1u);
    EXPECT_EQ(ended.touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(pointer.held());
}

// A resize between frames: the next press maps into the new frame.
TEST(GameFrameTest, PointerFollowsTheFrameWhenTheWindowIsResized) {
    FramedPointer pointer;
    pointer.SetFrame(GameFrame::Fit(540, 960));
    pointer.Press({100, 300});
    EXPECT_EQ(pointer.NextFrame().touches.at(0).position, Vector2(100, 300));
    pointer.Release({100, 300});
    pointer.NextFrame();
    pointer.SetFrame(GameFrame::Fit(1920, 1080));
    pointer.Press({100, 300});
    EXPECT_TRUE(pointer.NextFrame().touches.empty());
    pointer.Release({100, 300});
    pointer.Press({700, 300});
    EXPECT_EQ(pointer.NextFrame().touches.at(0).position, Vector2(44, 300));
}

}  // namespace
}  // namespace engine
