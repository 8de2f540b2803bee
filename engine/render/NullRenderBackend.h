#pragma once
// Draws nothing; keeps what the last frame held, for tests and the headless host.
#include <cstddef>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    struct Counts {
        size_t cameras = 0, renderers = 0, lights = 0, particleSystems = 0;
    };

    void Render(const RenderFrame& frame) override;

    long long framesRendered() const { return frames_; }
    const Counts& lastFrame() const { return last_; }
    // What the last frame asked of a drawing backend.
    const RenderQuality& lastQuality() const { return quality_; }

private:
    long long frames_ = 0;
    Counts last_;
    RenderQuality quality_;
};

}  // namespace engine
