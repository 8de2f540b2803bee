/*
 * Keeps one record per finger and turns the records into a frame's touches. Down, Move, Up and
 * CancelAll only change records between frames; NextFrame reports them, drops the reported lifts
 * and clears the per-frame flags.
 */
#include "apps/web/TouchInput.h"

#include <algorithm>

namespace engine {

// Skips lifted fingers, so a source that lifts and goes down again before the next frame gets a
// second record. The pointer is good only until fingers_ is next changed.
TouchInput::Finger* TouchInput::Find(long source) {
    for (Finger& f : fingers_)
        if (f.source == source && !f.lifted) return &f;
    return nullptr;
}

// Lifted fingers not yet reported still hold their ids: with 0 and 2 in the list the answer is 1.
int TouchInput::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [id](const Finger& f) { return f.fingerId == id; }))
            return id;
}

void TouchInput::Down(long source, Vector2 position) {
    if (Finger* f = Find(source)) {
        // A down without an up (a lost event): the same finger moves there.
        Move(f->source, position);
        return;
    }
    fingers_.push_back({source, FreeFingerId(), position, position});
}

void TouchInput::Move(long source, Vector2 position) {
    Finger* f = Find(source);
    if (!f) return;
    // Stays true until the next frame, so a finger that moves away and back reports Moved with a
    // zero delta.
    f->moved = f->moved || position != f->position;
    f->position = position;
}

void TouchInput::Up(long source, Vector2 position, bool canceled) {
    Finger* f = Find(source);
    if (!f) return;
    // Must come before lifted is set, because Move looks the finger up again and Find passes over
    // lifted ones.
    Move(source, position);
    f->lifted = true;
    f->canceled = canceled;
}

void TouchInput::CancelAll() {
    for (Finger& f : fingers_) {
        f.lifted = true;
        f.canceled = true;
    }
}

InputFrame TouchInput::NextFrame() {
    // Puts finger 0 at the front, where the pointer lookup below expects it.
    std::sort(fingers_.begin(), fingers_.end(),
              [](const Finger& a, const Finger& b) { return a.fingerId < b.fingerId; });
    InputFrame frame;
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        // Began wins even if the finger has already moved or lifted, and it carries no delta.
        if (f.began) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - f.lastFrame;
            t.phase = f.lifted ? (f.canceled ? TouchPhase::Canceled : TouchPhase::Ended)
                               : (f.moved ? TouchPhase::Moved : TouchPhase::Stationary);
        }
        frame.touches.push_back(t);
    }
    const Touch* first =
        frame.touches.empty() || frame.touches.front().fingerId != 0 ? nullptr : &frame.touches.front();
    // Without finger 0 the pointer stays where it last was.
    if (first) lastPointer_ = first->position;
    frame.pointerHeld = first && first->phase != TouchPhase::Ended && first->phase != TouchPhase::Canceled;
    frame.pointerPosition = lastPointer_;
    // Reported lifts end their fingers; a finger that began this frame reports its lift next.
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted && !f.began; });
    for (Finger& f : fingers_) {
        f.began = false;
        f.moved = false;
        // The next delta counts from here: down at x 10 and moved to 15 reports Began at 15, and a
        // later move to 18 gives 3.
        f.lastFrame = f.position;
    }
    return frame;
}

}  // namespace engine
