#pragma once
// What draws a frame. The render system hands it the scene's visible parts once a frame; a GPU
// backend (GLES3 natively, WebGL2 in the browser) draws them, the null backend only counts.
#include <vector>

#include "engine/render/RenderQuality.h"

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class Renderer;

// Everything to draw this frame: active, enabled components only. The pointers are valid for
// the call.
struct RenderFrame {
    int width = 0;  // screen pixels
    int height = 0;
    std::vector<const Camera*> cameras;  // by depth, lowest first
    std::vector<const Renderer*> renderers;
    std::vector<const Light*> lights;
    std::vector<const ParticleSystem*> particleSystems;
    RenderQuality quality;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(const RenderFrame& frame) = 0;
};

}  // namespace engine
