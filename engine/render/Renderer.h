#pragma once
// Something drawn in the world with materials (mesh, sprite, trail).
//
// Materials are shared assets until a renderer asks for material(): it then gets its own copy,
// made once, and changes to it stay on this renderer. A material handed to SetMaterial is
// taken as the renderer's own as it is. sharedMaterial() is whatever the renderer draws with now.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Material;

class Renderer : public Component {
public:
    // Draw order among renderers of the same kind; higher draws later.
    int sortingOrder = 0;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of its first material; null without one. Valid until the
    // materials are replaced.
    Material* material();
    std::vector<Material*> materials();
    void SetMaterial(std::shared_ptr<Material> material);

    void OnEnable() override;
    void OnDisable() override;

private:
    Material* Own(size_t index);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

}  // namespace engine
