#pragma once
// Pictures of models drawn on the CPU (sprites of models, made once at start-up), with no GPU
// involved.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/assets/Bitmap.h"
#include "engine/render/assets/ModelLibrary.h"

namespace engine {

class SpriteLibrary;

struct PictureSettings {
    int width = 256;
    int height = 160;
    // Where the viewer stands: turned about y from the model's front (+z), and looking down.
    float yaw = 35.0f;
    float pitch = 18.0f;
    // The model fills the picture but for this share of its size at each side.
    float margin = 0.06f;
    Color background = Color::clear;
    // Samples a pixel side: the edges' smoothing against the time it takes.
    int supersample = 2;
    // Towards the light, in model space.
    Vector3 lightDirection{-0.4f, 0.8f, 0.45f};
    // A perspective view from `eye` towards `target` instead of the fitted orthographic one;
    // triangles reaching behind the eye are left out.
    bool perspective = false;
    Vector3 eye{0, 2, -6};
    Vector3 target{0, 1, 0};
    float fieldOfView = 60.0f;  // vertical, degrees
};

// An orthographic, lit, antialiased picture of pieces (ModelLibrary::Flatten), with the
// materials' colours, vertex colours and textures (from `textures` when given).
Bitmap RenderPicture(const std::vector<ModelLibrary::FlatPiece>& pieces, const PictureSettings& settings,
                     const SpriteLibrary* textures = nullptr);

}  // namespace engine
