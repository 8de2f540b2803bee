// Fixed-step cost of trigger contacts on a runner-like track (static triggers along the
// road and a few moving cars, for a growing collider count), overlap queries, and path
// evaluation as followers do it every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/SplinePath.h"

using namespace engine;

namespace {

void BM_TriggerContacts(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    // The fixed seed gives the same pickup layout for a given count on every run.
    Random::InitState(1);
    for (int i = 0; i < count; ++i) {
        GameObject* o = scene.CreateGameObject("Pickup");
        o->transform().localPosition = {Random::Range(-3.f, 3.f), 0.5f, Random::Range(0.f, 1000.f)};
        auto* c = o->AddComponent<SphereCollider>();
        c->isTrigger = true;
    }
    std::vector<Transform*> cars;
    for (int i = 0; i < 4; ++i) {
        GameObject* car = scene.CreateGameObject("Car");
        car->AddComponent<BoxCollider>()->size = {2, 1.5f, 4};
        cars.push_back(&car->transform());
    }
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    float z = 0.0f;
    for (auto _ : state) {
        // A pass over the 1000 long track takes about 2500 steps, then the cars jump back to the
        // start.
        z = z > 1000.0f ? 0.0f : z + 0.4f;
        // The cars sit side by side at x -1.5, -0.5, 0.5 and 1.5. They are moved before the step,
        // so contacts begin and end as they pass the pickups.
        for (size_t i = 0; i < cars.size(); ++i)
            cars[i]->localPosition = {static_cast<float>(i) - 1.5f, 0.5f, z};
        world.FixedStep();
    }
    // Counts pickups per step, so the reported rates can be compared across the three collider
    // counts.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TriggerContacts)->Arg(100)->Arg(300)->Arg(1000);

void BM_OverlapSphere(benchmark::State& state) {
    Scene scene;
    Random::InitState(2);
    for (int i = 0; i < 300; ++i) {
        GameObject* o = scene.CreateGameObject("Brick");
        o->transform().localPosition = {Random::Range(-3.f, 3.f), 0.5f, Random::Range(0.f, 1000.f)};
        o->AddComponent<BoxCollider>();
    }
    // The query sits halfway along the road; with 300 bricks spread over 1000 units, about 3 have
    // centres within 5 of it in z. DoNotOptimize keeps the unused result from being optimised
    // away.
    for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphere({0, 0.8f, 500}, 5.0f));
}
BENCHMARK(BM_OverlapSphere);

void BM_SplineEvaluate(benchmark::State& state) {
    Scene scene;
    auto* path = scene.CreateGameObject("Track")->AddComponent<SplinePath>();
    std::vector<Vector3> points;
    // A zigzag: x cycles through 0, 10 and 20 while z climbs by 25 to 975, so the path keeps
    // bending.
    for (int i = 0; i < 40; ++i) points.push_back({10.0f * (i % 3), 0.0f, 25.0f * i});
    path->SetPoints(points);
    double p = 0.0;
    for (auto _ : state) {
        // Small steps imitate a follower moving along the path. The last value before the reset
        // lies just past 1: 1429 steps of 0.0007 make 1.0003.
        p = p >= 1.0 ? 0.0 : p + 0.0007;
        benchmark::DoNotOptimize(path->Evaluate(p));
    }
}
BENCHMARK(BM_SplineEvaluate);

}  // namespace
