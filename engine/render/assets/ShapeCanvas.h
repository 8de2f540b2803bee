#pragma once
// Antialiased 2D shapes drawn into a Bitmap, for the sprites made at start-up.
//
// A shape is a signed distance (negative inside, positive outside, design units) with bounds
// that hold everything it covers. The canvas
// maps a square of `designSize` design units onto its pixels (x right, y down, origin at the
// top left), so an icon is drawn once and baked at any size. Each Draw composites over what is
// there ("over", straight alpha).
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/assets/Bitmap.h"

namespace engine {

struct Shape {
    std::function<float(Vector2)> distance;
    // Bounds outside of which the shape covers nothing, design units.
    Vector2 min{0, 0};
    Vector2 max{0, 0};

    float operator()(Vector2 p) const { return distance(p); }
};

namespace Shapes {
Shape Circle(Vector2 centre, float radius);
Shape Ellipse(Vector2 centre, Vector2 radii);
// Axis-aligned, corners rounded by radius.
Shape RoundedRect(Vector2 min, Vector2 max, float radius);
// Any simple polygon, either winding.
Shape Polygon(std::vector<Vector2> points);
// A segment of the given width with round ends.
Shape Capsule(Vector2 a, Vector2 b, float width);
// The band of `width` centred on a circle's edge.
Shape Ring(Vector2 centre, float radius, float width);
// A star of `points` tips, the first pointing up.
Shape Star(Vector2 centre, float outerRadius, float innerRadius, int points);
// An arc of a ring from angle a0 to a1 (degrees, 0 = right, clockwise on screen).
Shape Arc(Vector2 centre, float radius, float width, float a0, float a1);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// Grown by amount (an outline drawn under the shape), or shrunk for a negative amount.
Shape Grow(Shape s, float amount);
// The shape turned about a point by degrees (clockwise on screen).
Shape Rotate(Shape s, Vector2 pivot, float degrees);
Shape Translate(Shape s, Vector2 offset);
}  // namespace Shapes

class ShapeCanvas {
public:
    ShapeCanvas(int width, int height, float designSize);

    void Draw(const Shape& shape, const Color& color);
    // A colour per point (gradients); the coverage still comes from the shape.
    void Draw(const Shape& shape, const std::function<Color(Vector2)>& color);
    // Fills every pixel, covered or not, with colour (textures).
    void Fill(const std::function<Color(Vector2)>& color);

    // The finished image, with the colours of transparent texels bled from their neighbours.
    Bitmap Finish();
    float designSize() const { return designSize_; }

private:
    Bitmap image_;
    float designSize_;
    float scale_;  // pixels per design unit
};

// Gives fully transparent texels the colour of their drawn neighbours (a few texels deep), so
// that linear filtering shows no dark fringe.
void BleedEdges(Bitmap& image);

// A vertical gradient from top colour (at y0) to bottom colour (at y1), design units.
std::function<Color(Vector2)> VerticalGradient(float y0, const Color& top, float y1, const Color& bottom);

}  // namespace engine
