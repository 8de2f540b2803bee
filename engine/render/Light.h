#pragma once
// A light for the world: directional lights shine along their object's forward.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    // Metres, for point and spot lights.
    float range = 10.0f;
    // Degrees across the cone of a spot light.
    float spotAngle = 30.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
