/*
 * Holds a renderer's materials and decides when a shared one must be copied. materials_ and owned_
 * run in parallel, one flag per slot, and must change together: Own reads the flag to copy a
 * shared material on first request, and the setters reset it. Enabling and disabling move the
 * renderer in and out of the scene's RenderSystem.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

Material* Renderer::Own(size_t index) {
    // The index must be in range; an empty slot gives null and stays unowned.
    if (!materials_[index]) return nullptr;
    if (!owned_[index]) {
        auto copy = std::make_shared<Material>(*materials_[index]);
        copy->name += " (Instance)";
        // The copy takes the slot, so sharedMaterial() returns it from now on.
        materials_[index] = std::move(copy);
        owned_[index] = true;
    }
    return materials_[index].get();
}

Material* Renderer::material() { return materials_.empty() ? nullptr : Own(0); }

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < materials_.size(); ++i) out.push_back(Own(i));
    return out;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // The call above made slot 0 if there was none, so this index is valid.
    owned_[0] = true;
}

void Renderer::OnEnable() { scene().System<RenderSystem>().Register(*this); }

void Renderer::OnDisable() {
    if (RenderSystem* r = scene().FindSystem<RenderSystem>()) r->Unregister(*this);
}

}  // namespace engine
