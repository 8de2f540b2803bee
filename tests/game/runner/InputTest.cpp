// Touch input: the first finger only, the drag handed to the car, and swipes.
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"

namespace game_testing {
namespace {

using engine::InputFrame;
using engine::Touch;
using engine::TouchPhase;
using InputTest = RunnerTest;

// One raised event cut down to what the tests compare. The defaulted equality compares the floats
// exactly, so expected positions and deltas have to be values such as whole pixels that come out
// without rounding.
struct Event {
    TouchInput::TouchPhase phase;
    engine::Vector2 position;
    engine::Vector2 delta;
    bool operator==(const Event&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Event; a failed comparison then prints readable events instead of raw bytes.
void PrintTo(const Event& e, std::ostream* os) {
    *os << static_cast<int>(e.phase) << " at (" << e.position.x << ", " << e.position.y << ") delta ("
        << e.delta.x << ", " << e.delta.y << ")";
}

// Records every touch event the handler raises, by the event raised.
struct Recorder {
    using P = TouchInput::TouchPhase;
    // Declared before the connections because members are built in order and destroyed in reverse:
    // the handlers push into this vector, so it has to outlive them. They also capture this, so a
    // Recorder must stay where it was built.
    std::vector<Event> events;
    engine::ScopedConnection began =
        InputHandler::OnTouchBegan.Connect([this](TouchInput t) { Add(P::Started, t); });
    engine::ScopedConnection moved =
        InputHandler::OnTouchMoved.Connect([this](TouchInput t) { Add(P::Moved, t); });
    engine::ScopedConnection ended =
        InputHandler::OnTouchEnded.Connect([this](TouchInput t) { Add(P::Ended, t); });
    void Add(P event, const TouchInput& t) { events.push_back({event, t.ScreenPosition, t.DeltaScreenSize}); }
};

// Runs one frame with a hand-written touch list, which lets a test hold two fingers at once and
// spell out the phase of each. The pointer follows the first touch listed; an empty list leaves
// the pointer fields at their defaults.
void Frame(GameWorld& world, std::vector<Touch> touches) {
    InputFrame frame;
    frame.touches = std::move(touches);
    if (!frame.touches.empty()) {
        frame.pointerHeld = true;
        frame.pointerPosition = frame.touches[0].position;
    }
    // The input goes in before the scene steps, so that this frame's scripts see these touches and
    // not those of the frame before.
    engine::InputHost::BeginFrame(frame);
    world.scene.Frame(GameWorld::kFrame);
}

// Six frames give six events, one each. Finger 1 is down from the second frame but raises nothing
// until finger 0 has gone. A stationary finger still raises a moved event with zero delta, and the
// end event repeats the last delta, {20, 0}. When finger 1 takes over, its first delta is measured
// from where finger 0 left off: 600 - 120 = 480 and 600 - 100 = 500.
TEST_F(InputTest, ASecondFingerIsIgnoredUntilTheFirstLiftsAndThenMovesOnWithoutABegin) {
    GameWorld world;
    Start(world);
    Recorder r;
    const Touch a0{0, {100, 100}, {0, 0}, TouchPhase::Began};
    const Touch aStill{0, {100, 100}, {0, 0}, TouchPhase::Stationary};
    const Touch aMoved{0, {120, 100}, {20, 0}, TouchPhase::Moved};
    const Touch aEnded{0, {120, 100}, {0, 0}, TouchPhase::Ended};
    const Touch b0{1, {600, 600}, {0, 0}, TouchPhase::Began};
    const Touch bStill{1, {600, 600}, {0, 0}, TouchPhase::Stationary};
    Frame(world, {a0});
    Frame(world, {aStill, b0});
    Frame(world, {aMoved, bStill});
    Frame(world, {aEnded, bStill});
    Frame(world, {bStill});
    Frame(world, {bStill});
    using P = TouchInput::TouchPhase;
    EXPECT_EQ(r.events, (std::vector<Event>{{P::Started, {100, 100}, {0, 0}},
                                            {P::Moved, {100, 100}, {0, 0}},
                                            {P::Moved, {120, 100}, {20, 0}},
                                            {P::Ended, {120, 100}, {20, 0}},
                                            {P::Moved, {600, 600}, {480, 500}},
                                            {P::Moved, {600, 600}, {0, 0}}}));
}

TEST_F(InputTest, DisablingTheTouchEndsItUntilEveryFingerIsUp) {
    GameWorld world;
    Start(world);
    Recorder r;
    world.TouchBegan(100, 100);
    world.Frames(1);
    // The finger is still down here. The move and the lift that follow must raise nothing, so the
    // one end event comes from this call.
    world.input->DisableCurrentTouch();
    world.TouchMoved(200, 100);
    world.Frames(3);
    world.TouchEnded(200, 100);
    world.Frames(2);
    world.TouchBegan(300, 100);
    world.Frames(1);
    using P = TouchInput::TouchPhase;
    // Fatal, because the lines below index the first three events. Exactly three also rules out a
    // moved event after the disabling and a second end at the lift.
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[0].phase, P::Started);
    EXPECT_EQ(r.events[1].phase, P::Ended);
    EXPECT_EQ(r.events[2], (Event{P::Started, {300, 100}, {0, 0}}));
}

// The target is 4 x 1.5 x the drag as a share of the width, so 72 px of 720 gives the same 0.6 m
// as 108 px of 1080. The whole-screen case would give 6 m and stops at the 2 m limit.
TEST_F(InputTest, TheDragIsAShareOfTheScreenWidthTimesOnePointFive) {
    struct Case {
        int width;
        float from, to;
        float wantTarget;  // 4 x the delta handed to the car
    };
    // 108 px of 1080 is SetDeltaPosition(0.15): 0.6 m.
    const Case cases[] = {
        {1080, 500, 608, 0.6f}, {1080, 608, 500, -0.6f}, {720, 300, 372, 0.6f}, {1080, 0, 1080, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << ": " << c.from << " -> " << c.to);
        GameWorld world;
        // The width is static, so each case sets its own, and does so before the game starts.
        engine::Screen::width = c.width;
        Start(world);
        world.TouchBegan(c.from, 900);
        world.Frames(1);
        world.TouchMoved(c.to, 900);
        world.Frames(1);
        EXPECT_NEAR(world.Car()->TargetPosition(), c.wantTarget, 1e-5);
        world.TouchEnded(c.to, 900);
        world.Frames(2);
        // The new touch lands where the first one began, away from where it lifted. Measured from
        // the old position, the first case would fall back by 0.6 m to 0.
        world.TouchBegan(c.from, 900);
        world.Frames(1);
        EXPECT_NEAR(world.Car()->TargetPosition(), c.wantTarget, 1e-5) << "a new touch starts with no jump";
    }
}

// The directions are 0 right, 1 up, 2 left and 3 down; a small sideways share in the step does not
// change them. In the speed cases 21.8 px a frame is 0.2 inch, or 12 inches a second at 60 frames.
// The slow case covers 16 inches in all and still gives no swipe, since distance does not count
// for that type.
TEST_F(InputTest, OneSwipePerTouchOnceTheDragPassesTheThreshold) {
    using Type = InputHandler::Swipe::SwipeThresholdType;
    struct Case {
        const char* name;
        Type type;
        engine::Vector2 step;  // pixels per frame; 109 pixels are one inch
        int frames;
        int want;  // -1: no swipe
    };
    const Case cases[] = {
        {"nine inches right", Type::Distance, {109, 10}, 9, -1},
        {"ten inches right", Type::Distance, {109, 10}, 10, 0},
        {"ten inches up", Type::Distance, {0, 109}, 10, 1},
        {"ten inches left", Type::Distance, {-109, 5}, 12, 2},
        {"ten inches down", Type::Distance, {30, -109}, 10, 3},
        {"12 inches a second for half a second", Type::Speed, {21.8f, 0}, 30, 0},
        {"8 inches a second for two seconds", Type::Speed, {14.53f, 0}, 120, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld world;
        Start(world);
        world.input->swipeControl.thresholdType = c.type;
        std::vector<int> swipes;
        // Declared after the vector it captures by reference, so the connection is destroyed
        // first.
        engine::ScopedConnection swipe = InputHandler::OnSwipe.Connect([&](int d) { swipes.push_back(d); });
        engine::Vector2 p{540, 900};
        world.TouchBegan(p.x, p.y);
        world.Frames(1);
        for (int i = 0; i < c.frames; ++i) {
            p += c.step;
            world.TouchMoved(p.x, p.y);
            world.Frames(1);
        }
        // The finger stays down for these frames, so a late or repeated swipe would still be
        // recorded. Comparing the whole list then catches a second one.
        world.Frames(10);
        EXPECT_EQ(swipes, c.want < 0 ? std::vector<int>{} : std::vector<int>{c.want});
    }
}

// One input manager per scene: an earlier one in the same scene wins, one in another scene (a
// second game in the process) does not count.
TEST(InputManagerTest, OnlyASecondManagerInTheSameSceneGoes) {
    auto managerIn = [](engine::Scene& scene) {
        return scene.CreateGameObject("InputManager")->AddComponent<InputManager>();
    };
    engine::Scene first;
    // Held as Ref because the duplicate is expected to be destroyed: the Ref then tests false,
    // where a raw pointer would stay non-null and dangle.
    const engine::Ref<InputManager> kept(managerIn(first));
    const engine::Ref<InputManager> duplicate(managerIn(first));
    engine::Scene second;
    const engine::Ref<InputManager> other(managerIn(second));
    first.Frame(1.0f / 60.0f);
    second.Frame(1.0f / 60.0f);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(duplicate);
    EXPECT_TRUE(other);
}

}  // namespace
}  // namespace game_testing
