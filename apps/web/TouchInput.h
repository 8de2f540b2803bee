#pragma once
// The browser's fingers and mouse as the engine's touches.
//
// Events arrive between frames in screen pixels (origin bottom left); NextFrame turns them into
// one frame's touches. A finger gets the lowest free finger id when it goes down and keeps it
// until it lifts, so the first finger is touch 0 and the mouse is a finger too. A touch that
// goes down and up between two frames still reports Began, then Ended in the next frame, so a
// quick tap is never lost.
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class TouchInput {
public:
    // source: the browser's touch identifier, or kMouse.
    static constexpr long kMouse = -1;

    void Down(long source, Vector2 position);
    void Move(long source, Vector2 position);
    void Up(long source, Vector2 position, bool canceled = false);
    // Every finger lifts as canceled (the page was hidden).
    void CancelAll();

    // The frame's touches ordered by finger id; the pointer follows touch 0.
    InputFrame NextFrame();

    int fingersDown() const { return static_cast<int>(fingers_.size()); }

private:
    struct Finger {
        long source;
        int fingerId;
        Vector2 position;
        Vector2 lastFrame;  // position reported in the previous frame
        bool began = true;  // not yet reported
        bool moved = false;
        bool lifted = false;
        bool canceled = false;
    };
    Finger* Find(long source);
    int FreeFingerId() const;

    std::vector<Finger> fingers_;
    Vector2 lastPointer_{0, 0};
};

}  // namespace engine
