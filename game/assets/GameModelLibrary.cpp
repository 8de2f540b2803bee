/*
 * Adds cars, city backdrops and tuning parts to the engine's model library and builds cars as
 * scene objects. A load makes a fresh Cars store and hands the engine's loader two callbacks: one
 * checks the materials and reads the part lists before the models, the other reads cars and cities
 * after them. Parts and cities become named models in models_, while cars stay in the store, so
 * Flatten and Build try the store first and then models_. FlattenCar gives a car as a list of
 * placed pieces and BuildCar as a rig of game objects; both place the wheels with WheelPose.
 */
#include "game/assets/GameModelLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/assets/MeshBuilder.h"

namespace game {

using namespace engine;
using nlohmann::json;

namespace {

// The order matters: kPartPrefixes runs parallel to it, ReadPartLists treats index 3 as the rims,
// and the first three match CarSpec::mounts and the lists BuildCar fills.
constexpr std::string_view kPartKinds[] = {"exhausts", "spoilers", "engines", "rims"};
constexpr std::string_view kPartPrefixes[] = {"Exhaust_", "Spoiler_", "Engine_", "Rim_"};
constexpr std::string_view kTyreModel = "Tyre";
constexpr std::string_view kBodyMaterial = "body";
constexpr std::string_view kWindowMaterial = "window";
constexpr std::string_view kFrontLightMaterial = "frontLight";
constexpr std::string_view kRearLightMaterial = "rearLight";
constexpr std::string_view kRimMaterial = "rim";
// Wheels are numbered front left, front right, rear left, rear right, so an even index is a left
// wheel and an index below 2 a front one. WheelPose and the choice of rim mesh rely on this.
constexpr const char* kWheelNames[4] = {"frontLeftTyre", "frontRightTyre", "rearLeftTyre", "rearRightTyre"};
constexpr const char* kRimAnimNames[4] = {"frontLeftRimAnimating", "frontRightRimAnimating",
                                          "rearLeftRimAnimating", "rearRightRimAnimating"};

// The field order is the order of the braces in ReadCars. That function demands all five values,
// so these defaults never reach a stored car. The track is measured from the car's middle line:
// 0.78 puts the left and right wheels 1.56 apart.
struct WheelSpec {
    float radius = 0.34f;
    float width = 0.26f;
    float front = 1.3f;
    float rear = -1.3f;
    float track = 0.78f;
};

// A car as read from the JSON. The two materials are copies belonging to this car, so its paint
// and sweep range do not touch the library's shared ones.
struct CarSpec {
    ModelNode body;
    WheelSpec wheels;
    Vector3 mounts[3] = {};  // exhaust, spoiler, engine
    Color paint = Color::white;
    std::shared_ptr<Material> bodyMaterial;
    std::shared_ptr<Material> windowMaterial;
};

// Wheel k's place and scale on a car: the rubber and rims are made for a 0.35 m radius and
// 0.26 m width and scaled to the car's wheels.
void WheelPose(const WheelSpec& w, int k, Vector3& position, Vector3& scale) {
    const bool left = k % 2 == 0, front = k < 2;
    // The centre sits one radius up, so the wheel stands on y = 0. With the default sizes wheel 2,
    // the rear left, is at (-0.78, 0.34, -1.3) and its scale is 1 across the width and about 0.97
    // in the other two directions.
    position = {left ? -w.track : w.track, w.radius, front ? w.front : w.rear};
    scale = {w.width / 0.26f, w.radius / 0.35f, w.radius / 0.35f};
}

}  // namespace

// What the game's sections read beyond the engine's models.
struct GameModelLibrary::Cars {
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, CarSpec, std::less<>> cars;
    std::vector<std::string> carOrder, cityOrder;
    // Filled together, one pair a rim, so the same index in both lists is the same rim.
    std::vector<std::shared_ptr<Mesh>> leftRims, rightRims;

