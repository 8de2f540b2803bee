// The street scene's cars.
#include "game/scene/StreetCars.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/assets/ModelLibrary.h"
#include "game/scene/GameScene.h"
#include "game/streetrace/AICarCollider.h"
#include "game/streetrace/AIRacerDetector.h"
#include "game/streetrace/RaceManager.h"
#include "game/streetrace/SplineVehicle.h"
#include "game/streetrace/SplineVehicleAI.h"
#include "game/streetrace/SplineVehicleCollider.h"
#include "game/streetrace/StreetTags.h"

namespace game {
using namespace engine;

GameObject* StreetChild(Scene& scene, GameObject& parent, const std::string& name) {
    return scene.CreateGameObject(name, &parent.transform());
}

// Makes a new material on each call, so changing one object's colour leaves the others alone. An
// empty texture name leaves the base map unset.
std::shared_ptr<Material> StreetMaterial(const std::string& name, Color color, const std::string& texture) {
    auto m = std::make_shared<Material>(name, "Lit");
    m->SetColor("_BaseColor", color);
    if (!texture.empty()) m->SetTexture("_BaseMap", texture);
    return m;
}

// Makes a flat quad in the XZ plane: the y of min and max becomes Z.
std::shared_ptr<Mesh> StreetQuad(Vector2 min, Vector2 max) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{min.x, 0, min.y}, {max.x, 0, min.y}, {max.x, 0, max.y}, {min.x, 0, max.y}};
    mesh->normals.assign(4, Vec3::up);
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles are wound so that the cross product of their edges, (0 to 2) x (0 to 1) for
    // the first, points up like the normals. Reversing the order would turn the face down.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    // Comes after the arrays are filled, so that the change it reports covers all of them.
    mesh->MarkModified();
    return mesh;
}

ParticleSystem* StreetParticles(Scene& scene, GameObject& parent, const std::string& name, Color color,
                                bool loop) {
    auto* p = StreetChild(scene, parent, name)->AddComponent<ParticleSystem>();
    // Silent until the car's code plays it.
    p->playOnAwake = false;
    p->loop = loop;
    p->startColor = color;
    p->endColor = {color.r, color.g, color.b, 0.0f};
    p->startLifetime = 0.8f;
    p->startSpeed = 1.5f;
    p->rateOverTime = 25.0f;
    return p;
}

