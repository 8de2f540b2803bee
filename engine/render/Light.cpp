/*
 * An enabled light is listed with its scene's render system; disabling it removes it if that
 * system exists.
 */
#include "engine/render/Light.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() { scene().System<RenderSystem>().Register(*this); }

void Light::OnDisable() {
    if (RenderSystem* r = scene().FindSystem<RenderSystem>()) r->Unregister(*this);
}

}  // namespace engine
