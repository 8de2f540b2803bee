/*
 * Answers input queries from one stored frame plus the held state and pointer of the frame before.
 * BeginFrame replaces that frame, and presses, releases and pointer movement come from comparing
 * the two, so it has to run once per frame. TouchTracker sits ahead of it, folding queued
 * single-finger events into the InputFrame a host can pass in.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
    InputFrame frame;
    bool prevHeld = false;
    Vector2 prevPointer{0, 0};
    Vector2 pointerDelta{0, 0};
};
State& S() {
    static State s;
    return s;
}
bool Contains(const std::vector<KeyCode>& keys, KeyCode k) {
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}
}  // namespace

int Input::touchCount() { return static_cast<int>(S().frame.touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = S().frame.touches;
    // An index out of range gives a default Touch, whose phase is Began, so callers should check
    // touchCount first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}
bool Input::GetMouseButton(int button) { return button == 0 && S().frame.pointerHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().frame.pointerHeld && !S().prevHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && !S().frame.pointerHeld && S().prevHeld; }
Vector2 Input::mousePosition() { return S().frame.pointerPosition; }
float Input::GetAxis(std::string_view axis) {
    if (axis == "Mouse X") return S().pointerDelta.x * 0.1f;
    if (axis == "Mouse Y") return S().pointerDelta.y * 0.1f;
    return 0.0f;
}
bool Input::GetKeyDown(KeyCode key) { return Contains(S().frame.keysDown, key); }
bool Input::GetKey(KeyCode key) { return Contains(S().frame.keysHeld, key) || GetKeyDown(key); }

void InputHost::BeginFrame(const InputFrame& frame) {
    State& s = S();
    // The old values are saved before the frame is overwritten; in the other order no press or
    // release would ever show.
    s.prevHeld = s.frame.pointerHeld;
    s.prevPointer = s.frame.pointerPosition;
    s.frame = frame;
    // Movement counts only if the pointer was held in both frames, so a new press elsewhere causes
    // no jump. Held from x 100 to 130, the delta is 30 and "Mouse X" reads 3.
    s.pointerDelta =
        (s.prevHeld && frame.pointerHeld) ? frame.pointerPosition - s.prevPointer : Vector2{0, 0};
}

void InputHost::Reset() { S() = State{}; }

void TouchTracker::Began(Vector2 p) { pending_.push_back({TouchPhase::Began, p}); }
void TouchTracker::Moved(Vector2 p) { pending_.push_back({TouchPhase::Moved, p}); }
void TouchTracker::Stationary(Vector2 p) { pending_.push_back({TouchPhase::Stationary, p}); }
void TouchTracker::Ended(Vector2 p) { pending_.push_back({TouchPhase::Ended, p}); }

InputFrame TouchTracker::NextFrame() {
    InputFrame frame;
    Touch t;
    bool have = false;
    if (!pending_.empty()) {
        // Several events before one frame: the frame reports the last, with a began
        // kept as began so that a touch is never missed.
        Pending p = pending_.back();
        bool began = std::any_of(pending_.begin(), pending_.end(),
                                 [](const Pending& e) { return e.phase == TouchPhase::Began; });
        pending_.clear();
        t.phase = (began && p.phase != TouchPhase::Ended) ? TouchPhase::Began : p.phase;
        if (t.phase == TouchPhase::Moved && !down_) t.phase = TouchPhase::Began;
        // Measured from the last reported position, not between events: with last_ at x 5 and
        // events at 10 and 20, the delta is 15.
        t.deltaPosition = down_ ? p.position - last_ : Vector2{0, 0};
        t.position = p.position;
        // Reads down_ before the next line updates it, so the end of a held touch is still
        // reported, with pointerHeld already false.
        have = down_ || t.phase == TouchPhase::Began;
        down_ = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        last_ = p.position;
    } else if (down_) {
        t.phase = TouchPhase::Stationary;
        t.position = last_;
        have = true;
    }
    if (have) {
        frame.touches.push_back(t);
        frame.pointerHeld = down_;
        frame.pointerPosition = t.position;
    } else {
        frame.pointerPosition = last_;
    }
    return frame;
}

}  // namespace engine