// Builds the model under a temporary holder, takes out the body and the wheels, and drops the
// holder with whatever is left in it. The parts must be moved out before the holder is destroyed,
// or they would go with it. A null color keeps the model's own paint.
CarVisuals BuildCarVisuals(Scene& scene, GameObject& parent, const std::string& model, const Color* color) {
    CarVisuals v;
    GameObject* holder = StreetChild(scene, parent, "carVisuals");
    CarBuildOptions options;
    options.withParts = false;
    if (color) {
        options.hasBodyColor = true;
        options.bodyColor = *color;
    }
    const CarRig rig = GameModels().BuildCar(model, *holder, options);
    v.body = rig.carBody.Get();
    v.tyrePack = StreetChild(scene, parent, "tyrePack");
    // The rig's wheel order is kept in v.wheels. A wheel the model lacks is skipped, so callers
    // must test each entry.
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

namespace {

const Color kDust{0.62f, 0.55f, 0.45f, 0.7f};
const Color kSmoke{0.85f, 0.85f, 0.88f, 0.8f};
const Color kNitro{0.35f, 0.7f, 1.0f, 0.9f};

// The parts every race car carries: follower, drift pivot, body and tyre holders, the trigger
// object, dust, nitro flame and trails, the smoke and trail pools.
struct CarFrame {
    GameObject* root;
    SplineFollower* follower;
    // Body and tyre holders hang below it: turning it swings the visible car while the follower
    // and the trigger keep to the lane.
    GameObject* pivot;
    GameObject* body;
    GameObject* tyres;
    // Carries the tag by which other colliders tell the player's car from a racer.
    GameObject* colliders;
    ParticleSystem* dust;
    ParticleSystem* nitro;
    GameObject* nosTrails;
    DriftSmokeHandler* smoke;
    WheelTrailHandler* trails;
};

// Builds what the player's car and the racers have in common and returns pointers to it, without a
// car component or a model. The percent places the car along the road, and lane shifts it sideways
// from the road's line.
CarFrame BuildCarFrame(Scene& scene, GameObject& parent, GameObject& effects, const std::string& name,
                       SplinePath& road, const StreetContent& content, double percent, float lane,
                       std::string_view tag) {
    // The braces set all pointers to null before they are filled in.
    CarFrame f{};
    f.root = StreetChild(scene, parent, name);
    f.follower = f.root->AddComponent<SplineFollower>();
    f.follower->spline = &road;
    f.follower->motionOffset = {lane, 0.0f};
    f.follower->SetPercent(percent);
    f.pivot = StreetChild(scene, *f.root, "DriftPivot");
    f.body = StreetChild(scene, *f.pivot, "CarBody");
    f.tyres = StreetChild(scene, *f.pivot, "TyrePack");
    f.colliders = StreetChild(scene, *f.root, "CollidersObj");
    f.colliders->tag = std::string(tag);
    auto* trigger = f.colliders->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = kCarTrigger;
    trigger->center = {0, 0.7f, 0};
    f.dust = StreetParticles(scene, *f.root, "TakeOffDust", kDust, true);
    f.dust->transform().localPosition = {0, 0.2f, -1.8f};
    // Blows backwards and 15 degrees up.
    f.dust->transform().localRotation = Quat::Euler(-15, 180, 0);
    f.nitro = StreetParticles(scene, *f.root, "NosParticle", kNitro, false);
    f.nitro->duration = 1.0f;
    f.nitro->transform().localPosition = {0, 0.4f, -2.2f};
    f.nitro->transform().localRotation = Quat::Euler(0, 180, 0);
    f.nosTrails = StreetChild(scene, *f.root, "NosTrails");
    f.nosTrails->transform().localPosition = {0, 0.5f, -2.0f};
    f.nosTrails->transform().localScale = {1, 1, 0};
    // Two light streaks behind the car, 3 m long at full scale; hidden at scale 0 along Z.
    for (float x : {-0.45f, 0.45f}) {
        GameObject* streak = StreetChild(scene, *f.nosTrails, "nosStreak");
        streak->transform().localPosition = {x, 0, 0};
        // A strip 0.2 wide from z = -3 to its own origin, so raising the parent's Z scale makes it
        // grow backwards from the car: at 0.5 it is 1.5 m long.
        streak->AddComponent<MeshFilter>()->sharedMesh = StreetQuad({-0.1f, -3.0f}, {0.1f, 0.0f});
        auto* glow = streak->AddComponent<MeshRenderer>();
        glow->SetMaterial(StreetMaterial("NosTrailsMaterial", kNitro));
        glow->castShadows = false;
    }

    f.smoke = f.root->AddComponent<DriftSmokeHandler>();
    for (int i = 0; i < content.smokePool; ++i) {
        // Under the pivot, so the smoke swings with the drifting car. The puffs share one place,
        // and each grows from 0.7 to three times that size.
        ParticleSystem* puff =
            StreetParticles(scene, *f.pivot, "driftSmoke" + std::to_string(i), kSmoke, true);
        puff->transform().localPosition = {0, 0.2f, -1.5f};
        puff->startSize = 0.7f;
        puff->endSizeMultiplier = 3.0f;
        f.smoke->SmokePool.emplace_back(puff);
    }
    f.trails = f.root->AddComponent<WheelTrailHandler>();
    // One point near the left rear wheel serves the whole trail pool: whichever trail is in use is
    // drawn from here.
    GameObject* wheelPoint = StreetChild(scene, *f.root, "trailPosition");
    wheelPoint->transform().localPosition = {-0.8f, 0.02f, -1.3f};
    for (int i = 0; i < content.trailPool; ++i) {
        // Marks hang under effects and not under the car, so hiding the car doesn't hide marks
        // already on the road. The car's name keeps them apart, as in "Racer0Trail1".
        GameObject* mark = StreetChild(scene, effects, name + "Trail" + std::to_string(i));
        auto* ribbon = mark->AddComponent<TrailRenderer>();
        ribbon->time = 2.0f;
        ribbon->startWidth = ribbon->endWidth = 0.25f;
        auto* trail = mark->AddComponent<WheelTrail>();
        trail->TrailPosition = wheelPoint;
        // Pool entries wait inactive until the handler needs one.
        mark->SetActive(false);
        f.trails->TrailPool.emplace_back(trail);
    }
    return f;
}

// Takes the base class, so the player's car and the racers get their figures through the same
// code.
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

// Leaves out the tyre holder, which the two kinds of car use differently: the player's car keeps
// the holder itself, a racer its four wheels.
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

}  // namespace

// Makes the player's car without a model: its body and tyre holders are still empty on return. The
// car and the race manager end up pointing at each other, so neither may outlive the other while
// in use.
SplineVehicle* BuildStreetPlayer(Scene& scene, GameObject& root, GameObject& effects, SplinePath& road,
                                 const StreetContent& content, RaceManager& race) {
    CarFrame f = BuildCarFrame(scene, root, effects, "splineVehicle", road, content,
                               content.road.startPercent, kPlayerLane, StreetTags::Player);
    auto* car = f.root->AddComponent<SplineVehicle>();
    SetFrame(*car, f);
    SetFigures(*car, content.player);
    car->raceManager = &race;
    car->TyrePack = f.tyres;
    // Sits on the object with the trigger, so that it gets the trigger's events, and passes them
    // to the car.
    f.colliders->AddComponent<SplineVehicleCollider>()->splineVehicle = car;
    race.splineVehicle = car;
    return car;
}

// Makes one opponent from its content entry. The index must be below the number of OpponentCars
// and also gives the name, so 0 makes "Racer0". The player's car has to be built first, since the
// racer keeps a pointer to its follower.
SplineVehicleAI* BuildStreetRacer(Scene& scene, GameObject& root, GameObject& effects, SplinePath& road,
                                  const StreetContent& content, size_t index, SplineFollower& player) {
    const StreetRacer& r = content.OpponentCars[index];
    // The same start percent as the player's car, so the two start level, apart only by their
    // lanes.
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
    GameObject* zone = StreetChild(scene, *f.root, "RacerZone");
    auto* area = zone->AddComponent<BoxCollider>();
    area->isTrigger = true;
    // Reaches 1.8 to each side of the racer and 4 ahead and behind.
    area->size = {3.6f, 2.0f, 8.0f};
    area->center = {0, 0.7f, 0};
    zone->AddComponent<AIRacerDetector>()->vehicleAI = car;

    const CarVisuals v = BuildCarVisuals(scene, *f.pivot, r.model, &r.color);
    // The parts were built under the pivot; moving them into the frame's holders lets code that
    // moves CarBody or TyrePack carry the model along.
    if (v.body) v.body->transform().SetParent(&f.body->transform(), false);
    if (v.tyrePack) v.tyrePack->transform().SetParent(&f.tyres->transform(), false);
    // The entries run front left, front right, rear left, rear right; a missing wheel stays null.
    car->frontLeftWheelTransform = v.wheels[0] ? &v.wheels[0]->transform() : nullptr;
    car->frontRightWheelTransform = v.wheels[1] ? &v.wheels[1]->transform() : nullptr;
    car->rearLeftWheelTransform = v.wheels[2] ? &v.wheels[2]->transform() : nullptr;
    car->rearRightWheelTransform = v.wheels[3] ? &v.wheels[3]->transform() : nullptr;
    // Comes last, once all parts are wired: the racer stays out of the scene until it is
    // activated.
    f.root->SetActive(false);
    return car;
}

}  // namespace game
