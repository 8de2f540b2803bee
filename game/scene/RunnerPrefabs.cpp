/*
 * Assembles the runner phase's objects in code and wires them to the components that use them.
 * Nitro and walls are registered as prefab builders that run on a root object when one is made,
 * while levels and cars arrive partly built and are extended in place. A level needs its track,
 * and for the race parts its race manager; a car needs its PlayerController and the rig that names
 * its body, wheels and rims. The remaining functions add input managers and labels, and report the
 * car's state for the protocol.
 */
#include "game/scene/RunnerPrefabs.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/spline/SplinePositioner.h"
#include "game/assets/GameModelLibrary.h"
#include "game/assets/GameSounds.h"
#include "game/core/BrickWall.h"
#include "game/core/Level.h"
#include "game/core/MoneyCollectible.h"
#include "game/core/Nitro.h"
#include "game/core/PoolManager.h"
#include "game/core/Tags.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceVehicle.h"
#include "game/runner/InputHandler.h"
#include "game/runner/InputManager.h"
#include "game/runner/PlayerCollider.h"
#include "game/runner/PlayerController.h"
#include "game/runner/SmoothFollow.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiBuilder.h"
#include "game/tuning/CarTuningManager.h"
#include "game/ui/UIManager.h"

namespace game {
using namespace engine;

namespace {

// The runner end stands this far before the end of the track: the car drives on while the
// camera moves (0.5 s), then slides to the end.
constexpr float kRunnerEndBeforeEnd = 20.0f;

GameObject* Child(Scene& scene, GameObject& parent, const std::string& name) {
    return scene.CreateGameObject(name, &parent.transform());
}

// The end colour repeats the start colour with zero alpha, so particles fade out without shifting
// in hue. Callers set size, speed and rate on the returned system.
ParticleSystem* Puffs(Scene& scene, GameObject& parent, const std::string& name, Color color,
                      bool playOnAwake) {
    auto* particles = Child(scene, parent, name)->AddComponent<ParticleSystem>();
    particles->playOnAwake = playOnAwake;
    particles->startColor = color;
    particles->endColor = {color.r, color.g, color.b, 0.0f};
    return particles;
}

// A burst when something is picked up.
ParticleSystem* Burst(Scene& scene, GameObject& parent, Color color) {
    ParticleSystem* burst = Puffs(scene, parent, "collectParticle", color, false);
    burst->loop = false;
    burst->duration = 0.3f;
    burst->startLifetime = 0.5f;
    // With no steady rate and no loop, one play releases just the 16 burst particles. The system
    // doesn't play on awake, so it stays silent until it is started.
    burst->rateOverTime = 0.0f;
    burst->burstCount = 16;
    burst->startSpeed = 4.0f;
    burst->shapeAngle = 80.0f;
    burst->startSize = 0.25f;
    burst->transform().localPosition = {0, 0.5f, 0};
    return burst;
}

// The builder runs later, whenever a nitro is made, and creates children through the captured
// scene, which must therefore outlive the registration. The model has its own child object, so it
// can be hidden without switching off the particles or the trigger on the root.
void RegisterNitro(Scene& scene) {
    scene.RegisterPrefab("Nitro", [&scene](GameObject& root) {
        root.tag = std::string(Tags::NosObject);
        auto* nitro = root.AddComponent<Nitro>();
        nitro->positioner = root.AddComponent<SplinePositioner>();
        GameObject* bottle = Child(scene, root, "nosObject");
        GameModels().Build("Nitro", *bottle);
        nitro->nosObject = bottle;
        ParticleSystem* idle = Puffs(scene, root, "idleParticle", {0.4f, 0.8f, 1.0f, 0.8f}, true);
        idle->startSize = 0.15f;
        idle->startLifetime = 0.8f;
        idle->startSpeed = 0.6f;
        idle->rateOverTime = 6.0f;
        // Tips the emitter from forward to straight up, so the idle sparkle rises from the bottle.
        idle->transform().localRotation = Quat::Euler(-90, 0, 0);
        nitro->idleParticle = idle;
        nitro->collectParticle = Burst(scene, root, {0.4f, 0.8f, 1.0f, 1.0f});
        auto* collider = root.AddComponent<SphereCollider>();
        collider->isTrigger = true;
        // Centred 0.45 up, the sphere reaches from 0.15 below the root to 1.05 above it.
        collider->radius = 0.6f;
        collider->center = {0, 0.45f, 0};
        nitro->nosCollider = collider;
    });
}

void RegisterBrickWall(Scene& scene) {
    scene.RegisterPrefab("BrickWall", [](GameObject& root) {
        root.tag = std::string(Tags::BrickWallCollider);
        auto* wall = root.AddComponent<BrickWall>();
        wall->positioner = root.AddComponent<SplinePositioner>();
        wall->explosionForce = 600.0f;
        wall->explosionRadius = 4.0f;
        GameModels().Build("BrickWall", root);
        const Bounds brick = GameModels().ModelBounds("Brick");
        // The model's parts must exist before this loop, so Build comes first. Bricks are picked
        // out by name: a part called anything else gets neither collider nor body. All bricks
        // share the one set of bounds, as each box is given in its brick's own space.
        for (Transform* child : root.transform().children()) {
            if (child->gameObject().name != "Brick") continue;
            auto* box = child->gameObject().AddComponent<BoxCollider>();
            box->size = brick.max - brick.min;
            box->center = brick.center();
            // With gravity on, the bricks could drop out of place under their own weight while the
            // wall is still whole.
            child->gameObject().AddComponent<Rigidbody>()->useGravity = false;
        }
        const Bounds whole = GameModels().ModelBounds("BrickWall");
        auto* trigger = root.AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        // The extra 0.4 of depth is split evenly, 0.2 in front and 0.2 behind, so a car enters the
        // trigger shortly before it reaches the solid bricks.
        trigger->size = whole.max - whole.min + Vector3{0.0f, 0.0f, 0.4f};
        trigger->center = whole.center();
    });
}

}  // namespace

void RegisterRunnerPrefabs(Scene& scene, const Content&) {
    RegisterNitro(scene);
    RegisterBrickWall(scene);
}

// Adds what depends on the level's track. Without a track nothing is added; without a race manager
// the level gets only its runner end.
void ExtendLevelTemplate(Scene& scene, GameObject& root, Level& level) {
    SplinePath* track = level.levelSplineComputer.Get();
    if (!track) return;
    const double length = track->CalculateLength();

    GameObject* end = Child(scene, root, "RunnerEnd");
    end->tag = std::string(Tags::RunnerEnd);
    auto* endPositioner = end->AddComponent<SplinePositioner>();
    // The track must be set before the distance, which is measured along it. On a track 300 long
    // the end stands at 280; the rebuild then applies that position at once, while the template is
    // being made.
    endPositioner->spline = track;
    endPositioner->SetDistance(length - kRunnerEndBeforeEnd);
    endPositioner->RebuildImmediate();
    auto* endTrigger = end->AddComponent<BoxCollider>();
    endTrigger->isTrigger = true;
    endTrigger->size = {12.0f, 4.0f, 1.0f};
    // Half the height of 4, so the box stands on the road instead of sinking halfway into it.
    endTrigger->center = {0, 2.0f, 0};

    DragRaceManager* race = level.raceManager.Get();
    if (!race) return;
    GameObject* vehicleObject = Child(scene, race->gameObject(), "dragVehicle");
    auto* vehicle = vehicleObject->AddComponent<DragRaceVehicle>();
    auto* engineAudio = Child(scene, *vehicleObject, "EngineAudioSource")->AddComponent<AudioSource>();
    engineAudio->clip = GameSounds().Get("engineSound");
    engineAudio->loop = true;
    vehicle->EngineAudioSource = engineAudio;
    race->dragVehicle = vehicle;

    // Behind and above where the car comes to rest: the end of the path, 1 m to the right.
    const SplineSample last = track->Evaluate(1.0);
    GameObject* holder = Child(scene, race->gameObject(), "cameraHolder");
    // Stands 6.5 back and 2.6 up. The 12 degree pitch below is multiplied on the right, so it
    // tilts about the holder's own axis whatever way the track faces. Over 6.5 the view drops
    // about 1.4, so it crosses the resting place about 1.2 above the road.
    holder->transform().SetPosition(last.Offset({1.0f, 0.0f}) - last.forward * 6.5f + last.up * 2.6f);
    holder->transform().SetRotation(Quat::LookRotation(last.forward, last.up) * Quat::Euler(12, 0, 0));
    race->cameraHolder = holder;
}

// Applies the template's speeds, then regroups the car's parts under new holders so that yaw, lean
// and wheels can move separately. Smoke, skid marks, camera and trigger follow. A root without a
// PlayerController is left unchanged.
void ExtendCarForRunner(Scene& scene, GameObject& root, const CarRig& rig, const CarTemplate& carTemplate) {
    auto* player = root.GetComponent<PlayerController>();
    auto* tuning = root.GetComponent<CarTuningManager>();
    if (!player) return;
    player->movementSpeed = carTemplate.movementSpeed;
    player->sideMovementSpeed = carTemplate.sideMovementSpeed;
    player->rotateSpeed = carTemplate.rotateSpeed;
    player->wheelRotateSpeed = carTemplate.wheelRotateSpeed;
    player->vehicleBodyRotateSpeed = carTemplate.vehicleBodyRotateSpeed;

    // avatarHolder (yaws) > vehicleBody (leans) > the body; avatarHolder > tyreObject > wheels.
    GameObject* avatar = Child(scene, root, "avatarHolder");
    GameObject* lean = Child(scene, *avatar, "vehicleBody");
    GameObject* tyres = Child(scene, *avatar, "tyreObject");
    // Passing false keeps each part's local pose under its new parent. The same holds for the
    // wheels and rims below, and empty references are skipped.
    if (GameObject* body = rig.carBody.Get()) body->transform().SetParent(&lean->transform(), false);
    for (const Ref<Transform>& wheel : rig.tyres)
        if (wheel) wheel->SetParent(&tyres->transform(), false);
    for (const Ref<GameObject>& rim : rig.rimsAnimating)
        if (rim) rim->transform().SetParent(&tyres->transform(), false);
    player->avatarHolder = avatar;
    player->vehicleBody = lean;
    player->carBodyObject = lean;
    player->tyreObject = tyres;
    // Indices run front left, front right, rear left, rear right, and the rig must hold all four
    // entries. An entry may be empty, which gives a null wheel.
    auto wheel = [&](int i) -> GameObject* {
        return rig.tyres[static_cast<size_t>(i)] ? &rig.tyres[static_cast<size_t>(i)]->gameObject() : nullptr;
    };
    player->leftFrontWheel = wheel(0);
    player->rightFrontWheel = wheel(1);
    player->leftRearWheel = wheel(2);
    player->rightRearWheel = wheel(3);

    const Color smoke{0.85f, 0.85f, 0.88f, 0.7f};
    for (int side = 0; side < 2; ++side) {
        GameObject* rear = wheel(2 + side);
        // The wheel's position is relative to tyreObject but is used below under avatarHolder;
        // that works because tyreObject sits at the holder's origin. A missing wheel falls back to
        // a typical rear position, 0.8 to its side.
        const Vector3 at =
            rear ? rear->transform().localPosition : Vector3{side ? 0.8f : -0.8f, 0.35f, -1.3f};
        ParticleSystem* puffs =
            Puffs(scene, *avatar, side ? "rightSmokeParticle" : "leftSmokeParticle", smoke, false);
        // Just behind the tyre and near the ground: for the fallback left wheel this gives -0.8,
        // 0.2, -1.6.
        puffs->transform().localPosition = {at.x, 0.2f, at.z - 0.3f};
        // The half turn points the smoke backwards and the -20 pitch lifts it off the road.
        puffs->transform().localRotation = Quat::Euler(-20, 180, 0);
        puffs->startSpeed = 1.5f;
        puffs->startSize = 0.6f;
        puffs->endSizeMultiplier = 3.0f;
        puffs->startLifetime = 1.0f;
        // At a lifetime of 1 second, about 30 puffs are alive for each wheel while it smokes.
        puffs->rateOverTime = 30.0f;
        (side ? player->rightSmokeParticle : player->leftSmokeParticle) = puffs;
        GameObject* skid = Child(scene, *avatar, side ? "rightTyreSkid" : "leftTyreSkid");
        // Slightly above the road, since a trail in the same plane as the surface would flicker
        // against it.
        skid->transform().localPosition = {at.x, 0.02f, at.z};
        auto* trail = skid->AddComponent<TrailRenderer>();
        // Off until the car starts to leave marks; otherwise a trail would be drawn from the first
        // movement.
        trail->emitting = false;
        trail->time = 1.5f;
        trail->startWidth = trail->endWidth = 0.25f;
        // The left side is added first, so index 0 is left and 1 is right.
        player->tyreSkids.emplace_back(trail);
    }

    // A child of the root, not of avatarHolder, so the car's visual yaw and lean don't swing the
    // view.
    GameObject* camera = Child(scene, root, "cameraReference");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 3.3f, -5.0f};
    // From 3.3 up, a 33 degree pitch meets the road about 5.1 ahead, so the middle of the view
    // falls almost on the car's origin, 5 in front of the camera.
    camera->transform().localRotation = Quat::Euler(33, 0, 0);
    auto* lens = camera->AddComponent<Camera>();
    // Portrait: the car takes about two fifths of the width at 5 m and the road ahead shows to
    // the horizon; the race widens the same camera to 80 at most.
    lens->fieldOfView = 80.0f;
    lens->farClipPlane = 600.0f;
    lens->depth = 1.0f;
    camera->AddComponent<SmoothFollow>();
    player->cameraReference = camera;

