// The street race's scene, assembled from street.json.
#include "game/scene/StreetScene.h"

#include <array>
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
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/assets/ModelLibrary.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/ui/Canvas.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiBuilder.h"
#include "game/streetrace/AICarCollider.h"
#include "game/streetrace/AIRacerDetector.h"
#include "game/streetrace/AIRacerFrontDetector.h"
#include "game/streetrace/FinishManager.h"
#include "game/streetrace/RaceManager.h"
#include "game/streetrace/SplineVehicle.h"
#include "game/streetrace/SplineVehicleAI.h"
#include "game/streetrace/SplineVehicleCollider.h"
#include "game/streetrace/StreetTags.h"

namespace game {
using namespace engine;

namespace {

const Vector3 kCarTrigger{1.9f, 1.4f, 4.3f};
const Color kDust{0.62f, 0.55f, 0.45f, 0.7f};
const Color kSmoke{0.85f, 0.85f, 0.88f, 0.8f};
const Color kNitro{0.35f, 0.7f, 1.0f, 0.9f};
const Color kSpark{1.0f, 0.75f, 0.3f, 1.0f};
// Lane offsets at the start: the player right of the centre line, the racer left.
constexpr float kPlayerLane = 1.5f;
constexpr float kRacerLane = -1.5f;

GameObject* Child(Scene& scene, GameObject& parent, const std::string& name) {
    return scene.CreateGameObject(name, &parent.transform());
}

std::shared_ptr<Material> Flat(const std::string& name, Color color, const std::string& texture = {}) {
    auto m = std::make_shared<Material>(name, "Lit");
    m->SetColor("_BaseColor", color);
    if (!texture.empty()) m->SetTexture("_BaseMap", texture);
    return m;
}

ParticleSystem* Particles(Scene& scene, GameObject& parent, const std::string& name, Color color, bool loop) {
    auto* p = Child(scene, parent, name)->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->loop = loop;
    p->startColor = color;
    p->endColor = {color.r, color.g, color.b, 0.0f};
    p->startLifetime = 0.8f;
    p->startSpeed = 1.5f;
    p->rateOverTime = 25.0f;
    return p;
}

// A car model split as the race cars mount it: the body, and the four wheels in a tyre pack.
struct CarVisuals {
    GameObject* body = nullptr;
    GameObject* tyrePack = nullptr;
    std::array<GameObject*, 4> wheels{};  // front left, front right, rear left, rear right
};

CarVisuals BuildCarVisuals(Scene& scene, GameObject& parent, const std::string& model, const Color* color) {
    CarVisuals v;
    GameObject* holder = Child(scene, parent, "carVisuals");
    CarBuildOptions options;
    options.withParts = false;
    if (color) {
        options.hasBodyColor = true;
        options.bodyColor = *color;
    }
    const CarRig rig = GameModels().BuildCar(model, *holder, options);
    v.body = rig.carBody.Get();
    v.tyrePack = Child(scene, parent, "tyrePack");
    for (size_t k = 0; k < 4; ++k)
        if (Transform* wheel = rig.tyres[k].Get()) {
            wheel->SetParent(&v.tyrePack->transform(), false);
            v.wheels[k] = &wheel->gameObject();
        }
    if (v.body) v.body->transform().SetParent(&parent.transform(), false);
    // At the end of the frame: an object destroyed at once while a scene is being built would
    // still be in the scene's list of objects to wake.
    scene.Destroy(holder);
    return v;
}

// The parts every race car carries: follower, drift pivot, body and tyre holders, the trigger
// object, dust, nitro flame and trails, the smoke and trail pools.
struct CarFrame {
    GameObject* root;
    SplineFollower* follower;
    GameObject* pivot;
    GameObject* body;
    GameObject* tyres;
    GameObject* colliders;
    ParticleSystem* dust;
    ParticleSystem* nitro;
    GameObject* nosTrails;
    DriftSmokeHandler* smoke;
    WheelTrailHandler* trails;
};

CarFrame BuildCarFrame(Scene& scene, GameObject& parent, GameObject& effects, const std::string& name,
                       SplinePath& road, const StreetContent& content, double percent, float lane,
                       std::string_view tag) {
    CarFrame f{};
    f.root = Child(scene, parent, name);
    f.follower = f.root->AddComponent<SplineFollower>();
    f.follower->spline = &road;
    f.follower->motionOffset = {lane, 0.0f};
    f.follower->SetPercent(percent);
    f.pivot = Child(scene, *f.root, "DriftPivot");
    f.body = Child(scene, *f.pivot, "CarBody");
    f.tyres = Child(scene, *f.pivot, "TyrePack");
    f.colliders = Child(scene, *f.root, "CollidersObj");
    f.colliders->tag = std::string(tag);
    auto* trigger = f.colliders->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = kCarTrigger;
    trigger->center = {0, 0.7f, 0};
    f.dust = Particles(scene, *f.root, "TakeOffDust", kDust, true);
    f.dust->transform().localPosition = {0, 0.2f, -1.8f};
    f.dust->transform().localRotation = Quat::Euler(-15, 180, 0);
    f.nitro = Particles(scene, *f.root, "NosParticle", kNitro, false);
    f.nitro->duration = 1.0f;
    f.nitro->transform().localPosition = {0, 0.4f, -2.2f};
    f.nitro->transform().localRotation = Quat::Euler(0, 180, 0);
    f.nosTrails = Child(scene, *f.root, "NosTrails");
    f.nosTrails->transform().localPosition = {0, 0.5f, -2.0f};
    f.nosTrails->transform().localScale = {1, 1, 0};
    auto* light = f.nosTrails->AddComponent<TrailRenderer>();
    light->time = 0.4f;
    light->startWidth = 0.3f;
    light->endWidth = 0.0f;
    light->SetMaterial(Flat("NosTrailsMaterial", kNitro));

    f.smoke = f.root->AddComponent<DriftSmokeHandler>();
    for (int i = 0; i < content.smokePool; ++i) {
        ParticleSystem* puff = Particles(scene, *f.pivot, "driftSmoke" + std::to_string(i), kSmoke, true);
        puff->transform().localPosition = {0, 0.2f, -1.5f};
        puff->startSize = 0.7f;
        puff->endSizeMultiplier = 3.0f;
        f.smoke->SmokePool.emplace_back(puff);
    }
    f.trails = f.root->AddComponent<WheelTrailHandler>();
    GameObject* wheelPoint = Child(scene, *f.root, "trailPosition");
    wheelPoint->transform().localPosition = {-0.8f, 0.02f, -1.3f};
    for (int i = 0; i < content.trailPool; ++i) {
        GameObject* mark = Child(scene, effects, name + "Trail" + std::to_string(i));
        auto* ribbon = mark->AddComponent<TrailRenderer>();
        ribbon->time = 2.0f;
        ribbon->startWidth = ribbon->endWidth = 0.25f;
        auto* trail = mark->AddComponent<WheelTrail>();
        trail->TrailPosition = wheelPoint;
        mark->SetActive(false);
        f.trails->TrailPool.emplace_back(trail);
    }
    return f;
}

void SetFigures(RacingCar& car, const StreetCarFigures& figures) {
    car.Weight = figures.Weight;
    car.HP = figures.HP;
    car.TopSpeed = figures.TopSpeed;
    car.SteeringSpeed = figures.SteeringSpeed;
    car.NosCount = figures.NosCount;
    car.NosTime = figures.NosTime;
    car.NosUpgradeToTopSpeed = figures.NosUpgradeToTopSpeed;
    car.NosUpgradeToHP = figures.NosUpgradeToHP;
}

void SetFrame(RacingCar& car, const CarFrame& f) {
    car.splineFollower = f.follower;
    car.DriftPivot = f.pivot;
    car.CarBody = f.body;
    car.CollidersObj = f.colliders;
    car.TakeOffDust = f.dust;
    car.NosParticle = f.nitro;
    car.NosTrails = f.nosTrails;
    car.driftSmokeHandler = f.smoke;
    car.WheelTrailHandler = f.trails;
}

SplinePath* BuildRoad(Scene& scene, GameObject& root, const StreetContent& content, RaceManager& race) {
    GameObject* path = Child(scene, root, "splineComputer");
    auto* road = path->AddComponent<SplinePath>();
    std::vector<Vector3> points;
    for (int i = 0; i < content.road.pointCount; ++i)
        points.push_back({0.0f, 0.0f, content.road.spacing * static_cast<float>(i)});
    road->SetPoints(points);
    race.splineComputer = road;

    GameObject* mesh = Child(scene, root, "SplineRoad");
    auto* ribbon = mesh->AddComponent<SplineMesh>();
    ribbon->spline = road;
    ribbon->width = content.road.width;
    ribbon->rowSpacing = 1.0f;
    ribbon->uvScale = {1.0f, 0.125f};
    auto* renderer = mesh->AddComponent<MeshRenderer>();
    renderer->SetMaterial(Flat("StreetAsphalt", {0.36f, 0.37f, 0.40f, 1}, "asphalt"));
    renderer->castShadows = false;
    GameObject* line = Child(scene, *mesh, "finishStripe");
    auto* stripe = line->AddComponent<SplineMesh>();
    stripe->spline = road;
    stripe->width = content.road.width;
    stripe->offset = {0, 0.01f, 0};
    stripe->SetClipRange(content.road.finishPercent, content.road.finishPercent + 0.004);
    line->AddComponent<MeshRenderer>()->SetMaterial(Flat("FinishStripe", Color::white));
    mesh->SetActive(false);
    race.SplineRoad = mesh;
    return road;
}

void BuildFinish(Scene& scene, GameObject& root, SplinePath& road, const StreetContent& content,
                 RaceManager& race, VirtualCamera& camera) {
    GameObject* finish = Child(scene, root, "FinishLine");
    finish->tag = std::string(StreetTags::Finish);
    auto* at = finish->AddComponent<SplinePositioner>();
    at->spline = &road;
    at->SetPercent(content.road.finishPercent);
    at->RebuildImmediate();
    auto* trigger = finish->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {content.road.width + 2.0f, 6.0f, 1.0f};
    auto* manager = finish->AddComponent<FinishManager>();
    manager->raceManager = &race;
    manager->virtualCamera = &camera;
}

SplineVehicle* BuildPlayer(Scene& scene, GameObject& root, GameObject& effects, SplinePath& road,
                           const StreetContent& content, RaceManager& race) {
    CarFrame f = BuildCarFrame(scene, root, effects, "PlayerCar", road, content, content.road.startPercent,
                               kPlayerLane, StreetTags::Player);
    auto* car = f.root->AddComponent<SplineVehicle>();
    SetFrame(*car, f);
    SetFigures(*car, content.player);
    car->raceManager = &race;
    car->TyrePack = f.tyres;
    f.colliders->AddComponent<SplineVehicleCollider>()->splineVehicle = car;
    race.splineVehicle = car;
    return car;
}

SplineVehicleAI* BuildRacer(Scene& scene, GameObject& root, GameObject& effects, SplinePath& road,
                            const StreetContent& content, size_t index, SplineFollower& player) {
    const StreetRacer& r = content.OpponentCars[index];
    CarFrame f = BuildCarFrame(scene, root, effects, "Racer" + std::to_string(index), road, content,
                               content.road.startPercent, kRacerLane, StreetTags::AIPlayer);
    auto* car = f.root->AddComponent<SplineVehicleAI>();
    SetFrame(*car, f);
    SetFigures(*car, r.figures);
    car->RoamFrequence = r.RoamFrequence;
    car->NosDecisionFrequence = r.NosDecisionFrequence;
    car->CanRoam = true;
    car->CanUseNos = true;
    car->playerSplineFollower = &player;
    f.colliders->AddComponent<AICarCollider>()->vehicleAI = car;
    // The zone carries no car tag, so that the player's car does not crash into it; it is narrow
    // enough that the player in the next lane at the start is outside it.
    GameObject* zone = Child(scene, *f.root, "RacerZone");
    auto* area = zone->AddComponent<BoxCollider>();
    area->isTrigger = true;
    area->size = {3.6f, 2.0f, 8.0f};
    area->center = {0, 0.7f, 0};
    zone->AddComponent<AIRacerDetector>()->vehicleAI = car;

    const CarVisuals v = BuildCarVisuals(scene, *f.pivot, r.model, &r.color);
    if (v.body) v.body->transform().SetParent(&f.body->transform(), false);
    if (v.tyrePack) v.tyrePack->transform().SetParent(&f.tyres->transform(), false);
    car->frontLeftWheelTransform = v.wheels[0] ? &v.wheels[0]->transform() : nullptr;
    car->frontRightWheelTransform = v.wheels[1] ? &v.wheels[1]->transform() : nullptr;
    car->rearLeftWheelTransform = v.wheels[2] ? &v.wheels[2]->transform() : nullptr;
    car->rearRightWheelTransform = v.wheels[3] ? &v.wheels[3]->transform() : nullptr;
    f.root->SetActive(false);
    return car;
}

AIRacerFrontDetector* BuildFrontDetector(Scene& scene, GameObject& root, SplinePath& road,
                                         const StreetContent& content) {
    GameObject* o = Child(scene, root, "frontDetector");
    auto* follower = o->AddComponent<SplineFollower>();
    follower->spline = &road;
    follower->motionOffset = {kRacerLane, 0.0f};
    follower->SetPercent(road.Travel(content.road.startPercent, content.road.racerLead));
    auto* trigger = o->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {2.0f, 2.0f, 6.0f};
    trigger->center = {0, 0.7f, 0};
    auto* detector = o->AddComponent<AIRacerFrontDetector>();
    detector->splineFollower = follower;
    return detector;
}

void BuildObstacles(Scene& scene, GameObject& root, SplinePath& road, const StreetContent& content,
                    RaceManager& race) {
    for (size_t i = 0; i < content.Obstacles.size(); ++i) {
        const StreetObstacle& spec = content.Obstacles[i];
        GameObject* o = Child(scene, root, "Obstacle" + std::to_string(i));
        o->tag = std::string(StreetTags::Obstacle);
        auto* follower = o->AddComponent<SplineFollower>();
        follower->spline = &road;
        follower->follow = false;
        follower->followSpeed = spec.followSpeed;
        follower->motionOffset = {spec.offsetX, 0.0f};
        follower->SetPercent(spec.percent);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = kCarTrigger;
        box->center = {0, 0.7f, 0};
        auto* body = o->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->mass = 1.0f;
        CarBuildOptions options;
        options.withParts = false;
        GameModels().BuildCar(spec.model, *o, options);
        race.Obstacles.emplace_back(follower);
    }
}

void BuildCameraRig(Scene& scene, GameObject& root, SplinePath& road, const StreetContent& content,
                    RaceManager& race) {
    GameObject* pivot = Child(scene, root, "CameraStartPivot");
    pivot->transform().localPosition =
        road.EvaluatePosition(road.Travel(content.road.startPercent, 25.0)) + Vector3{0, 1.0f, 0};
    race.CameraStartPivot = pivot;

    GameObject* rig = Child(scene, root, "RaceCamera");
    GameObject* holder = Child(scene, *rig, "cameraHolder");
    GameObject* lens = Child(scene, *holder, "virtualCamera");
    lens->tag = "MainCamera";
    const Vector3 start = road.EvaluatePosition(content.road.startPercent);
    lens->transform().localPosition = start + Vector3{-6.0f, 4.0f, -8.0f};
    auto* camera = lens->AddComponent<Camera>();
    camera->fieldOfView = 70.0f;
    camera->farClipPlane = 800.0f;
    camera->depth = 1.0f;
    auto* virtualCamera = lens->AddComponent<VirtualCamera>();
    virtualCamera->followOffset = {0.0f, 3.2f, -7.0f};
    virtualCamera->followDamping = {1.0f, 0.5f, 0.3f};
    virtualCamera->aimVerticalDamping = 0.3f;
    virtualCamera->lookAt = &pivot->transform();
    virtualCamera->Snap();
    rig->SetActive(false);
    race.RaceCamera = rig;
    race.cameraHolder = holder;
    race.virtualCamera = virtualCamera;
}

void BuildWorld(Scene& scene, GameObject& root) {
    GameObject* ground = Child(scene, root, "groundPlane");
    ground->transform().localPosition = {0, -8.0f, 300.0f};
    ground->transform().localScale = {400.0f, 1.0f, 900.0f};
    auto* quad = ground->AddComponent<MeshFilter>();
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    mesh->normals.assign(4, Vec3::up);
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    mesh->MarkModified();
    quad->sharedMesh = mesh;
    auto* renderer = ground->AddComponent<MeshRenderer>();
    renderer->SetMaterial(Flat("StreetGround", {0.42f, 0.62f, 0.34f, 1}));
    renderer->castShadows = false;

    GameObject* sun = Child(scene, root, "Directional Light");
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform().localRotation = Quat::Euler(50, -30, 0);
    auto sky = std::make_shared<Material>("Sky", "Sky");
    sky->SetColor("_MiddleColor", {0.55f, 0.75f, 0.95f, 1});
    RenderSettings::skybox = sky;
}

void BuildHud(Scene& scene, const StreetContent& content, RaceManager& race, SplineVehicle& car) {
    UiBuilder ui(scene);
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* hud = ui.Stretch("RaceCanvas", *canvas);
    car.speedText = ui.Label("speedText", *hud, {0.5f, 1.0f}, {0, -140}, {600, 120}, "0 KM/H", 80);
    Text* countdown =
        ui.Label("CountDownText", *hud, {0.5f, 0.5f}, {0, 200}, {700, 400}, "", 260, {1.0f, 0.84f, 0.2f, 1});
    countdown->transform().localScale = Vec3::zero;
    race.CountDownText = countdown;
    Button* nos = ui.Button("NosButton", *hud, {1.0f, 0.0f}, {-190, 230}, {300, 300}, "button_blue",
                            content.nosButtonCaption, 56);
    car.NosButton = nos;
    car.NosCountText = ui.Label("NosCountText", nos->gameObject(), {0.5f, 0.0f}, {0, 50}, {280, 80}, "", 48);
    hud->SetActive(false);
    race.RaceCanvas = hud;
}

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

RaceManager* BuildStreetScene(Scene& scene, const StreetContent& content,
                              const std::vector<std::string>& garageCars) {
    RenderSettings::Reset();
    PhysicsWorld& physics = scene.System<PhysicsWorld>();
    // The road climbs and dips by up to 7 m: knocked-away cars fall below it.
    physics.groundHeight = -40.0f;
    RaceManager* race = nullptr;
    SplineVehicle* player = nullptr;
    scene.Build("StreetRace", [&](GameObject& root) {
        race = Child(scene, root, "RaceManager")->AddComponent<RaceManager>();
        BuildWorld(scene, root);
        GameObject* effects = Child(scene, root, "Effects");
        SplinePath* road = BuildRoad(scene, root, content, *race);
        player = BuildPlayer(scene, root, *effects, *road, content, *race);
        for (size_t i = 0; i < content.OpponentCars.size(); ++i)
            race->OpponentCars.emplace_back(
                BuildRacer(scene, root, *effects, *road, content, i, *player->splineFollower));
        race->frontDetector = BuildFrontDetector(scene, root, *road, content);
        BuildObstacles(scene, root, *road, content, *race);
        for (int i = 0; i < content.HitParticles; ++i) {
            ParticleSystem* hit =
                Particles(scene, *effects, "HitParticle" + std::to_string(i), kSpark, false);
            hit->duration = 0.3f;
            hit->rateOverTime = 0.0f;
            hit->burstCount = 24;
            hit->startSpeed = 5.0f;
            hit->shapeAngle = 80.0f;
            race->HitParticles.emplace_back(hit);
        }
        BuildCameraRig(scene, root, *road, content, *race);
        BuildFinish(scene, root, *road, content, *race, *race->virtualCamera);
        BuildHud(scene, content, *race, *player);
    });
    GameObject* garageCar = scene.CreateGameObject("PlayerCarVisuals");
    const CarVisuals v = BuildCarVisuals(scene, *garageCar, SelectedModel(garageCars), nullptr);
    race->SetVehicleVisualsAndStartRace(v.body, v.tyrePack, v.wheels[0], v.wheels[1], v.wheels[2],
                                        v.wheels[3]);
    scene.Destroy(garageCar);
    return race;
}

}  // namespace game
