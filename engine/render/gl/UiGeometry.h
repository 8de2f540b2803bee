#pragma once
// The triangles of interface pictures, built on the CPU: images (plain, nine-sliced, filled
// horizontally, vertically or radially) and the placing of laid-out text in a rectangle.
// Everything is built in the element's local units and then taken through its matrix.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

struct SpriteVertex {
    Vector3 position{0, 0, 0};
    Vector2 uv{0, 0};
    Color color = Color::white;
};

namespace UiGeometry {

struct ImageShape {
    Image::Type type = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    // The picture's size and nine-slice borders (left, bottom, right, top) in pixels; a pixel
    // of border is one local unit on screen.
    Vector2 imageSize{0, 0};
    Vector4 border{0, 0, 0, 0};
};

// Two triangles for the quad; uvMin is the texture coordinate at the min corner (bottom left)
// and uvMax at the max corner (top right). Pictures have v 0 at their top row.
void AppendQuad(std::vector<SpriteVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                const Matrix4x4& toWorld, const Color& color);
// Triangles covering the visible part of an image drawn over rect r; uvs run 0 to 1 over the
// whole rectangle (v from its top), so a filled image shows the matching share of its picture.
void AppendImage(std::vector<SpriteVertex>& out, const Rect& r, const ImageShape& shape,
                 const Matrix4x4& toWorld, const Color& color);
// Area of the triangles' x-y projection, for checks.
float Area(const std::vector<SpriteVertex>& triangles);

}  // namespace UiGeometry
}  // namespace engine
