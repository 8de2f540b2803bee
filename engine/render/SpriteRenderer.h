#pragma once
// A sprite drawn as a flat quad in the world (gate icons and panels), tinted by its colour.
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    // The sprite's name in the content; empty draws nothing.
    std::string sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
