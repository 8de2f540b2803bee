#pragma once
// Follows the first touch and raises touch began, moved and ended; also offers a floating
// virtual joystick and a swipe detector with events of their own.
//
// Every frame it first reads touch 0 of the platform, then raises the event of the phase. A
// finger held still reports moved with zero delta. Subscribers are called in the order they
// connected; a connection ends with its owner.
//
// Scene: touchEventCamera (optional: the main camera when none is set).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "game/runner/TouchInput.h"

namespace game {

class InputHandler : public engine::Component {
public:
    using TouchEvent = engine::Signal<TouchInput>;

    // A joystick whose base follows the finger once it is dragged past the radius.
    class VirtualJoystick {
    public:
        float joystickRadius = 50.0f;  // pixels

        void OnTouchBegan(const TouchInput& touch);
        void OnTouchMoved(const TouchInput& touch);
        engine::Vector2 basePosition() const { return _joystickBasePosition; }
        engine::Vector2 position() const { return _joystickPosition; }

    private:
        void SetPosition(const TouchInput& touch);

        engine::Vector2 _additionalForcedMovement{0, 0};
        engine::Vector2 _joystickBasePosition{0, 0};
        engine::Vector2 _joystickPosition{0, 0};
    };

    // One swipe per touch, once the drag along its main axis passes the threshold.
    class Swipe {
    public:
        enum class SwipeThresholdType { Distance = 0, Speed = 1 };

        // Inches (Distance) or inches per second averaged over the moving time (Speed).
        float swipeThreshold = 10.0f;
        SwipeThresholdType thresholdType = SwipeThresholdType::Distance;

        void OnTouchBegan(const TouchInput& touch);
        void OnTouchMoved(const TouchInput& touch);

    private:
        bool _swipeCompleted = false;
    };

    engine::Ref<engine::Camera> touchEventCamera;
    VirtualJoystick virtualJoystick;
    Swipe swipeControl;

    // This game's touch: a second game in the process reads its own.
    TouchInput _touch;
    // Set by DisableCurrentTouch: the touch reads not active until every finger is up.
    bool _currentTouchDisabled = false;
    static inline TouchEvent OnTouchBegan;
    static inline TouchEvent OnTouchMoved;
    static inline TouchEvent OnTouchEnded;
    // The joystick offset over its radius, each axis within -1 and 1.
    static inline engine::Signal<engine::Vector2> OnJoystickValueChanged;
    // 0 right, 1 up, 2 left, 3 down.
    static inline engine::Signal<int> OnSwipe;

    // Connects the joystick and the swipe detector.
    void Awake() override;
    void Update() override;

    // Ends the current touch for every listener at once.
    void DisableCurrentTouch();

private:
    void ReadTouch();
    void Dispatch();
    engine::Vector2 WorldPoint(engine::Vector2 screen) const;

    engine::ScopedConnection joystickBegan_, joystickMoved_, swipeBegan_, swipeMoved_;
};

}  // namespace game
