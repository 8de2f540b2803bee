/*
 * Turns the scene's registered cameras, renderers, lights and particle systems into a frame for
 * the backend. Register and Unregister maintain the registries, and BuildFrame filters them afresh
 * on each call, so disabled or emptied entries may linger there without being drawn. Render
 * applies the drawEvery throttle and then goes through RenderNow, which leaves the throttle's
 * counter alone.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

template <class T>
void RenderSystem::Registry<T>::Add(T& t) {
    // Registering twice is harmless: the item keeps its first place and is not drawn twice.
    for (const Ref<T>& r : items)
        if (r == &t) return;
    items.emplace_back(&t);
}

template <class T>
void RenderSystem::Registry<T>::Remove(T& t) {
    // Also sweeps out references that have become empty, whichever object they were for.
    std::erase_if(items, [&](const Ref<T>& r) { return !r || r == &t; });
}

template <class T>
std::vector<T*> RenderSystem::Registry<T>::Live() const {
    std::vector<T*> out;
    for (const Ref<T>& r : items)
        if (T* t = r.Get(); t && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

RenderSystem::RenderSystem(Scene&) : backend_(std::make_unique<NullRenderBackend>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // A null backend falls back to the null one, because backend() and RenderNow dereference
    // backend_ unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::Register(Camera& c) { cameras_.Add(c); }
void RenderSystem::Register(Renderer& r) { renderers_.Add(r); }
void RenderSystem::Register(Light& l) { lights_.Add(l); }
void RenderSystem::Register(ParticleSystem& p) { particles_.Add(p); }
void RenderSystem::Unregister(Camera& c) { cameras_.Remove(c); }
void RenderSystem::Unregister(Renderer& r) { renderers_.Remove(r); }
void RenderSystem::Unregister(Light& l) { lights_.Remove(l); }
void RenderSystem::Unregister(ParticleSystem& p) { particles_.Remove(p); }

std::vector<Camera*> RenderSystem::Cameras() const { return cameras_.Live(); }

RenderFrame RenderSystem::BuildFrame() const {
    RenderFrame frame;
    frame.width = Screen::width;
    frame.height = Screen::height;
    frame.placement = placement_;
    frame.quality = RenderQuality::Current();
    for (Camera* c : cameras_.Live()) frame.cameras.push_back(c);
    // Stable, so cameras of equal depth keep registration order: A, B, C at depths 1, 0, 1 draw as
    // B, A, C.
    std::stable_sort(frame.cameras.begin(), frame.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Renderer* r : renderers_.Live()) frame.renderers.push_back(r);
    for (Light* l : lights_.Live()) frame.lights.push_back(l);
    for (ParticleSystem* p : particles_.Live()) frame.particleSystems.push_back(p);
    return frame;
}

void RenderSystem::Render() {
    // With drawEvery 3, calls 1 and 2 return and call 3 draws; at 1 or less the counter does not
    // advance.
    if (drawEvery > 1 && ++framesSinceDrawn_ % drawEvery != 0) return;
    RenderNow();
}

void RenderSystem::RenderNow() { backend_->Render(BuildFrame()); }

}  // namespace engine
