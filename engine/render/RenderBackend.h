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

// Where the screen lies on the surface drawn to (a window's framebuffer), pixels from the bottom
// left: a host whose window is of another shape than the game's screen keeps the screen in a part
// of it, and the backend fills the rest with a backdrop. A surface of width 0 is the screen itself.
struct ScreenPlacement {
    int surfaceWidth = 0, surfaceHeight = 0;
    int x = 0, y = 0;
};

// Everything to draw this frame: active, enabled components only. The pointers are valid for
// the call.
struct RenderFrame {
    int width = 0;  // screen pixels
    int height = 0;
    ScreenPlacement placement;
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
