#pragma once
// The scene's renderer: keeps the enabled cameras, renderers, lights and particle systems, and
// hands them to its backend in the frame's render phase. One per scene
// (scene.System<RenderSystem>()); the null backend until a host installs another.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class RenderSystem final : public SceneSystem {
public:
    explicit RenderSystem(Scene& scene);
    ~RenderSystem() override;

    RenderBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    // Set by a host whose screen is a part of its window, before each frame.
    void SetPlacement(const ScreenPlacement& placement) { placement_ = placement; }
    const ScreenPlacement& placement() const { return placement_; }

    void Register(Camera& c);
    void Register(Renderer& r);
    void Register(Light& l);
    void Register(ParticleSystem& p);
    void Unregister(Camera& c);
    void Unregister(Renderer& r);
    void Unregister(Light& l);
    void Unregister(ParticleSystem& p);

    // Active, enabled cameras in the order they were enabled.
    std::vector<Camera*> Cameras() const;
    RenderFrame BuildFrame() const;

    void Render() override;
    // Draws the scene as it is now, whatever drawEvery says.
    void RenderNow();
    // Draws only every Nth frame: for a scripted look at a few moments of a long run, where
    // drawing every frame in software would take most of the time. 1 draws every frame.
    int drawEvery = 1;

private:
    template <class T>
    struct Registry {
        std::vector<Ref<T>> items;
        void Add(T& t);
        void Remove(T& t);
        std::vector<T*> Live() const;
    };

    std::unique_ptr<RenderBackend> backend_;
    long long framesSinceDrawn_ = 0;
    ScreenPlacement placement_;
    Registry<Camera> cameras_;
    Registry<Renderer> renderers_;
    Registry<Light> lights_;
    Registry<ParticleSystem> particles_;
};

}  // namespace engine
