/*
 * Builds, binds and resolves one offscreen picture and owns its GL objects. Ensure has to succeed
 * before Bind, and Resolve follows the drawing. With multisampling, drawing goes into drawFbo_ and
 * is then copied to textureFbo_; without it, textureFbo_ is drawn into directly and drawFbo_ stays
 * 0, which is how Bind and Resolve tell the two cases apart.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include <algorithm>

namespace engine {

GlRenderTarget::~GlRenderTarget() { Release(); }

void GlRenderTarget::Release() {
    // GL ignores the name 0 in these deletes, so this also works on a target that is empty or only
    // partly built.
    glDeleteFramebuffers(1, &drawFbo_);
    glDeleteFramebuffers(1, &textureFbo_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteTextures(1, &texture_);
    drawFbo_ = textureFbo_ = colorBuffer_ = depthBuffer_ = texture_ = 0;
    width_ = height_ = samples_ = asked_ = 0;
}

bool GlRenderTarget::Ensure(int width, int height, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compares with asked_, not samples_: if 16 samples are asked for and the device offers 4,
    // samples_ holds 4, and comparing with that would rebuild the target on every call.
    if (texture_ && width == width_ && height == height_ && samples == asked_) return true;
    Release();
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int used = std::clamp(samples, 1, std::max(static_cast<int>(maxSamples), 1));

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: a smaller picture is stretched smoothly over the screen.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &textureFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, textureFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);

    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    if (used > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, GL_DEPTH_COMPONENT24, width, height);
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, GL_RGBA8, width, height);
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    }
    // Depth goes to whichever framebuffer was bound last: drawFbo_ with multisampling, textureFbo_
    // without.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (used > 1) {
        glBindFramebuffer(GL_FRAMEBUFFER, textureFbo_);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!complete) {
        // Zeroes texture_ and the sizes too, so the next Ensure tries again instead of taking the
        // early return.
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = used;
    asked_ = samples;
    return true;
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_ ? drawFbo_ : textureFbo_);
    glViewport(0, 0, width_, height_);
}

void GlRenderTarget::Resolve() const {
    if (drawFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, textureFbo_);
        // Resolving samples needs source and destination rectangles of the same size, so any
        // stretching is left to whoever draws the texture. Only colour is copied; textureFbo_ has
        // no depth then.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
