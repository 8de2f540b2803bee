#pragma once
// Low-poly models built from primitives (boxes, wedges, tapers, cylinders, spheres) described in
// content/models.json, turned into meshes and materials once at load, and built under a
// GameObject as child objects with MeshFilter and MeshRenderer.
//
// Conventions: metres, y up, z forward (a car's nose points to +z), the model's origin on the
// ground under its centre. Meshes are shared between every object built from a model; materials
// are shared too until a renderer asks for its own (Renderer::material()).
//
// What the renderer is asked to draw (shader names and their properties):
//   "Lit"     colour = _BaseColor x vertex colour x texel of _BaseMap (white when unset); lit by
//             the directional light and ambient; fogged towards the sky.
//   "Unlit"   the same colour without lighting (lamps, lit windows); fogged.
//   "CarBody" the body and window shader, lit like "Lit": layer A = texel of _TextureA x _ColorA,
//             layer B = texel of _TextureB x _ColorB; colour = _BaseColor x vertex colour x
//             mix(A, B, w), where w = clamp((_Transition - s) / 0.1, 0, 1) and s runs from 0 at
//             object-space z = _SweepStart (the nose) to 1 at z = _SweepEnd (the tail). So B
//             sweeps from nose to tail as _Transition runs from 0 to 1.1 and covers all of it.
//   Any material with _Surface = 1 is drawn blended with its alpha (the windows); 0 or unset is
//   opaque.
// Textures are named: SpriteLibrary holds every name models.json uses.
//
// models.json: "palette" (colour names), "materials" (name: shader, colors, floats, textures),
// "cars" (name: parts, wheels {radius, width, front, rear, track}, mounts {exhaust, spoiler,
// engine}, paint), "exhausts", "spoilers", "engines", "rims" (ten models each, by index),
// "models" (props by name; "Tyre" is the wheels' rubber) and "cities" (backdrops by name).
// A model has "parts", "children" (named, placed by at/rot/scale, their own parts or a "model"
// to copy, optionally repeated on a "grid" of columns and rows), "anchors" (named empty points)
// and, for cities, "rows" (buildings of cycling sizes and colours, or copies of a model, along
// z). A part is a "shape" (box, wedge, taper, cylinder, sphere, or "model" to merge another
// model's geometry) with its sizes, "at", "rot" (Euler degrees), "material" (inherited from the
// model when unset), "color" (palette name or numbers; the vertex colour), "uv" (texture
// repeats per metre), and copies by "mirror" (in x), "repeat" {count, step} and "radial"
// {count, axis, offset}. Cars use the materials "body", "window", "frontLight", "rearLight" and
// "trim"; rims are one material ("rim"), modelled for a left wheel (facing -x) of 0.35 m radius
// and 0.26 m width, as is the tyre.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Bounds.h"

namespace engine {

class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Transform;

namespace ModelShader {
inline constexpr std::string_view kLit = "Lit";
inline constexpr std::string_view kUnlit = "Unlit";
inline constexpr std::string_view kCarBody = "CarBody";
// Property names of the CarBody shader (the body and window material fields of a car's tuning
// take these).
inline constexpr std::string_view kTextureA = "_TextureA";
inline constexpr std::string_view kTextureB = "_TextureB";
inline constexpr std::string_view kColorA = "_ColorA";
inline constexpr std::string_view kColorB = "_ColorB";
inline constexpr std::string_view kTransition = "_Transition";
inline constexpr std::string_view kSweepStart = "_SweepStart";
inline constexpr std::string_view kSweepEnd = "_SweepEnd";
inline constexpr std::string_view kSurface = "_Surface";
}  // namespace ModelShader

// One drawable piece of a built model: an object with a MeshFilter and a MeshRenderer.
struct ModelPiece {
    Ref<GameObject> object;
    Ref<MeshRenderer> renderer;
    std::string material;  // the material's name in models.json
};

// What Build made. Objects are children (or deeper) of the object built under.
struct BuiltModel {
    bool ok = false;
    std::vector<ModelPiece> pieces;
    // Named child objects (the model's "children" with a name, and its "anchors": empty objects
    // marking where the scene puts things), by name; deeper ones also by path "a/b".
    std::map<std::string, Ref<GameObject>, std::less<>> objects;

