/*
 * Records the sizes of each frame's lists and its quality, replacing the previous frame's, and
 * counts the calls.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Render(const RenderFrame& frame) {
    ++frames_;
    last_ = {frame.cameras.size(), frame.renderers.size(), frame.lights.size(), frame.particleSystems.size()};
    quality_ = frame.quality;
}

}  // namespace engine
