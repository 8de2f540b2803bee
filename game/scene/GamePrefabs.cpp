// The prefabs: level templates with their tracks, the car templates and the coin.
#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/ui/Text.h"
#include "game/assets/GameModelLibrary.h"
#include "game/core/Level.h"
#include "game/core/MoneyCollectible.h"
#include "game/core/Tags.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/runner/PlayerController.h"
#include "game/scene/DragRacePrefabs.h"
#include "game/scene/GameScene.h"
#include "game/scene/RunnerPrefabs.h"
#include "game/scene/TuningPrefabs.h"
#include "game/tuning/CarTuningManager.h"
#include "game/ui/LookAtCamera.h"

namespace game {
using namespace engine;

namespace {

// Returns a new Lit material on each call. With no texture name the _BaseMap slot is left unset,
// so the surface shows the plain colour.
std::shared_ptr<Material> FlatMaterial(const std::string& name, Color color,
                                       const std::string& texture = {}) {
    auto m = std::make_shared<Material>(name, "Lit");
    m->SetColor("_BaseColor", color);
    if (!texture.empty()) m->SetTexture("_BaseMap", texture);
    return m;
}

// A ribbon along the level's track, drawn with its own material.
SplineMesh* Ribbon(Scene& scene, GameObject& parent, const std::string& name, SplinePath* track, float width,
                   float height, std::shared_ptr<Material> material) {
    GameObject* o = scene.CreateGameObject(name, &parent.transform());
    auto* mesh = o->AddComponent<SplineMesh>();
    mesh->spline = track;
    mesh->width = width;
    // The height lifts the ribbon off the track. The callers use 0, 0.005, 0.01 and 0.015 so that
    // overlapping ribbons don't lie in one plane and flicker against each other.
    mesh->offset = {0, height, 0};
    mesh->rowSpacing = 1.0f;
    // The road apron in GameScene.cpp uses the same texture density, 10.125 repeats over 81 metres
    // or 0.125 a metre, so change both together or the asphalt stops matching at the start line.
    mesh->uvScale = {1.0f, 0.125f};
    auto* renderer = o->AddComponent<MeshRenderer>();
    renderer->SetMaterial(std::move(material));
    renderer->castShadows = false;
    return mesh;
}

// A section marker: a positioner carrying a trigger with the section's tag.
SplinePositioner* Marker(Scene& scene, GameObject& parent, const std::string& name, SplinePath* track,
                         std::string_view tag) {
    GameObject* o = scene.CreateGameObject(name, &parent.transform());
    o->tag = std::string(tag);
    auto* positioner = o->AddComponent<SplinePositioner>();
    // Only the path is set here; the place along it is left for other code to choose.
    positioner->spline = track;
    auto* trigger = o->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {8.0f, 3.0f, 0.5f};
    // Half the box's height of 3, so the trigger stands on the track from 0 to 3 instead of being
    // sunk halfway into it.
    trigger->center = {0, 1.5f, 0};
    return positioner;
}

// Registers a builder under the template's name. The builder keeps its own copies of the track
// points and the race content, because SetUpGame's Content is a local that is gone once setup
// returns. The HUD is shared instead: it is still empty at registration, is handed to the
// interface builder later, and is dereferenced only when a level is built. The scene is held by
// reference and must outlive the builder.
void RegisterLevelTemplate(Scene& scene, const LevelTemplate& record, const DragRaceContent& dragRace,
                           const std::shared_ptr<const DragRaceHud>& hud) {
    scene.RegisterPrefab(record.name, [&scene, points = record.track, dragRace, hud](GameObject& root) {
        auto* track = root.AddComponent<SplinePath>();
        track->SetPoints(points, SplinePath::Space::Local);
        auto* level = root.AddComponent<Level>();
        level->levelSplineComputer = track;

        // These statics are created at the first level build and shared by every level of every
        // template, so changing a colour on one of them recolours all levels.
        static const auto road = FlatMaterial("Road", {0.36f, 0.37f, 0.40f, 1}, "asphalt");
        static const auto kerb = FlatMaterial("Kerb", {0.92f, 0.92f, 0.9f, 1});
        static const auto drift = FlatMaterial("DriftMarking", {0.95f, 0.35f, 0.1f, 0.85f});
        static const auto money = FlatMaterial("MoneyMarking", {0.2f, 0.8f, 0.35f, 0.85f});
        Ribbon(scene, root, "road", track, kRunnerRoadWidth, 0.0f, road);
        // Half the road plus half the kerb's own 0.5 width, so the inner edge meets the road's
        // edge. For a road 8 wide the centre is at 4.25 and the kerb covers 4.0 to 4.5.
        const float kerbAt = kRunnerRoadWidth / 2 + 0.25f;
        // Only x is changed on the returned mesh; the height Ribbon put in the offset stays.
        Ribbon(scene, root, "kerbLeft", track, 0.5f, 0.005f, kerb)->offset.x = -kerbAt;
        Ribbon(scene, root, "kerbRight", track, 0.5f, 0.005f, kerb)->offset.x = kerbAt;
        // Slightly higher than the money ribbon, so the drift marking stays on top where the two
        // overlap.
        level->driftMesh = Ribbon(scene, root, "driftMesh", track, 7.0f, 0.015f, drift);
        level->moneyCollectMesh = Ribbon(scene, root, "moneyCollectMesh", track, 7.0f, 0.01f, money);
        level->driftStartIndicator =
            Marker(scene, root, "driftStartIndicator", track, Tags::DriftStartCollider);
        level->driftEndIndicator = Marker(scene, root, "driftEndIndicator", track, Tags::DriftEndCollider);
        level->moneyStartIndicator =
            Marker(scene, root, "moneyStartIndicator", track, Tags::MoneyStartCollider);
        level->moneyEndIndicator = Marker(scene, root, "moneyEndIndicator", track, Tags::MoneyEndCollider);
        level->cameraIdleParent = &scene.CreateGameObject("cameraIdleParent", &root.transform())->transform();
        // Must be set before BuildDragRace below, which dereferences it.
        level->raceManager =
            scene.CreateGameObject("raceManager", &root.transform())->AddComponent<DragRaceManager>();
        ExtendLevelTemplate(scene, root, *level);
        BuildDragRace(scene, *level->raceManager, *track, dragRace, *hud);
    });
}

// As with levels, the builder copies the car's record and the tuning look, so neither has to
// outlive this call.
void RegisterCarTemplate(Scene& scene, const CarTemplate& record, const CarTuningSettings& look) {
    scene.RegisterPrefab(record.prefab, [&scene, settings = record, look](GameObject& root) {
        const std::string model(PodiumCarsName(settings.CarSelection));
        root.tag = std::string(Tags::Player);
        auto* player = root.AddComponent<PlayerController>();
        player->splineFollower = root.AddComponent<SplineFollower>();
        auto* tuning = root.AddComponent<CarTuningManager>();
        CarBuildOptions options;
        // The garage's cars are built without this flag; here the template's own body colour is
        // passed to the model.
        options.hasBodyColor = true;
        options.bodyColor = settings.bodyColor;
        CarRig rig = GameModels().BuildCar(model, root, options);
        root.AddComponent<BlobShadow>();
        tuning->visuals.carBody =
            rig.carBody.Get() ? rig.carBody.Get() : scene.CreateGameObject("carBody", &root.transform());
        GameObject* label = scene.CreateGameObject("powerText", &root.transform());
        // About half a metre tall, just above the roof and below the gates' numbers, so that the
        // gates ahead stay readable.
        label->transform().localPosition = {0, 1.95f, 0};
        // Works together with the font size of 96 below; changing either one resizes the label.
        label->transform().localScale = {0.0035f, 0.0035f, 0.0035f};
        auto* text = label->AddComponent<Text>();
        text->fontSize = 96.0f;
        text->text = "0 <sprite index=0>";
        // Readable from the camera wherever it swings to.
        label->AddComponent<LookAtCamera>();
        tuning->powerText = text;
        // Both extensions run last, when the player, follower, tuning manager and power text are
        // already on the car, and they share the one rig.
        ExtendCarForRunner(scene, root, rig, settings);
        ExtendCarForTuning(scene, root, rig, settings, look);
    });
}

// The pool manager asks for this prefab by the name "Coin", so the two strings must stay equal.
void RegisterCoin(Scene& scene) {
    scene.RegisterPrefab("Coin", [&scene](GameObject& root) {
        root.tag = std::string(Tags::MoneyObject);
        auto* coin = root.AddComponent<MoneyCollectible>();
        coin->positioner = root.AddComponent<SplinePositioner>();
        // The model sits on a child of its own, so it can be hidden without switching off the
        // root's collider and particles.
        GameObject* visible = scene.CreateGameObject("moneyObject", &root.transform());
        GameModels().Build("Coin", *visible);
        coin->moneyObject = visible;
        auto* collider = root.AddComponent<SphereCollider>();
        collider->isTrigger = true;
        collider->radius = 0.6f;
        // With radius 0.6 the sphere spans from 0.2 below the coin's origin to 1.0 above it.
        collider->center = {0, 0.4f, 0};
        coin->moneyCollider = collider;
        coin->idleParticle =
            scene.CreateGameObject("idleParticle", &root.transform())->AddComponent<ParticleSystem>();
        auto* burst =
            scene.CreateGameObject("collectParticle", &root.transform())->AddComponent<ParticleSystem>();
        // The burst must wait for the pickup; the idle particles keep the default setting.
        burst->playOnAwake = false;
        coin->collectParticle = burst;
    });
}

}  // namespace

// Runs before the scene is built, so that the prefabs are known by name when objects are created
// from them.
void RegisterGamePrefabs(Scene& scene, const Content& content,
                         const std::shared_ptr<const DragRaceHud>& hud) {
    for (const LevelTemplate& t : content.levels.templates)
        RegisterLevelTemplate(scene, t, content.dragRace, hud);
    for (const CarTemplate& c : content.cars.carTemplates)
        RegisterCarTemplate(scene, c, content.tuning.carTuning);
    RegisterCoin(scene);
    RegisterRunnerPrefabs(scene, content);
    RegisterTuningPrefabs(scene, content);
}

}  // namespace game