    GameObject* Object(std::string_view name) const;
    // The first piece drawn with that material; null without one.
    MeshRenderer* Renderer(std::string_view material) const;
};

// A car built for the game, with the objects its tuning and controllers use. Under the root:
//   carBody                 the body that rocks; below it bodyMesh, windowMesh, trimMesh,
//                           frontLightMesh, rearLightMesh, and (inactive) Exhaust_0..9,
//                           Spoiler_0..9, Engine_0..9 at the car's mounts
//   frontLeftTyre ...       the four wheels: their mesh is the rim shown (axle along x, rolling
//                           about local x); the rubber is their child "tyre"
//   frontLeftRimAnimating ... the four animation rims: inactive, at the wheels
struct CarRig {
    bool ok = false;
    Ref<GameObject> carBody;
    Ref<MeshRenderer> bodyMesh;
    Ref<MeshRenderer> windowMesh;
    Ref<MeshRenderer> frontLightMesh;
    Ref<MeshRenderer> rearLightMesh;
    // frontLeft, frontRight, rearLeft, rearRight
    std::array<Ref<Transform>, 4> tyres;
    std::array<Ref<GameObject>, 4> rimsAnimating;
    // Addressed by a tune entry's index; all inactive when built.
    std::vector<Ref<GameObject>> exhaustList;
    std::vector<Ref<GameObject>> spoilerList;
    std::vector<Ref<GameObject>> engineList;
};

struct CarBuildOptions {
    // The body's starting paint (layer A's colour); the model's own default when unset.
    bool hasBodyColor = false;
    Color bodyColor = Color::white;
    // Rim shown on the wheels at first.
    int rim = 0;
    // The fittable exhausts, spoilers and engines, and the animation rims; a garage or picture
    // car can go without.
    bool withParts = true;
};

class ModelLibrary {
public:
    // Model kinds by which models.json groups them.
    static constexpr int kPartCount = 10;  // exhausts, spoilers, engines and rims each

    ModelLibrary();
    ~ModelLibrary();
    ModelLibrary(ModelLibrary&&) noexcept;
    ModelLibrary& operator=(ModelLibrary&&) noexcept;

    // Reads and builds every model. A fault (malformed JSON, an unknown shape, material or
    // colour, a part list shorter than kPartCount) logs one line naming the file, the model and
    // the field, and returns false; the library then holds what was read before the fault.
    bool LoadFile(const std::string& path);
    bool Load(std::string_view jsonText, std::string_view fileName = "models.json");

    // Every model by name: the cars by their garage model names ("Dacia", ...), the parts as
    // "Exhaust_0".."Exhaust_9", "Spoiler_N", "Engine_N", "Rim_N", the props ("Gate", "Coin",
    // "Nitro", "Brick", "BrickWall", "DragStrip", "Podium", ...), the cities by city name
    // ("City_Day", ...).
    bool Has(std::string_view model) const;
    std::vector<std::string> Names() const;
    std::vector<std::string> CarNames() const;
    std::vector<std::string> CityNames() const;
    // Local bounds of a model's geometry (children included); empty for an unknown one.
    Bounds ModelBounds(std::string_view model) const;
    // Number of triangles of a model, children included.
    size_t TriangleCount(std::string_view model) const;

    // Builds a model under parent: its pieces, children and anchors become children of parent.
    // An unknown model logs one line and builds nothing (ok false).
    BuiltModel Build(std::string_view model, GameObject& parent) const;
    // Builds a car under root (see CarRig). An unknown car logs one line (ok false).
    CarRig BuildCar(std::string_view car, GameObject& root, const CarBuildOptions& options = {}) const;

    // Rim meshes for the wheels on the left and on the right of a car (facing outwards),
    // addressed by a rim tune entry's index.
    const std::vector<std::shared_ptr<Mesh>>& LeftRimMeshes() const;
    const std::vector<std::shared_ptr<Mesh>>& RightRimMeshes() const;
    // A material of models.json by name; null for an unknown one.
    std::shared_ptr<Material> FindMaterial(std::string_view name) const;

    // Every piece of a model flattened: meshes in model space with their materials (for
    // pictures and tests).
    struct FlatPiece {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        Matrix4x4 transform{1.0f};
    };
    std::vector<FlatPiece> Flatten(std::string_view model) const;
    // A car as CarRig shows it: body, wheels with rim `rim`, no parts, default paint.
    std::vector<FlatPiece> FlattenCar(std::string_view car, int rim = 0) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
