#pragma once
// An offscreen picture of the world: colour and depth at a size of its own, multisampled or
// not, that ends as a texture the screen pass can stretch over the screen.
#include "engine/render/gl/Gl.h"

namespace engine {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget();

    // Sizes the target (rebuilding it only when something changed); samples above what the
    // device offers are lowered to its maximum. False, and nothing bound, when the device
    // cannot make it.
    bool Ensure(int width, int height, int samples);
    // Draws go into the target from now on, over its whole size.
    void Bind() const;
    // Ends the picture: resolves the samples into the texture; binds the screen again.
    void Resolve() const;

    GLuint texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // After Ensure: the samples per pixel in use (1 without multisampling).
    int samples() const { return samples_; }

private:
    void Release();

    int width_ = 0, height_ = 0, samples_ = 0, asked_ = 0;
    // The framebuffer drawn into; with multisampling its renderbuffers are resolved into the
    // texture's framebuffer.
    GLuint drawFbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    GLuint textureFbo_ = 0, texture_ = 0;
};

}  // namespace engine
