/*
 * Fits a 9:16 to 9:21 frame into a window and turns window pixels into touches inside it. Fit
 * chooses the rectangle, and Contains decides whether a press starts a touch. Once held, moves and
 * the release go through ToScreenClamped, so a touch that began is also ended when the pointer
 * leaves the frame.
 */
#include "engine/app/GameFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The widest and the tallest portrait shape the interface is laid out for.
constexpr double kWidest = 9.0 / 16.0;
constexpr double kTallest = 9.0 / 21.0;

}  // namespace

GameFrame GameFrame::Fit(int windowWidth, int windowHeight) {
    const int w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
    GameFrame f{0, 0, w, h};
    const double shape = static_cast<double>(w) / h;
    // Shapes are width over height, so wider is larger: 1600x900 gives lround(506.25) = 506 wide
    // at x = 547, and 900x2400 gives 2100 high at y = 150.
    if (shape > kWidest) {
        f.width = std::clamp(static_cast<int>(std::lround(h * kWidest)), 1, w);
        f.x = (w - f.width) / 2;
    } else if (shape < kTallest) {
        f.height = std::clamp(static_cast<int>(std::lround(w / kTallest)), 1, h);
        f.y = (h - f.height) / 2;
    }
    return f;
}

bool GameFrame::Contains(Vector2 p) const {
    return p.x >= static_cast<float>(x) && p.x < static_cast<float>(x + width) &&
           p.y >= static_cast<float>(y) && p.y < static_cast<float>(y + height);
}

Vector2 GameFrame::ToScreen(Vector2 p) const {
    return {p.x - static_cast<float>(x), p.y - static_cast<float>(y)};
}

Vector2 GameFrame::ToScreenClamped(Vector2 p) const {
    const Vector2 s = ToScreen(p);
    // The far edge is included here, unlike in Contains.
    return {std::clamp(s.x, 0.0f, static_cast<float>(width)),
            std::clamp(s.y, 0.0f, static_cast<float>(height))};
}

void FramedPointer::Press(Vector2 p) {
    if (held_ || !frame_.Contains(p)) return;
    held_ = true;
    touches_.Began(frame_.ToScreen(p));
}

void FramedPointer::Move(Vector2 p) {
    if (held_) touches_.Moved(frame_.ToScreenClamped(p));
}

void FramedPointer::Release(Vector2 p) {
    if (!held_) return;
    held_ = false;
    touches_.Ended(frame_.ToScreenClamped(p));
}

}  // namespace engine
