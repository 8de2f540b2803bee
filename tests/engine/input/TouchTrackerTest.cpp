/*
 * Checks how raw touch events become per-frame touches and mouse state. Events go into the
 * tracker, NextFrame gathers them, InputHost::BeginFrame publishes the result, and Input reads it.
 * That published state is shared between tests, so each one resets it first.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {

TEST(TouchTrackerTest, ATouchStaysDownAsStationaryUntilEnded) {
    InputHost::Reset();
    TouchTracker tracker;
    tracker.Began({100, 200});
    InputHost::BeginFrame(tracker.NextFrame());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // With no new event the touch stays in the list, but the button press counts as new only in
    // its first frame.
    InputHost::BeginFrame(tracker.NextFrame());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    tracker.Moved({150, 200});
    InputHost::BeginFrame(tracker.NextFrame());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50, 0));
    // The move of 50 gives an axis value of 5, a tenth per unit.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);

    tracker.Ended({150, 200});
    InputHost::BeginFrame(tracker.NextFrame());
    // An ended touch is still reported for one frame, so its release can be seen, and is gone in
    // the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    InputHost::BeginFrame(tracker.NextFrame());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(TouchTrackerTest, ATapWithinOneFrameStillBegins) {
    InputHost::Reset();
    TouchTracker tracker;
    tracker.Began({10, 10});
    tracker.Moved({12, 10});
    InputHost::BeginFrame(tracker.NextFrame());
    // Both events fall before one NextFrame: the phase stays Began while the position is the
    // latest one.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
}

}  // namespace
