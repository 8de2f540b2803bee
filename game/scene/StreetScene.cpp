// The street race's scene, assembled from street.json.
#include "game/scene/StreetScene.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/assets/ModelLibrary.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenTag.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/scene/GameScene.h"
#include "game/scene/StreetCars.h"
#include "game/scene/StreetGround.h"
#include "game/scene/UiBuilder.h"
#include "game/streetrace/AIRacerFrontDetector.h"
#include "game/streetrace/FinishManager.h"
#include "game/streetrace/RaceManager.h"
#include "game/streetrace/SplineVehicle.h"
#include "game/streetrace/SplineVehicleAI.h"
#include "game/streetrace/StreetTags.h"

namespace game {
using namespace engine;

namespace {

const Color kSpark{1.0f, 0.75f, 0.3f, 1.0f};

// Lays the control points in a straight line along z: 5 points spaced 10 m apart sit at z = 0, 10,
// 20, 30 and 40. The path and the visible ribbon are separate objects, so the ribbon can be hidden
// while other builders still place things on the path.
SplinePath* BuildRoad(Scene& scene, GameObject& root, const StreetContent& content, RaceManager& race) {
    GameObject* path = StreetChild(scene, root, "splineComputer");
    auto* road = path->AddComponent<SplinePath>();
    std::vector<Vector3> points;
    for (int i = 0; i < content.road.pointCount; ++i)
        points.push_back({0.0f, 0.0f, content.road.spacing * static_cast<float>(i)});
    road->SetPoints(points);
    race.splineComputer = road;

    GameObject* mesh = StreetChild(scene, root, "SplineRoad");
    auto* ribbon = mesh->AddComponent<SplineMesh>();
    ribbon->spline = road;
    ribbon->width = content.road.width;
    ribbon->rowSpacing = 1.0f;
    ribbon->uvScale = {1.0f, 0.125f};
    auto* renderer = mesh->AddComponent<MeshRenderer>();
    renderer->SetMaterial(StreetMaterial("StreetAsphalt", {0.36f, 0.37f, 0.40f, 1}, "asphalt"));
    renderer->castShadows = false;
    GameObject* line = StreetChild(scene, *mesh, "finishStripe");
    auto* stripe = line->AddComponent<SplineMesh>();
    stripe->spline = road;
    stripe->width = content.road.width;
    // Raised 1 cm so that the stripe does not flicker against the asphalt it shares a path with.
    stripe->offset = {0, 0.01f, 0};
    // The stripe covers 0.004 of the path from the finish percent on: from 0.9 it runs to 0.904.
    stripe->SetClipRange(content.road.finishPercent, content.road.finishPercent + 0.004);
    line->AddComponent<MeshRenderer>()->SetMaterial(StreetMaterial("FinishStripe", Color::white));
    // The finish stripe is a child of this object and is hidden along with it.
    mesh->SetActive(false);
    race.SplineRoad = mesh;
    return road;
}

// Places the finish trigger across the road at the finish percent. The box is 1 m wider than the
// road on each side, so an 8 m road gets a 10 m trigger and a car at the very edge still crosses
// it.
void BuildFinish(Scene& scene, GameObject& root, SplinePath& road, const StreetContent& content,
                 RaceManager& race, VirtualCamera& camera) {
    GameObject* finish = StreetChild(scene, root, "FinishLine");
    finish->tag = std::string(StreetTags::Finish);
    auto* at = finish->AddComponent<SplinePositioner>();
    at->spline = &road;
    at->SetPercent(content.road.finishPercent);
    // Applies the position now, so the trigger does not wait at the origin for a later update.
    at->RebuildImmediate();
    auto* trigger = finish->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {content.road.width + 2.0f, 6.0f, 1.0f};
    auto* manager = finish->AddComponent<FinishManager>();
    manager->raceManager = &race;
    manager->virtualCamera = &camera;
}

// Builds the trigger that rides ahead of the racer. It shares the racer's lane offset of -1.5, so
// it covers the part of the road the racer is about to reach.
AIRacerFrontDetector* BuildFrontDetector(Scene& scene, GameObject& root, SplinePath& road,
                                         const StreetContent& content) {
    GameObject* o = StreetChild(scene, root, "frontDetector");
    auto* follower = o->AddComponent<SplineFollower>();
    follower->spline = &road;
    follower->motionOffset = {kRacerLane, 0.0f};
    // Travel turns metres into a percent: the start percent moved on by racerLead metres. The
    // racer's own start and this lead must use the same path.
    follower->SetPercent(road.Travel(content.road.startPercent, content.road.racerLead));
    auto* trigger = o->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {2.0f, 2.0f, 6.0f};
    trigger->center = {0, 0.7f, 0};
    auto* detector = o->AddComponent<AIRacerFrontDetector>();
    detector->splineFollower = follower;
    return detector;
}

// Builds one obstacle car per record and adds its follower to the race in the order of the
// content.
void BuildObstacles(Scene& scene, GameObject& root, SplinePath& road, const StreetContent& content,
                    RaceManager& race) {
    for (size_t i = 0; i < content.Obstacles.size(); ++i) {
        const StreetObstacle& record = content.Obstacles[i];
        GameObject* o = StreetChild(scene, root, "Obstacle" + std::to_string(i));
        o->tag = std::string(StreetTags::Obstacle);
        auto* follower = o->AddComponent<SplineFollower>();
        follower->spline = &road;
        // The obstacle stands at its percent with its speed already set, and does not ride until
        // follow is switched on.
        follower->follow = false;
        follower->followSpeed = record.followSpeed;
        follower->motionOffset = {record.offsetX, 0.0f};
        follower->SetPercent(record.percent);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = kCarTrigger;
        // Half the box's height of 1.4, so the bottom of the box rests at the object's own level,
        // 0.7 - 0.7 = 0.
        box->center = {0, 0.7f, 0};
        auto* body = o->AddComponent<Rigidbody>();
        // The follower moves the car along the path; a kinematic body keeps gravity and collisions
        // from pulling it off.
        body->isKinematic = true;
        body->mass = 1.0f;
        CarBuildOptions options;
        options.withParts = false;
        GameModels().BuildCar(record.model, *o, options);
        race.Obstacles.emplace_back(follower);
    }
}

// Builds the pivot the camera looks at and the chain of rig, holder and lens. It fills
// race.virtualCamera, which the finish needs, so it has to run before BuildFinish.
void BuildCameraRig(Scene& scene, GameObject& root, SplinePath& road, const StreetContent& content,
                    RaceManager& race) {
    GameObject* pivot = StreetChild(scene, root, "CameraStartPivot");
    // The pivot sits 25 m past the start and 1 m up. A path position is written as a local one
    // here and for the lens below, which holds only while the parent objects stay unmoved.
    pivot->transform().localPosition =
        road.EvaluatePosition(road.Travel(content.road.startPercent, 25.0)) + Vector3{0, 1.0f, 0};
    race.CameraStartPivot = pivot;

    GameObject* rig = StreetChild(scene, root, "RaceCamera");
    GameObject* holder = StreetChild(scene, *rig, "cameraHolder");
    GameObject* lens = StreetChild(scene, *holder, "virtualCamera");
    lens->tag = "MainCamera";
    const Vector3 start = road.EvaluatePosition(content.road.startPercent);
    lens->transform().localPosition = start + Vector3{-6.0f, 4.0f, -8.0f};
    auto* camera = lens->AddComponent<Camera>();
    camera->fieldOfView = 70.0f;
    // StreetGround sizes its grid for this distance: its outer lines lie 900 m to the sides and
    // 800 m behind the road. A larger value here needs a larger grid there.
    camera->farClipPlane = 800.0f;
    camera->depth = 1.0f;
    auto* virtualCamera = lens->AddComponent<VirtualCamera>();
    virtualCamera->followOffset = {0.0f, 3.2f, -7.0f};
    virtualCamera->followDamping = {1.0f, 0.5f, 0.3f};
    virtualCamera->aimVerticalDamping = 0.3f;
    virtualCamera->lookAt = &pivot->transform();
    // Comes after the position, the offsets and lookAt, since those are what the camera settles
    // on.
    virtualCamera->Snap();
    rig->SetActive(false);
    race.RaceCamera = rig;
    race.cameraHolder = holder;
    race.virtualCamera = virtualCamera;
}

// The land the road lies on, and trees and lamps beside the road; both follow the road when the
// race start moves its curves.
void BuildLand(Scene& scene, GameObject& root, SplinePath& road, const StreetContent& content) {
    GameObject* ground = StreetChild(scene, root, "groundPlane");
    // Must be there before Rebuild runs: the ground hands its mesh to the filter only once, when
    // it first creates the mesh, and without a filter nothing would be drawn.
    ground->AddComponent<MeshFilter>();
    auto* renderer = ground->AddComponent<MeshRenderer>();
    renderer->SetMaterial(StreetMaterial("StreetGround", {0.42f, 0.62f, 0.34f, 1}));
    renderer->castShadows = false;
    auto* land = ground->AddComponent<StreetGround>();
    land->road = &road;
    // Needs the road to be set first. Later changes of the path are picked up by the ground's
    // LateUpdate.
    land->Rebuild();

    GameObject* scenery = StreetChild(scene, root, "Scenery");
    const double length = road.CalculateLength();
    // Distance from the centre line to a strip 3 m outside the road's edge: 4 + 3 = 7 for an 8 m
    // road.
    const float verge = content.road.width / 2 + 3.0f;
    // Puts a model at a distance along the road and x metres to the side of it. The positioner
    // stays on the object, which is how the model keeps its place beside a road that is reshaped
    // later.
    auto place = [&](const char* model, double distance, float x) {
        GameObject* o = StreetChild(scene, *scenery, model);
        auto* at = o->AddComponent<SplinePositioner>();
        at->spline = &road;
        at->SetDistance(distance);
        at->motionOffset = {x, 0.0f};
        at->RebuildImmediate();
        GameModels().Build(model, *o);
    };
    // Trees on both sides, staggered, and a lamp every other gap; none past the road's end.
    int k = 0;
    // Each step of 22 m sets one tree, then another 11 m on across the road, and swaps sides. With
    // a verge of 7 the trees stand 9.5 and 11 m from the centre line. Lamps come on even steps,
    // when side is -1, so they line one side, 5.8 m out and 44 m apart: at 13, 57, 101 and so on.
    for (double d = 8.0; d < length - 4.0; d += 22.0, ++k) {
        const float side = k % 2 ? 1.0f : -1.0f;
        place("Tree", d, side * (verge + 2.5f));
        place("Tree", d + 11.0, -side * (verge + 4.0f));
        if (k % 2 == 0) place("StreetLamp", d + 5.0, side * (verge - 1.2f));
    }
}

void BuildWorld(Scene& scene, GameObject& root) {
    GameObject* sun = StreetChild(scene, root, "Directional Light");
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform().localRotation = Quat::Euler(50, -30, 0);
    auto sky = std::make_shared<Material>("Sky", "Sky");
    sky->SetColor("_MiddleColor", {0.55f, 0.75f, 0.95f, 1});
    // A global setting, not part of the scene, so it has to be set after the Reset in
    // BuildStreetScene.
    RenderSettings::skybox = sky;
}

// Creates the race's canvas outside the StreetRace root and shares out its parts: the speed text,
// the nitro button and its count go to the car, the countdown and the whole group to the race.
void BuildHud(Scene& scene, const StreetContent& content, RaceManager& race, SplineVehicle& car) {
    UiBuilder ui(scene);
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* hud = ui.Stretch("RaceCanvas", *canvas);
    ScreenTag::Set(*hud, "race");
    car.speedText = ui.Label("speedText", *hud, {0.5f, 1.0f}, {0, -140}, {600, 120}, "0 KM/H", 80);
    Text* countdown =
        ui.Label("CountDownText", *hud, {0.5f, 0.5f}, {0, 200}, {700, 400}, "", 260, {1.0f, 0.84f, 0.2f, 1});
    // Scaled to nothing, so the countdown stays unseen until its scale is raised, even once the
    // group is shown.
    countdown->transform().localScale = Vec3::zero;
    race.CountDownText = countdown;
    Button* nos = ui.Button("NosButton", *hud, {1.0f, 0.0f}, {-190, 230}, {300, 300}, "button_blue",
                            content.nosButtonCaption, 56);
    car.NosButton = nos;
    car.NosCountText = ui.Label("NosCountText", nos->gameObject(), {0.5f, 0.0f}, {0, 50}, {280, 80}, "", 48);
    hud->SetActive(false);
    race.RaceCanvas = hud;
}

// Looks up the saved car number in the garage list. With no saved number it takes the first car;
// with 3 cars, a saved 3 or -1 is logged and also gives the first. The saved value itself is not
// corrected. An empty list gives an empty name.
std::string SelectedModel(const std::vector<std::string>& garageCars) {
    if (garageCars.empty()) return {};
    int id = Preferences::GetInt(PlayerPrefKeys::SelectedCarID, 0);
    if (id < 0 || id >= static_cast<int>(garageCars.size())) {
        Debug::Log("selectedCarID " + std::to_string(id) + " is not a garage car: driving the first");
        id = 0;
    }
    return garageCars[static_cast<size_t>(id)];
}

}  // namespace

// Builds the whole scene, then mounts the chosen garage car and starts the race. The order inside
// the callback matters: the race manager comes first because the builders store their results in
// it, then the road that things are placed on, then the player, whose follower each opponent is
// given.
RaceManager* BuildStreetScene(Scene& scene, const StreetContent& content,
                              const std::vector<std::string>& garageCars) {
    // Clears the global render settings before BuildWorld sets the sky; done later, it would wipe
    // that sky.
    RenderSettings::Reset();
    PhysicsWorld& physics = scene.System<PhysicsWorld>();
    // The road climbs and dips by up to 7 m: knocked-away cars fall below it.
    physics.groundHeight = -40.0f;
    RaceManager* race = nullptr;
    SplineVehicle* player = nullptr;
    // The callback fills race and player, and race is used straight after, so it has to have run
    // by the time Build returns.
    scene.Build("StreetRace", [&](GameObject& root) {
        race = StreetChild(scene, root, "RaceManager")->AddComponent<RaceManager>();
        BuildWorld(scene, root);
        GameObject* effects = StreetChild(scene, root, "Effects");
        SplinePath* road = BuildRoad(scene, root, content, *race);
        BuildLand(scene, root, *road, content);
        player = BuildStreetPlayer(scene, root, *effects, *road, content, *race);
        // Opponents are added in content order, so an index into race->OpponentCars is also the
        // index of its record.
        for (size_t i = 0; i < content.OpponentCars.size(); ++i)
            race->OpponentCars.emplace_back(
                BuildStreetRacer(scene, root, *effects, *road, content, i, *player->splineFollower));
        race->frontDetector = BuildFrontDetector(scene, root, *road, content);
        BuildObstacles(scene, root, *road, content, *race);
        for (int i = 0; i < content.HitParticles; ++i) {
            ParticleSystem* hit =
                StreetParticles(scene, *effects, "HitParticle" + std::to_string(i), kSpark, false);
            hit->duration = 0.3f;
            // No steady stream: the effect is a single burst of 24 sparks for each play.
            hit->rateOverTime = 0.0f;
            hit->burstCount = 24;
            hit->startSpeed = 5.0f;
            hit->shapeAngle = 80.0f;
            race->HitParticles.emplace_back(hit);
        }
        BuildCameraRig(scene, root, *road, content, *race);
        // Dereferences the virtual camera that BuildCameraRig has just stored; swapped round, the
        // pointer would not be set yet.
        BuildFinish(scene, root, *road, content, *race, *race->virtualCamera);
        BuildHud(scene, content, *race, *player);
    });
    GameObject* garageCar = scene.CreateGameObject("PlayerCarVisuals");
    // The car is built under a temporary holder. The null colour leaves the model's body unpainted
    // by the game.
    const CarVisuals v = BuildCarVisuals(scene, *garageCar, SelectedModel(garageCars), nullptr);
    // Wheels go in as front left, front right, rear left, rear right, the order CarVisuals keeps.
    // This needs the finished scene, since it starts the race.
    race->SetVehicleVisualsAndStartRace(v.body, v.tyrePack, v.wheels[0], v.wheels[1], v.wheels[2],
                                        v.wheels[3]);
    // The holder may go only after the race start has been given the parts built under it.
    scene.Destroy(garageCar);
    return race;
}

}  // namespace game
