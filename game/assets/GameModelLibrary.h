#pragma once
// The game's low-poly models (content/models.json) on the engine's model library: the props and
// the schema of what the game builds from them, the cars with their parts and wheels, the part
// lists and the city backdrops.
//
// A car's nose points to +z. Beyond the engine's palette, materials and models, the file holds
// "cars" (name: parts, wheels {radius, width, front, rear, track}, mounts {exhaust, spoiler,
// engine}, paint), "exhausts", "spoilers", "engines", "rims" (kPartCount models each, by index)
// and "cities" (backdrops by name). "Tyre" among the models is the wheels' rubber. Cars use the
// materials "body", "window", "frontLight", "rearLight" and "trim"; the body and window are
// CarBody materials whose sweep runs from the car's nose to its tail, so the body and window
// material fields of a car's tuning take the CarBody properties. Rims are one material ("rim"),
// modelled for a left wheel (facing -x) of 0.35 m radius and 0.26 m width, as is the tyre.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/physics/Bounds.h"
#include "engine/render/assets/ModelLibrary.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

// A car built for the game, with the objects its tuning and controllers use. Under the root:
//   carBody                 the body that rocks; below it bodyMesh, windowMesh, trimMesh,
//                           frontLightMesh, rearLightMesh, and (inactive) Exhaust_0..9,
//                           Spoiler_0..9, Engine_0..9 at the car's mounts
//   frontLeftTyre ...       the four wheels: their mesh is the rim shown (axle along x, rolling
//                           about local x); the rubber is their child "tyre"
//   frontLeftRimAnimating ... the four animation rims: inactive, at the wheels
struct CarRig {
    bool ok = false;
    engine::Ref<engine::GameObject> carBody;
    engine::Ref<engine::MeshRenderer> bodyMesh;
    engine::Ref<engine::MeshRenderer> windowMesh;
    engine::Ref<engine::MeshRenderer> frontLightMesh;
    engine::Ref<engine::MeshRenderer> rearLightMesh;
    // frontLeft, frontRight, rearLeft, rearRight
    std::array<engine::Ref<engine::Transform>, 4> tyres;
    std::array<engine::Ref<engine::GameObject>, 4> rimsAnimating;
    // Addressed by a tune entry's index; all inactive when built.
    std::vector<engine::Ref<engine::GameObject>> exhaustList;
    std::vector<engine::Ref<engine::GameObject>> spoilerList;
    std::vector<engine::Ref<engine::GameObject>> engineList;
};

struct CarBuildOptions {
    // The body's starting paint (layer A's colour); the model's own default when unset.
    bool hasBodyColor = false;
    engine::Color bodyColor = engine::Color::white;
    // Rim shown on the wheels at first.
    int rim = 0;
    // The fittable exhausts, spoilers and engines, and the animation rims; a garage or picture
    // car can go without.
    bool withParts = true;
};

class GameModelLibrary {
public:
    using FlatPiece = engine::ModelLibrary::FlatPiece;
    // Models of each part kind: exhausts, spoilers, engines and rims.
    static constexpr int kPartCount = 10;

    GameModelLibrary();
    ~GameModelLibrary();
    GameModelLibrary(GameModelLibrary&&) noexcept;
    GameModelLibrary& operator=(GameModelLibrary&&) noexcept;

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
    engine::Bounds ModelBounds(std::string_view model) const;
    // Number of triangles of a model, children included.
    size_t TriangleCount(std::string_view model) const;

    // Builds a model under parent: its pieces, children and anchors become children of parent;
    // a car is built as BuildCar builds it without parts. An unknown model logs one line and
    // builds nothing (ok false).
    engine::BuiltModel Build(std::string_view model, engine::GameObject& parent) const;
    // Builds a car under root (see CarRig). An unknown car logs one line (ok false).
    CarRig BuildCar(std::string_view car, engine::GameObject& root,
                    const CarBuildOptions& options = {}) const;

    // Rim meshes for the wheels on the left and on the right of a car (facing outwards),
    // addressed by a rim tune entry's index.
    const std::vector<std::shared_ptr<engine::Mesh>>& LeftRimMeshes() const;
    const std::vector<std::shared_ptr<engine::Mesh>>& RightRimMeshes() const;
    // A material of models.json by name; null for an unknown one.
    std::shared_ptr<engine::Material> FindMaterial(std::string_view name) const;

    // Every piece of a model flattened: meshes in model space with their materials (for
    // pictures and tests); a car as FlattenCar gives it.
    std::vector<FlatPiece> Flatten(std::string_view model) const;
    // A car as CarRig shows it: body, wheels with rim `rim`, no parts, default paint.
    std::vector<FlatPiece> FlattenCar(std::string_view car, int rim = 0) const;

private:
    struct Cars;
    // Starts a fresh read: the sections that fill cars_.
    engine::ModelSections FreshSections();
    engine::ModelLibrary models_;
    std::unique_ptr<Cars> cars_;
};

}  // namespace game