    // Before the models: the car materials and the part lists (props may copy a part).
    bool ReadBeforeModels(ModelReader& reader) {
        // ReadCars copies the first two for each car, and the wheels ask for the third by name, so
        // a missing one stops the load here.
        for (std::string_view m : {kBodyMaterial, kWindowMaterial, kRimMaterial})
            if (!reader.FindMaterial(m))
                return reader.Fail("materials", fmt::format("has no \"{}\" material", m));
        return ReadPartLists(reader);
    }

    bool ReadAfterModels(ModelReader& reader) {
        if (!reader.FindModel(kTyreModel))
            return reader.Fail("models", "has no \"Tyre\" model (the wheels' rubber)");
        if (!ReadCars(reader)) return false;
        const json& root = reader.Root();
        auto cities = root.find("cities");
        if (cities == root.end() || !cities->is_object())
            return reader.Fail("cities", "must be an object of city backdrops");
        // A city is stored as an ordinary model; only its name is kept here, for CityNames.
        for (auto it = cities->begin(); it != cities->end(); ++it) {
            ModelNode node;
            node.name = it.key();
            if (!reader.ReadNode(*it, "cities." + it.key(), "", node)) return false;
            reader.AddModel(it.key(), std::move(node));
            cityOrder.push_back(it.key());
        }
        return true;
    }

    bool ReadCars(ModelReader& reader) {
        const json& root = reader.Root();
        auto cs = root.find("cars");
        if (cs == root.end() || !cs->is_object()) return reader.Fail("cars", "must be an object of cars");
        // nlohmann::json keeps object keys sorted, so cars are read, and listed in carOrder, by
        // name and not in the order of the file.
        for (auto it = cs->begin(); it != cs->end(); ++it) {
            const std::string where = "cars." + it.key();
            CarSpec car;
            if (!reader.ReadNode(*it, where, "", car.body)) return false;
            // The paint is set on the body material alone, so a car without such a piece would
            // show none of it.
            const bool hasBody = std::any_of(car.body.pieces.begin(), car.body.pieces.end(),
                                             [](const auto& p) { return p.first == kBodyMaterial; });
            if (!hasBody) return reader.Fail(where + ".parts", "has no part of material \"body\"");
            auto wheels = it->find("wheels");
            if (wheels == it->end() || !wheels->is_object())
                return reader.Fail(where + ".wheels", "must be an object");
            auto radius = reader.Number(*wheels, where + ".wheels", "radius", std::nullopt);
            auto width = reader.Number(*wheels, where + ".wheels", "width", std::nullopt);
            auto front = reader.Number(*wheels, where + ".wheels", "front", std::nullopt);
            auto rear = reader.Number(*wheels, where + ".wheels", "rear", std::nullopt);
            auto track = reader.Number(*wheels, where + ".wheels", "track", std::nullopt);
            if (!radius || !width || !front || !rear || !track) return false;
            car.wheels = {*radius, *width, *front, *rear, *track};
            auto mounts = it->find("mounts");
            if (mounts == it->end() || !mounts->is_object())
                return reader.Fail(where + ".mounts", "must be an object");
            // The same order as kPartKinds, since BuildCar picks the mount by the part's kind.
            const char* mountNames[3] = {"exhaust", "spoiler", "engine"};
            for (int k = 0; k < 3; ++k) {
                auto m = reader.Vec3(*mounts, where + ".mounts", mountNames[k], std::nullopt);
                if (!m) return false;
                car.mounts[k] = *m;
            }
            // The paint is optional and stays white when absent, but a colour that does not parse
            // fails the load.
            if (auto paint = it->find("paint"); paint != it->end()) {
                auto c = reader.ColorValue(*paint, where + ".paint");
                if (!c) return false;
                car.paint = *c;
            }
            // Each car's own body and window materials: the sweep runs over its own length.
            Bounds b;
            bool first = true;
            for (const auto& [mat, mesh] : car.body.pieces) {
                for (const Vector3& p : mesh->positions) {
                    // The first vertex sets both corners, so the box does not take in the origin
                    // by accident. Only the body's own pieces count, not its child nodes.
                    if (first) b.min = b.max = p;
                    b.min = glm::min(b.min, p);
                    b.max = glm::max(b.max, p);
                    first = false;
                }
            }
            for (auto [field, name] : {std::pair{&car.bodyMaterial, kBodyMaterial},
                                       std::pair{&car.windowMaterial, kWindowMaterial}}) {
                auto base = reader.FindMaterial(name);
                if (!base) return reader.Fail("materials", fmt::format("has no \"{}\" material", name));
                // A copy, because setting these values on the library's material would change them
                // for the other cars too.
                auto own = std::make_shared<Material>(*base);
                own->name = it.key() + "_" + std::string(name);
                // The sweep starts at the largest z and ends at the smallest: a body from z -2 to
                // 2 gets a start of 2 and an end of -2.
                own->SetFloat(ModelShader::kSweepStart, b.max.z);
                own->SetFloat(ModelShader::kSweepEnd, b.min.z);
                // The window copy keeps the colour of the material it was made from.
                if (field == &car.bodyMaterial) own->SetColor(ModelShader::kColorA, car.paint);
                *field = std::move(own);
            }
            carOrder.push_back(it.key());
            cars.emplace(it.key(), std::move(car));
        }
        return true;
    }