    auto* trigger = root.AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = kRunnerCarTrigger;
    // Raised by half its height so that the box starts at the root's level.
    trigger->center = {0, kRunnerCarTrigger.y / 2, 0};
    auto* collider = root.AddComponent<PlayerCollider>();
    // May be null: only the player was tested above.
    collider->carTuningManager = tuning;
    collider->playerController = player;
}

void AddRunnerManagers(Scene&, GameObject& managers) {
    managers.AddComponent<InputHandler>();
    managers.AddComponent<InputManager>();
}

void BuildRunnerHud(Scene& scene, GameObject& canvas, UIManager& ui) {
    UiBuilder build(scene);
    const Color gold{1.0f, 0.84f, 0.2f, 1.0f};
    ui.driftTimeText =
        build.Label("driftTimeText", canvas, {0.5f, 0.5f}, {0, 420}, {900, 160}, "DRIFT!", 110, gold);
    // Anchored to the top edge, so it keeps its 260 offset from there on taller screens, whereas
    // the drift label is placed from the centre.
    ui.moneyCollectionTimeText = build.Label("moneyCollectionTimeText", canvas, {0.5f, 1.0f}, {0, -260},
                                             {900, 120}, "COLLECTED: $0", 72, gold);
}

// Safe to ask at any stage of set-up: a missing follower gives percent and offset 0, and a missing
// pool gives no coins. Only active coins count, so those waiting in the pool are left out.
nlohmann::ordered_json RunnerState(const PlayerController& car, const PoolManager* pool) {
    const SplineFollower* follower = car.splineFollower.Get();
    int coinsPlaced = 0;
    if (pool)
        for (const Ref<MoneyCollectible>& coin : pool->moneyPool)
            coinsPlaced += coin && coin->gameObject().activeInHierarchy() ? 1 : 0;
    return {{"started", car.IsGameStarted()},
            {"ended", car.IsRunnerPhaseEnded()},
            {"percent", follower ? follower->percent() : 0.0},
            {"offsetX", follower ? follower->motionOffset.x : 0.0f},
            {"speed", car.movementSpeed},
            {"targetSpeed", car.TargetMovementSpeed()},
            {"nitroCollected", car.nitroCollected},
            {"drifting", car.IsDrifting()},
            {"inDriftArea", car.IsInDriftArea()},
            {"coinsPlaced", coinsPlaced}};
}

}  // namespace game
