#pragma once
// Low-poly models built from primitives (boxes, wedges, tapers, cylinders, spheres) described in
// a JSON model file, turned into meshes and materials once at load, and built under a
// GameObject as child objects with MeshFilter and MeshRenderer.
//
// Conventions: metres, y up, z forward, the model's origin on the ground under its centre.
// Meshes are shared between every object built from a model; materials are shared too until a
// renderer asks for its own (Renderer::material()).
//
// What the renderer is asked to draw (shader names and their properties):
//   "Lit"     colour = _BaseColor x vertex colour x texel of _BaseMap (white when unset); lit by
//             the directional light and ambient; fogged towards the sky.
//   "Unlit"   the same colour without lighting (lamps, lit windows); fogged.
//   "CarBody" a two-layer shader, lit like "Lit": layer A = texel of _TextureA x _ColorA,
//             layer B = texel of _TextureB x _ColorB; colour = _BaseColor x vertex colour x
//             mix(A, B, w), where w = clamp((_Transition - s) / 0.1, 0, 1) and s runs from 0 at
//             object-space z = _SweepStart to 1 at z = _SweepEnd. So B sweeps from start to end
//             as _Transition runs from 0 to 1.1 and covers all of it.
//   Any material with _Surface = 1 is drawn blended with its alpha; 0 or unset is opaque.
// Textures are named: the scene's sprite library holds them.
//
// The file: "palette" (colour names), "materials" (name: shader, colors, floats, textures) and
// "models" (by name); a schema (ModelSections) reads any further sections through a
// ModelReader. A model has "parts", "children" (named, placed by at/rot/scale, their own parts
// or a "model" to copy, optionally repeated on a "grid" of columns and rows), "anchors" (named
// empty points) and "rows" (buildings of cycling sizes and colours, or copies of a model,
// along z). A part is a "shape" (box, wedge, taper, cylinder, sphere, or "model" to merge
// another model's geometry) with its sizes, "at", "rot" (Euler degrees), "material" (inherited
// from the model when unset), "color" (palette name or numbers; the vertex colour), "uv"
// (texture repeats per metre), and copies by "mirror" (in x), "repeat" {count, step} and
// "radial" {count, axis, offset}.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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
// Property names of the CarBody shader.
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
    std::string material;  // the material's name in the model file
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

// A model or one of its children as read: meshes by material, named children, anchors.
struct ModelNode {
    std::string name;
    Vector3 at{0, 0, 0};
    Vector3 rotation{0, 0, 0};
    Vector3 scale{1, 1, 1};
    std::vector<std::pair<std::string, std::shared_ptr<Mesh>>> pieces;  // by material name
    std::vector<ModelNode> children;
    std::vector<std::pair<std::string, Vector3>> anchors;

    Matrix4x4 local() const;
    bool single() const { return pieces.size() == 1 && children.empty() && anchors.empty(); }
};

// Translation, then rotation (Euler degrees), then scale.
Matrix4x4 ModelPlacement(const Vector3& at, const Vector3& rotation, const Vector3& scale);

// The reading state a schema's sections see while a file loads. Every reader logs nothing: it
// records the first fault (file: where: what) and returns false or nullopt.
struct ModelLibraryState;

class ModelReader {
public:
    const nlohmann::json& Root() const;
    bool Fail(const std::string& where, const std::string& what);

    std::optional<float> Number(const nlohmann::json& j, const std::string& where, const char* key,
                                std::optional<float> fallback);
    std::optional<Vector3> Vec3(const nlohmann::json& j, const std::string& where, const char* key,
                                std::optional<Vector3> fallback);
    // A palette name or three or four numbers.
    std::optional<Color> ColorValue(const nlohmann::json& v, const std::string& where);
    // A model's body: its parts, rows, anchors and children (materials inherited from
    // inheritedMaterial when a part names none).
    bool ReadNode(const nlohmann::json& j, const std::string& where, const std::string& inheritedMaterial,
                  ModelNode& node);

    // Adds (or replaces) a model by name: buildable, and copyable by models read after it.
    void AddModel(const std::string& name, ModelNode node);
    const ModelNode* FindModel(std::string_view name) const;
    std::shared_ptr<Material> FindMaterial(std::string_view name) const;

private:
    friend struct ModelLibraryState;
    explicit ModelReader(ModelLibraryState& state) : state_(state) {}
    ModelLibraryState& state_;
};

// The sections of a file beyond palette, materials and models, by when they are read.
struct ModelSections {
    // After the materials and before "models": what these add, models may copy.
    std::function<bool(ModelReader&)> beforeModels;
    // After "models".
    std::function<bool(ModelReader&)> afterModels;
};

class ModelLibrary {
public:
    ModelLibrary();
    ~ModelLibrary();
    ModelLibrary(ModelLibrary&&) noexcept;
    ModelLibrary& operator=(ModelLibrary&&) noexcept;

    // Reads and builds every model. A fault (malformed JSON, an unknown shape, material or
    // colour, or one a section reports) logs one line naming the file, the model and the
    // field, and returns false; the library then holds what was read before the fault.
    bool LoadFile(const std::string& path, const ModelSections& sections = {});
    bool Load(std::string_view jsonText, std::string_view fileName = "models.json",
              const ModelSections& sections = {});
    // The file name faults are reported under.
    const std::string& FileName() const;

    bool Has(std::string_view model) const;
    std::vector<std::string> Names() const;
    const ModelNode* FindModel(std::string_view model) const;
    // Local bounds of a model's geometry (children included); empty for an unknown one.
    Bounds ModelBounds(std::string_view model) const;
    // Number of triangles of a model, children included.
    size_t TriangleCount(std::string_view model) const;

    // Builds a model under parent: its pieces, children and anchors become children of parent.
    // An unknown model logs one line and builds nothing (ok false).
    BuiltModel Build(std::string_view model, GameObject& parent) const;

    // How Instantiate names and dresses the pieces it makes.
    struct InstantiateOptions {
        // Prefix of the names in BuiltModel::objects ("a/").
        std::string path;
        // A node of one piece and nothing else puts its mesh on the parent itself.
        bool onParent = false;
        // Object names of pieces by material (the material's name otherwise).
        std::map<std::string, std::string> objectNames;
        // Materials that replace the library's by material name.
        std::map<std::string, std::shared_ptr<Material>> overrides;
    };
    // A node's pieces, anchors and children under parent.
    void Instantiate(const ModelNode& node, GameObject& parent, BuiltModel& out,
                     const InstantiateOptions& options) const;
    // A MeshFilter and MeshRenderer on object, with the material of that name (or override).
    void AddPiece(GameObject& object, const std::string& material, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& override, BuiltModel& out) const;

    // A material of the file by name; null for an unknown one.
    std::shared_ptr<Material> FindMaterial(std::string_view name) const;

    // Every piece of a model flattened: meshes in model space with their materials (for
    // pictures and tests).
    struct FlatPiece {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        Matrix4x4 transform{1.0f};
    };
    std::vector<FlatPiece> Flatten(std::string_view model) const;
    // A node's pieces and its children's, placed by m, appended to out.
    void AppendFlat(const ModelNode& node, const Matrix4x4& m, std::vector<FlatPiece>& out) const;
    static Bounds BoundsOf(const std::vector<FlatPiece>& pieces);
    static size_t TrianglesOf(const std::vector<FlatPiece>& pieces);

private:
    std::unique_ptr<ModelLibraryState> impl_;
};

}  // namespace engine