    bool ReadPartLists(ModelReader& reader) {
        const json& root = reader.Root();
        // Entries are named by kind and position, such as "Exhaust_0" or "Rim_3", and BuildCar
        // finds exhausts, spoilers and engines again by these names, so reordering a list changes
        // which part an index means.
        for (size_t kind = 0; kind < std::size(kPartKinds); ++kind) {
            const std::string key(kPartKinds[kind]);
            auto list = root.find(key);
            if (list == root.end() || !list->is_array()) return reader.Fail(key, "must be a list of models");
            // A longer list is accepted. Every rim in it can be chosen, while BuildCar creates
            // only the first kPartCount of the other kinds.
            if (list->size() < static_cast<size_t>(kPartCount))
                return reader.Fail(key, fmt::format("has {} entries; the tuning catalogue needs {}",
                                                    list->size(), kPartCount));
            for (size_t i = 0; i < list->size(); ++i) {
                ModelNode node;
                node.name = fmt::format("{}{}", kPartPrefixes[kind], i);
                if (!reader.ReadNode((*list)[i], fmt::format("{}[{}]", key, i), "", node)) return false;
                // Passed as a copy, not moved, because a rim's pieces are still read below.
                reader.AddModel(node.name, node);
                if (kind == 3) {
                    // A rim is one mesh: its right-hand copy is its mirror image.
                    if (!node.single())
                        return reader.Fail(fmt::format("{}[{}]", key, i),
                                           "must be parts of one material only");
                    auto left = node.pieces[0].second;
                    auto right = std::make_shared<Mesh>();
                    right->name = left->name + "_right";
                    // Scaling x by -1 takes a vertex at x = 0.1 to x = -0.1 and leaves y and z
                    // alone.
                    MeshBuilder(*right).Append(*left, glm::scale(Matrix4x4(1.0f), {-1, 1, 1}));
                    leftRims.push_back(left);
                    rightRims.push_back(right);
                }
            }
        }
        return true;
    }
};

// The constructor, destructor and moves are defined here because unique_ptr needs the complete
// Cars type to delete it.
GameModelLibrary::GameModelLibrary() : cars_(std::make_unique<Cars>()) {}
GameModelLibrary::~GameModelLibrary() = default;
// A moved-from library is left with a null cars_, so assign to it before asking it for anything.
GameModelLibrary::GameModelLibrary(GameModelLibrary&&) noexcept = default;
GameModelLibrary& GameModelLibrary::operator=(GameModelLibrary&&) noexcept = default;

// Starts each load with an empty store, so nothing from an earlier file mixes with the new one.
// The earlier cars are dropped before the new text is read, even if that load then fails.
ModelSections GameModelLibrary::FreshSections() {
    cars_ = std::make_unique<Cars>();
    Cars& cars = *cars_;
    ModelSections sections;
    // The callbacks refer to the store itself, not to this library, so they must run before the
    // next load or the library's end replaces or frees it.
    sections.beforeModels = [&cars](ModelReader& reader) { return cars.ReadBeforeModels(reader); };
    sections.afterModels = [&cars](ModelReader& reader) { return cars.ReadAfterModels(reader); };
    return sections;
}

bool GameModelLibrary::LoadFile(const std::string& path) { return models_.LoadFile(path, FreshSections()); }

bool GameModelLibrary::Load(std::string_view jsonText, std::string_view fileName) {
    return models_.Load(jsonText, fileName, FreshSections());
}

bool GameModelLibrary::Has(std::string_view model) const {
    return models_.Has(model) || cars_->cars.count(model) > 0;
}

std::vector<std::string> GameModelLibrary::Names() const {
    std::vector<std::string> names = models_.Names();
    for (const auto& [name, car] : cars_->cars) names.push_back(name);
    // The cars are appended after the models, so the joined list needs sorting.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> GameModelLibrary::CarNames() const { return cars_->carOrder; }
std::vector<std::string> GameModelLibrary::CityNames() const { return cars_->cityOrder; }

std::vector<GameModelLibrary::FlatPiece> GameModelLibrary::Flatten(std::string_view model) const {
    // A car hides a model of the same name, as it does in Build. The rim is left to FlattenCar's
    // default.
    if (cars_->cars.count(model)) return FlattenCar(model);
    return models_.Flatten(model);
}

// Lists the body's pieces, then its child nodes, then a rim and a tyre for each of the four
// wheels, all in the car's own space. An unknown name gives an empty list.
std::vector<GameModelLibrary::FlatPiece> GameModelLibrary::FlattenCar(std::string_view name, int rim) const {
    std::vector<FlatPiece> out;
    auto it = cars_->cars.find(name);
    if (it == cars_->cars.end()) return out;
    const CarSpec& car = it->second;
    for (const auto& [material, mesh] : car.body.pieces) {
        // Body and window come from the car's own copies, which carry its paint and sweep range;
        // the rest are looked up in the library by name.
        std::shared_ptr<Material> m = material == kBodyMaterial     ? car.bodyMaterial
                                      : material == kWindowMaterial ? car.windowMaterial
                                                                    : FindMaterial(material);
        out.push_back({mesh, m, Matrix4x4(1.0f)});
    }
    for (const ModelNode& child : car.body.children) models_.AppendFlat(child, child.local(), out);
    // Cars are read only once the tyre is, so every car finds it.
    const ModelNode* tyreModel = models_.FindModel(kTyreModel);
    if (!tyreModel) return {};
    const ModelNode& tyre = *tyreModel;
    // An index out of range takes the nearest rim: with six rims, 9 gives 5 and -1 gives 0. The
    // empty case is split off because its upper limit would be -1, below the lower one.
    const size_t r =
        cars_->leftRims.empty()
            ? 0
            : static_cast<size_t>(std::clamp(rim, 0, static_cast<int>(cars_->leftRims.size()) - 1));
    for (int k = 0; k < 4; ++k) {
        Vector3 position, scale;
        WheelPose(car.wheels, k, position, scale);
        // The rim and the tyre share this matrix, so both are scaled to the car's wheel.
        const Matrix4x4 m = engine::ModelPlacement(position, {0, 0, 0}, scale);
        if (!cars_->leftRims.empty())
            out.push_back(
                {k % 2 == 0 ? cars_->leftRims[r] : cars_->rightRims[r], FindMaterial(kRimMaterial), m});
        models_.AppendFlat(tyre, m, out);
    }
    return out;
}

Bounds GameModelLibrary::ModelBounds(std::string_view model) const {
    return engine::ModelLibrary::BoundsOf(Flatten(model));
}

size_t GameModelLibrary::TriangleCount(std::string_view model) const {
    return engine::ModelLibrary::TrianglesOf(Flatten(model));
}

// Turns a car's rig into the same result an ordinary model gives. The loops walk what hangs under
// the parent, so objects already there would be reported as well; pass a parent without children.
BuiltModel GameModelLibrary::Build(std::string_view model, GameObject& parent) const {
    BuiltModel out;
    if (cars_->cars.count(model)) {
        CarBuildOptions options;
        // The tuning parts and animated rims would otherwise add their hidden objects and
        // renderers to the result.
        options.withParts = false;
        CarRig rig = BuildCar(model, parent, options);
        out.ok = rig.ok;
        // The map keeps the first child of a given name.
        for (Transform* child : parent.transform().children())
            out.objects.emplace(child->gameObject().name, &child->gameObject());
        for (MeshRenderer* r : parent.GetComponentsInChildren<MeshRenderer>(true)) {
            // The car's own body and window materials go by the names models.json gives them.
            std::string material = r->sharedMaterial() ? r->sharedMaterial()->name : "";
            // The car's copies are named after the car, such as "<car>_body", so the plain name is
            // put back for callers that look pieces up by material.
            if (r == rig.bodyMesh.Get()) material = kBodyMaterial;
            if (r == rig.windowMesh.Get()) material = kWindowMaterial;
            out.pieces.push_back({&r->gameObject(), r, std::move(material)});
        }
        return out;
    }
    return models_.Build(model, parent);
}

// Builds the body first, then the four wheels, and last the hidden parts if asked for. The early
// returns come before anything is created, so an unknown car leaves the scene as it was, and
// rig.ok is set only at the very end.
CarRig GameModelLibrary::BuildCar(std::string_view name, GameObject& root,
                                  const CarBuildOptions& options) const {
    CarRig rig;
    auto it = cars_->cars.find(name);
    if (it == cars_->cars.end()) {
        Debug::LogError(fmt::format("{}: no car named \"{}\"", models_.FileName(), name));
        return rig;
    }
    const CarSpec& car = it->second;
    // Cars are read only once the tyre is, so every car finds it.
    const ModelNode* tyreModel = models_.FindModel(kTyreModel);
    if (!tyreModel) return rig;
    const ModelNode& tyre = *tyreModel;
    Scene& scene = root.scene();
    BuiltModel built;

    GameObject* body = scene.CreateGameObject("carBody", &root.transform());
    rig.carBody = body;
    // The keys are material names, the same ones the renderers are fetched by below.
    const std::map<std::string, std::string> objectNames{{std::string(kBodyMaterial), "bodyMesh"},
                                                         {std::string(kWindowMaterial), "windowMesh"},
                                                         {std::string(kFrontLightMaterial), "frontLightMesh"},
                                                         {std::string(kRearLightMaterial), "rearLightMesh"},
                                                         {"trim", "trimMesh"}};
    // Puts the car's own two materials in place of the library's, as FlattenCar does.
    const std::map<std::string, std::shared_ptr<Material>> overrides{
        {std::string(kBodyMaterial), car.bodyMaterial}, {std::string(kWindowMaterial), car.windowMaterial}};
    models_.Instantiate(car.body, *body, built, {"", false, objectNames, overrides});
    rig.bodyMesh = built.Renderer(kBodyMaterial);
    rig.windowMesh = built.Renderer(kWindowMaterial);
    rig.frontLightMesh = built.Renderer(kFrontLightMaterial);
    rig.rearLightMesh = built.Renderer(kRearLightMaterial);
    // Replaces the paint read with the car; without hasBodyColor that paint stays.
    if (options.hasBodyColor && rig.bodyMesh)
        rig.bodyMesh->material()->SetColor(ModelShader::kColorA, options.bodyColor);

    const auto& rims = cars_->leftRims;
    // The same limits as in FlattenCar, so a given index shows the same rim in a picture and in
    // the scene.
    const int rim = rims.empty() ? 0 : std::clamp(options.rim, 0, static_cast<int>(rims.size()) - 1);
    const auto rimMesh = [&](int k) -> std::shared_ptr<Mesh> {
        if (rims.empty()) return nullptr;
        return k % 2 == 0 ? cars_->leftRims[static_cast<size_t>(rim)]
                          : cars_->rightRims[static_cast<size_t>(rim)];
    };
    for (int k = 0; k < 4; ++k) {
        Vector3 position, scale;
        WheelPose(car.wheels, k, position, scale);
        // The wheels hang from the root beside carBody, not under it, so moving or tilting the
        // body leaves them where they are.
        GameObject* wheel = scene.CreateGameObject(kWheelNames[k], &root.transform());
        wheel->transform().localPosition = position;
        // Set on the wheel object, so the rim on it and the tyre below it are sized together.
        wheel->transform().localScale = scale;
        BuiltModel wheelParts;
        models_.AddPiece(*wheel, std::string(kRimMaterial), rimMesh(k), nullptr, wheelParts);
        GameObject* rubber = scene.CreateGameObject("tyre", &wheel->transform());
        models_.Instantiate(tyre, *rubber, wheelParts, {"", true, {}, {}});
        // Indexed as kWheelNames. The entry is the whole wheel, so turning it turns the rim and
        // the tyre.
        rig.tyres[static_cast<size_t>(k)] = &wheel->transform();
    }
    if (options.withParts) {
        // A second rim at each wheel's place, without a tyre. Only the position from WheelPose is
        // used.
        for (int k = 0; k < 4; ++k) {
            Vector3 position, scale;
            WheelPose(car.wheels, k, position, scale);
            GameObject* anim = scene.CreateGameObject(kRimAnimNames[k], &root.transform());
            anim->transform().localPosition = position;
            // It starts at zero scale and switched off, so whoever shows it must both activate it
            // and scale it up.
            anim->transform().localScale = Vector3{0, 0, 0};
            BuiltModel animParts;
            models_.AddPiece(*anim, std::string(kRimMaterial), rimMesh(k), nullptr, animParts);
            anim->SetActive(false);
            rig.rimsAnimating[static_cast<size_t>(k)] = anim;
        }
        // In the order of the first three kPartPrefixes and of car.mounts. Rims are left out, as
        // they are part of the wheels.
        std::vector<Ref<GameObject>>* lists[3] = {&rig.exhaustList, &rig.spoilerList, &rig.engineList};
        for (int kind = 0; kind < 3; ++kind) {
            for (int i = 0; i < kPartCount; ++i) {
                const std::string partName = fmt::format("{}{}", kPartPrefixes[kind], i);
                const ModelNode* part = models_.FindModel(partName);
                // ReadPartLists demands at least kPartCount entries, so a loaded car finds them
                // all and a part's place in its list equals its number.
                if (!part) continue;
                GameObject* object = scene.CreateGameObject(partName, &body->transform());
                // The part is a child of the body, so the mount is in the body's space and the
                // part follows the body's movement.
                object->transform().localPosition = car.mounts[kind];
                BuiltModel partBuilt;
                models_.Instantiate(*part, *object, partBuilt, {"", true, {}, {}});
                // Every part starts hidden; a caller shows one by activating the entry at its
                // index.
                object->SetActive(false);
                lists[kind]->push_back(object);
            }
        }
    }
    rig.ok = true;
    return rig;
}

// The reference points into the current store, so it ends with the next load, which replaces that
// store. Copy the shared pointers to keep the meshes longer.
const std::vector<std::shared_ptr<Mesh>>& GameModelLibrary::LeftRimMeshes() const { return cars_->leftRims; }
const std::vector<std::shared_ptr<Mesh>>& GameModelLibrary::RightRimMeshes() const {
    return cars_->rightRims;
}

std::shared_ptr<Material> GameModelLibrary::FindMaterial(std::string_view name) const {
    return models_.FindMaterial(name);
}

}  // namespace game
