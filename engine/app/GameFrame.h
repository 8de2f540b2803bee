#pragma once
// Where the game's screen lies in a window of any shape.
//
// The game is laid out for portrait screens from 9:16 to 9:21. A window wider than 9:16 shows
// it in a centred frame of the window's height and 9:16 width; one taller than 9:21, in a
// centred frame of the window's width and 9:21 height; the host draws a backdrop around it.
// Input::Screen is the frame; window pixels outside it belong to no one.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

struct GameFrame {
    // Pixels of the window, origin bottom left.
    int x = 0, y = 0;
    int width = 1, height = 1;

    static GameFrame Fit(int windowWidth, int windowHeight);

    bool Contains(Vector2 windowPixel) const;
    // A window pixel in the game's screen pixels (origin the frame's bottom left).
    Vector2 ToScreen(Vector2 windowPixel) const;
    // The same, held to the frame's edges.
    Vector2 ToScreenClamped(Vector2 windowPixel) const;
    bool operator==(const GameFrame&) const = default;
};

// The window's primary button as the game's touch 0: a press outside the frame is dropped, and
// with it everything until its release; a drag that started inside and leaves the frame stays on
// its edge, as a finger on a phone's screen does.
class FramedPointer {
public:
    void SetFrame(const GameFrame& frame) { frame_ = frame; }
    const GameFrame& frame() const { return frame_; }

    void Press(Vector2 windowPixel);
    void Move(Vector2 windowPixel);
    void Release(Vector2 windowPixel);
    bool held() const { return held_; }
    // The frame's input; call once per frame.
    InputFrame NextFrame() { return touches_.NextFrame(); }

private:
    GameFrame frame_;
    TouchTracker touches_;
    bool held_ = false;
};

}  // namespace engine
