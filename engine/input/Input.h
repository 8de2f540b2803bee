#pragma once
// Touches, pointer, keys and screen, as the host reports them for the current frame.
// Screen positions are pixels with the origin at the bottom left.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Space, Escape, Return };

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    // Button 0 is the primary pointer (left mouse button or the first finger).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // "Mouse X" / "Mouse Y": the pointer's movement this frame in pixels times 0.1.
    static float GetAxis(std::string_view axis);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
};

class Screen {
public:
    static inline int width = 1080;
    static inline int height = 1920;
    // Dots per inch; 0 when the platform reports none.
    static inline float dpi = 0.0f;
};

// What a host reports for one frame. The host sets it before each Scene::Frame.
struct InputFrame {
    std::vector<Touch> touches;
    bool pointerHeld = false;
    Vector2 pointerPosition{0, 0};
    std::vector<KeyCode> keysDown;  // pressed this frame
    std::vector<KeyCode> keysHeld;
};

// The host's side: feeds a frame's input and keeps the previous frame's pointer.
class InputHost {
public:
    static void BeginFrame(const InputFrame& frame);
    static void Reset();
};

// Turns single-finger events (as the protocol or a mouse gives them) into touch 0 with
// the phases a touch screen reports: a began or moved touch stays down as stationary.
class TouchTracker {
public:
    void Began(Vector2 p);
    void Moved(Vector2 p);
    void Stationary(Vector2 p);
    void Ended(Vector2 p);
    // The frame's input; call once per frame.
    InputFrame NextFrame();

private:
    struct Pending {
        TouchPhase phase;
        Vector2 position;
    };
    std::vector<Pending> pending_;
    bool down_ = false;
    Vector2 last_{0, 0};
};

}  // namespace engine
