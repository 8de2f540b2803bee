#pragma once
// A ribbon left behind a moving object (skid marks): while emitting, new points are added as the
// object moves; each point fades out `time` seconds after it was laid.
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
public:
    bool emitting = true;
    // Seconds a point of the trail lasts.
    float time = 5.0f;
    // Metres across at the newest and the oldest point.
    float startWidth = 1.0f;
    float endWidth = 1.0f;

    // Removes the points laid so far; counts up on every call, for the backend.
    void Clear() { ++clears_; }
    unsigned long long clearCount() const { return clears_; }

private:
    unsigned long long clears_ = 0;
};

}  // namespace engine
