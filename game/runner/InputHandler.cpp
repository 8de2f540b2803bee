/*
 * Turns the platform's first touch into began, moved and ended events. Each Update first refreshes
 * _touch in ReadTouch, then Dispatch raises the event for its phase. The joystick and the swipe
 * detector listen to those same events, connected in Awake, and raise their own signals from the
 * touch's start and current positions.
 */
#include "game/runner/InputHandler.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

using engine::Vector2;
using Phase = TouchInput::TouchPhase;

// Drag beyond the radius is added to _additionalForcedMovement, which shifts the base on the next
// call. With radius 50, a touch begun at x 100 and dragged to 180 has offset 80: it is cut to 50,
// the extra 30 is stored, and the next base is 130.
void InputHandler::VirtualJoystick::SetPosition(const TouchInput& touch) {
    const Vector2 base = _additionalForcedMovement + touch.FirstScreenPosition;
    _joystickBasePosition = base;
    Vector2 offset = touch.ScreenPosition - base;
    const float length = glm::length(offset);
    if (length > joystickRadius) {
        const Vector2 clamped = offset * (joystickRadius / length);
        _additionalForcedMovement += offset - clamped;
        offset = clamped;
    }
    _joystickPosition = offset;
}

void InputHandler::VirtualJoystick::OnTouchBegan(const TouchInput& touch) {
    _additionalForcedMovement = Vector2{0, 0};
    SetPosition(touch);
}

void InputHandler::VirtualJoystick::OnTouchMoved(const TouchInput& touch) {
    SetPosition(touch);
    // Dividing by the radius gives a vector no longer than 1, so joystickRadius must be above
    // zero.
    InputHandler::OnJoystickValueChanged.Invoke(_joystickPosition / joystickRadius);
}

void InputHandler::Swipe::OnTouchBegan(const TouchInput&) { _swipeCompleted = false; }

void InputHandler::Swipe::OnTouchMoved(const TouchInput& touch) {
    if (_swipeCompleted) return;
    const Vector2 d = touch.ScreenPosition - touch.FirstScreenPosition;
    // The longer axis decides; a tie counts as vertical.
    const bool horizontal = std::fabs(d.x) > std::fabs(d.y);
    // Pixels over dots per inch give inches: 300 pixels at 150 dpi is 2. The sign is kept to tell
    // the direction.
    float value = (horizontal ? d.x : d.y) / TouchInput::Dpi();
    if (thresholdType == SwipeThresholdType::Speed) value *= 1.0f / touch.TouchTime;
    // Written as a negated >= so that NaN, from no movement over zero time, is rejected too.
    if (!(std::fabs(value) >= swipeThreshold)) return;  // also a speed over no time yet
    const int direction = horizontal ? (value > 0 ? 0 : 2) : (value > 0 ? 1 : 3);
    _swipeCompleted = true;
    InputHandler::OnSwipe.Invoke(direction);
}

void InputHandler::Awake() {
    joystickBegan_ = OnTouchBegan.Connect([this](TouchInput t) { virtualJoystick.OnTouchBegan(t); });
    joystickMoved_ = OnTouchMoved.Connect([this](TouchInput t) { virtualJoystick.OnTouchMoved(t); });
    swipeBegan_ = OnTouchBegan.Connect([this](TouchInput t) { swipeControl.OnTouchBegan(t); });
    swipeMoved_ = OnTouchMoved.Connect([this](TouchInput t) { swipeControl.OnTouchMoved(t); });
}

void InputHandler::Update() {
    ReadTouch();
    Dispatch();
}

// Listeners get the ended event here, and ReadTouch then reports NotActive until the fingers are
// up, so the real lift raises no second one.
void InputHandler::DisableCurrentTouch() {
    _currentTouchDisabled = true;
    OnTouchEnded.Invoke(_touch);
}

Vector2 InputHandler::WorldPoint(Vector2 screen) const {
    const engine::Camera* camera = touchEventCamera ? touchEventCamera.Get() : engine::Camera::main();
    if (!camera) return screen;
    const engine::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {w.x, w.y};
}

void InputHandler::ReadTouch() {
    const bool anyFinger = engine::Input::touchCount() > 0;
    if (_currentTouchDisabled) {
        _touch.Phase = Phase::NotActive;
        // The frame that clears the flag still returns, so a new touch is read from the next frame
        // at the earliest.
        if (!anyFinger) _currentTouchDisabled = false;
        return;
    }
    if (!anyFinger) {
        _touch.Phase = Phase::NotActive;
        return;
    }
    const engine::Touch platform = engine::Input::GetTouch(0);
    const Vector2 p = platform.position;
    const Vector2 w = WorldPoint(p);
    switch (platform.phase) {
        case engine::TouchPhase::Began:
            _touch.Phase = Phase::Started;
            // The first position is set only here; joystick and swipe measure the whole drag from
            // it.
            _touch.FirstScreenPosition = _touch.ScreenPosition = p;
            _touch.FirstWorldPosition = _touch.WorldPosition = w;
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            _touch.Phase = Phase::Moved;
            // Deltas are taken before the stored positions are overwritten: from 100 to 112 gives
            // 12.
            _touch.DeltaScreenSize = p - _touch.ScreenPosition;
            _touch.DeltaWorldSize = w - _touch.WorldPosition;
            _touch.ScreenPosition = p;
            _touch.WorldPosition = w;
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            _touch.Phase = Phase::Ended;
            break;
    }
}

void InputHandler::Dispatch() {
    switch (_touch.Phase) {
        case Phase::Started:
            _touch.TouchTime = 0.0f;
            OnTouchBegan.Invoke(_touch);
            break;
        case Phase::Moved:
            // Time is added before the event, so a speed swipe already has this frame's time to
            // divide by.
            _touch.TouchTime += engine::Time::deltaTime;
            OnTouchMoved.Invoke(_touch);
            break;
        case Phase::Ended:
            OnTouchEnded.Invoke(_touch);
            break;
        case Phase::NotActive:
            break;
    }
}

}  // namespace game
